#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/gui.h"
#include "engine/ui/frame.h"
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
        engine::StepFrame(*world, 0.02f, nullptr, &lastFrame);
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
        engine::StepFrame(*world, 0.1f, nullptr, &lastFrame);
        world->input.pointer = {false, false, true, at};
        engine::StepFrame(*world, 0.1f, nullptr, &lastFrame);
        world->input.pointer = {false, false, false, at};
    }

    // Plays a video, waits `seconds` of frames, then presses close; returns
    // {completed, failed} once the outcome has been delivered.
    std::pair<int, int> WatchFor(float seconds) {
        int completed = 0, failed = 0;
        EXPECT_TRUE(StepUntil([&] { return ad->IsRewardedReady(); }));
        EXPECT_TRUE(bridge->ShowRewarded(MakeCallback([&] { ++completed; }),
                                         MakeCallback([&] { ++failed; })));
        for (float t = 0; t < seconds; t += 0.1f) engine::StepFrame(*world, 0.1f, nullptr, &lastFrame);
        const engine::Rect close = HouseVideoOverlay::CloseRect(540, 960);
        Click({close.x + close.width / 2, close.y + close.height / 2});
        house->Drain();      // the notifications come from the provider's thread
        engine::StepFrame(*world, 0.02f, nullptr, &lastFrame);  // and are delivered at the next fixed step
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
    engine::StepFrame(*world, 0.1f, nullptr, &lastFrame);
    HouseVideoOverlay* overlay = Overlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->SecondsLeft(), 5);
    world->input.pointer = {true, true, false, {270, 480}};
    engine::StepFrame(*world, 0.1f, nullptr, &lastFrame);
    EXPECT_FALSE(world->input.GetMouseButtonDown());
    EXPECT_FALSE(world->input.GetMouseButton());
    EXPECT_FALSE(TakeGuiCommands().empty());    // it draws itself
    world->input.pointer = {false, false, true, {270, 480}};  // release off the button
    engine::StepFrame(*world, 0.1f, nullptr, &lastFrame);
    world->input.pointer = {};
    for (int i = 0; i < 28; ++i) engine::StepFrame(*world, 0.1f, nullptr, &lastFrame);  // 3.1 s in all
    EXPECT_EQ(overlay->SecondsLeft(), 2);
    EXPECT_NE(Overlay(), nullptr);  // a press elsewhere does not close it
}

