#include <gtest/gtest.h>

#include "engine/gui.h"
#include "services/house_video.h"
#include "services/provider_registry.h"
#include "services/zk_ad.h"
#include "services/zk_bridge.h"
#include "test_support.h"

using namespace services;
using testing_services::ServicesTest;

namespace {

class HouseVideo : public ServicesTest {
  protected:
    void Begin(bool serveVideos) {
        house = std::make_unique<HouseVideoAds>(serveVideos);
        Current().ads = house.get();
        world->screen = {540, 960};
        engine::GameObject* o = world->CreateObject("Services");
        bridge = o->AddComponent<ZKBridge>();
        ad = o->AddComponent<ZKAD>();
        world->Step(0.02f);
        house->Drain();  // the SDK's start completes on its thread
    }
    void TearDown() override {
        world.reset();
        house.reset();
        ServicesTest::TearDown();
    }

    HouseVideoOverlay* Overlay() {
        engine::GameObject* o = world->Find("HouseVideo");
        return o && !o->isDestroyed() ? o->GetComponent<HouseVideoOverlay>() : nullptr;
    }

    void Click(engine::Vector2 at) {
        world->input.pointer = {true, true, false, at};
        world->Step(0.1f);
        world->input.pointer = {false, false, true, at};
        world->Step(0.1f);
        world->input.pointer = {false, false, false, at};
    }

    // Plays a video, waits `seconds` of frames, then presses close; returns
    // {completed, failed} once the outcome has been delivered.
    std::pair<int, int> WatchFor(float seconds) {
        int completed = 0, failed = 0;
        EXPECT_TRUE(StepUntil([&] { return ad->IsRewardedReady(); }));
        EXPECT_TRUE(bridge->ShowRewarded(MakeCallback([&] { ++completed; }),
                                         MakeCallback([&] { ++failed; })));
        for (float t = 0; t < seconds; t += 0.1f) world->Step(0.1f);
        const engine::Rect close = HouseVideoOverlay::CloseRect(540, 960);
        Click({close.x + close.width / 2, close.y + close.height / 2});
        house->Drain();      // the notifications come from the provider's thread
        world->Step(0.02f);  // and are delivered at the next fixed step
        return {completed, failed};
    }

    std::unique_ptr<HouseVideoAds> house;
    ZKBridge* bridge = nullptr;
    ZKAD* ad = nullptr;
};

TEST_F(HouseVideo, ClosingAfterTheCountdownGrantsTheReward) {
    Begin(true);
    const auto [completed, failed] = WatchFor(HouseVideoAds::kPlaySeconds + 0.3f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_FALSE(engine::GUI::PointerCaptured());
    // The next video loads after the close.
    EXPECT_TRUE(StepUntil([&] { return ad->IsRewardedReady(); }));
}

TEST_F(HouseVideo, ClosingBeforeTheCountdownEndsGrantsNothing) {
    Begin(true);
    const auto [completed, failed] = WatchFor(1.0f);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(failed, 1);
}

TEST_F(HouseVideo, TheOverlayCountsDownAndKeepsThePointerFromTheGame) {
    Begin(true);
    ASSERT_TRUE(StepUntil([&] { return ad->IsRewardedReady(); }));
    ASSERT_TRUE(bridge->ShowRewarded({}, {}));
    EXPECT_FALSE(ad->IsRewardedReady());  // used up while showing
    world->Step(0.1f);
    HouseVideoOverlay* overlay = Overlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->SecondsLeft(), 5);
    world->input.pointer = {true, true, false, {270, 480}};
    world->Step(0.1f);
    EXPECT_FALSE(world->input.GetMouseButtonDown());
    EXPECT_FALSE(world->input.GetMouseButton());
    EXPECT_FALSE(engine::GUI::TakeDrawCommands().empty());    // it draws itself
    world->input.pointer = {false, false, true, {270, 480}};  // release off the button
    world->Step(0.1f);
    world->input.pointer = {};
    for (int i = 0; i < 28; ++i) world->Step(0.1f);  // 3.1 s in all
    EXPECT_EQ(overlay->SecondsLeft(), 2);
    EXPECT_NE(Overlay(), nullptr);  // a press elsewhere does not close it
}

TEST_F(HouseVideo, TheLoadTakesGameTimeNotWallTime) {
    Begin(true);  // the first load was requested during that first frame
    // Wall time alone loads nothing: the machine's speed does not matter.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_FALSE(ad->IsRewardedReady());
    for (int i = 0; i < 14; ++i) world->Step(0.02f);  // 0.28 s of frames
    EXPECT_FALSE(ad->IsRewardedReady());
    world->Step(0.02f);
    world->Step(0.02f);  // 0.32 s
    EXPECT_TRUE(ad->IsRewardedReady());
}

TEST_F(HouseVideo, AdsSetToNoneNeverLoadAVideo) {
    Begin(false);
    for (int i = 0; i < 30; ++i) {
        world->Step(0.02f);
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
    EXPECT_FALSE(ad->IsRewardedReady());
    int runs = 0;
    EXPECT_FALSE(
        bridge->ShowRewarded(MakeCallback([&] { ++runs; }), MakeCallback([&] { ++runs; })));
    EXPECT_EQ(Overlay(), nullptr);
    world->Step(0.02f);
    EXPECT_EQ(runs, 0);
}

}  // namespace