// The smallest box around what one command draws.
engine::Rect Bounds(const engine::DrawCommand& c) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const engine::DrawVertex& v : c.vertices) {
        x0 = std::min(x0, v.x), y0 = std::min(y0, v.y);
        x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Inside(const engine::Rect& a, const engine::Rect& b) {
    constexpr float kSlack = 0.01f;
    return a.x >= b.x - kSlack && a.y >= b.y - kSlack && a.x + a.width <= b.x + b.width + kSlack &&
           a.y + a.height <= b.y + b.height + kSlack;
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// Whatever the window's shape, from a tall phone to a wide monitor, nothing
// of the sponsor card (its paper, stripes, folding corner or shadow, at any
// point of its bob) is drawn over the countdown or the close button.
TEST_F(HouseVideo, TheCardLeavesTheCountdownAndTheCloseButtonClearAtEveryAspect) {
    Begin(true);
    ASSERT_TRUE(StepUntil([&] { return ad->IsRewardedReady(); }));
    ASSERT_TRUE(bridge->ShowRewarded({}, {}));
    engine::StepFrame(*world, 0.02f, nullptr, &lastFrame);
    HouseVideoOverlay* overlay = Overlay();
    ASSERT_NE(overlay, nullptr);
    struct Size {
        int w, h;
    };
    const Size sizes[] = {{900, 2100},  {540, 960},   {1080, 1920}, {1080, 1350}, {1400, 1400},
                          {1800, 1400}, {1920, 1080}, {2560, 1080}, {2100, 900},  {320, 240}};
    for (const Size& size : sizes) {
        world->screen = {size.w, size.h};
        const engine::Rect close = HouseVideoOverlay::CloseRect(size.w, size.h);
        // The countdown's digit is the paper-coloured run of segments just left
        // of the close button, at the button's height.
        const engine::Rect countdown{0, close.y, close.x, close.height};
        for (float at = 0.1f; at < HouseVideoAds::kPlaySeconds; at += 0.3f) {
            overlay->elapsed = at;
            engine::StepFrame(*world, 0.0f, nullptr, &lastFrame);
            const std::vector<engine::DrawCommand> drawn = TakeGuiCommands();
            ASSERT_FALSE(drawn.empty());
            int digitSegments = 0, cardPieces = 0;
            for (const engine::DrawCommand& c : drawn) {
                const engine::Rect box = Bounds(c);
                if (box.width >= size.w && box.height >= size.h) continue;  // the backdrop
                if (box.width >= size.w && box.y > size.h / 2) continue;    // the progress bar
                if (Inside(box, close)) continue;                           // the button
                if (Inside(box, countdown)) {
                    ++digitSegments;
                    continue;
                }
                ++cardPieces;
                EXPECT_FALSE(Overlap(box, countdown))
                    << size.w << "x" << size.h << " at " << at << " s: a piece of the card at "
                    << box.x << "," << box.y << " " << box.width << "x" << box.height;
                EXPECT_FALSE(Overlap(box, close)) << size.w << "x" << size.h << " at " << at;
                EXPECT_TRUE(
                    Inside(box, {0, 0, static_cast<float>(size.w), static_cast<float>(size.h)}))
                    << size.w << "x" << size.h << " at " << at << " s: off the screen";
            }
            EXPECT_GE(digitSegments, 2) << size.w << "x" << size.h << " at " << at;
            EXPECT_GE(cardPieces, 8) << size.w << "x" << size.h << " at " << at;
        }
    }
}

TEST_F(HouseVideo, TheLoadTakesGameTimeNotWallTime) {
    Begin(true);  // the first load was requested during that first frame
    // Wall time alone loads nothing: the machine's speed does not matter.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_FALSE(ad->IsRewardedReady());
    for (int i = 0; i < 14; ++i) engine::StepFrame(*world, 0.02f, nullptr, &lastFrame);  // 0.28 s of frames
    EXPECT_FALSE(ad->IsRewardedReady());
    engine::StepFrame(*world, 0.02f, nullptr, &lastFrame);
    engine::StepFrame(*world, 0.02f, nullptr, &lastFrame);  // 0.32 s
    EXPECT_TRUE(ad->IsRewardedReady());
}

TEST_F(HouseVideo, AdsSetToNoneNeverLoadAVideo) {
    Begin(false);
    for (int i = 0; i < 30; ++i) {
        engine::StepFrame(*world, 0.02f, nullptr, &lastFrame);
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
    EXPECT_FALSE(ad->IsRewardedReady());
    int runs = 0;
    EXPECT_FALSE(
        bridge->ShowRewarded(MakeCallback([&] { ++runs; }), MakeCallback([&] { ++runs; })));
    EXPECT_EQ(Overlay(), nullptr);
    engine::StepFrame(*world, 0.02f, nullptr, &lastFrame);
    EXPECT_EQ(runs, 0);
}

}  // namespace

namespace {

// The close button is a fingertip (44 x 44 CSS pixels) on every phone and
// tablet players use, at their density, and stands off the screen's corner.
TEST(HouseVideoClose, IsAFingertipOnEveryPhoneAndTablet) {
    struct Screen {
        int cssWidth, cssHeight, ratio;
    };
    for (const Screen s : {Screen{390, 844, 3}, Screen{360, 800, 3}, Screen{820, 1180, 2},
                           Screen{844, 390, 3}, Screen{1080, 1920, 1}}) {
        const int w = s.cssWidth * s.ratio, h = s.cssHeight * s.ratio;
        const engine::Rect close = HouseVideoOverlay::CloseRect(w, h);
        const float css = static_cast<float>(s.ratio);
        EXPECT_GE(close.width / css, 44.0f) << s.cssWidth << "x" << s.cssHeight;
        EXPECT_GE(close.height / css, 44.0f) << s.cssWidth << "x" << s.cssHeight;
        EXPECT_GE(close.y / css, 20.0f) << "too near the top edge: " << s.cssWidth;
        EXPECT_GE((w - close.x - close.width) / css, 20.0f) << "too near the right edge";
        EXPECT_LE(close.x + close.width, static_cast<float>(w));
    }
}

}  // namespace
