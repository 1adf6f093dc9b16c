/*
 * Checks rewarded videos from ZKBridge through ZKAD to the ads provider and back. A show hands
 * over a completed and a failed callback; the provider reports from another thread by raising
 * atomic flags, and a fixed step on the main loop reads them, runs the fitting callback and
 * requests the next video. Tests therefore act on ads first and step enough time for a fixed step
 * before they look at the counters. Interstitials and the bridge's target frame rate follow at the
 * end.
 */
#include <gtest/gtest.h>

#include "engine/ui/frame.h"
#include "services/zk_ad.h"
#include "services/zk_bridge.h"
#include "test_support.h"

using namespace services;
using testing_services::ServicesTest;

namespace {

class RewardedVideo : public ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        engine::GameObject* o = world->CreateObject("Services");
        bridge = o->AddComponent<ZKBridge>();
        ad = o->AddComponent<ZKAD>();
        // Has to be set before the frame below, whose load request carries it. That frame has zero
        // length, so it adds nothing towards the first fixed step of a test.
        ad->rewardedID = "unit-under-test";
        engine::StepFrame(*world, 0.0f, nullptr, &lastFrame);  // Start: the SDK starts and the first video is requested
        // Without a loaded video ShowRewarded returns false and shows nothing.
        ads.loaded = true;
    }

    // Callbacks that count their runs and remember the thread they ran on.
    Callback Counting(int& runs) {
        // The counter is captured by reference and must outlive the callback, which may run
        // several frames later.
        return MakeCallback([this, &runs] {
            ++runs;
            callbackThreads.push_back(std::this_thread::get_id());
        });
    }

    ZKBridge* bridge = nullptr;
    ZKAD* ad = nullptr;
    int completed = 0;
    int failed = 0;
    std::vector<std::thread::id> callbackThreads;
};

TEST_F(RewardedVideo, StartRequestsTheFirstVideoWithConsentDeclared) {
    EXPECT_EQ(ads.loadRequests.load(), 1);
    EXPECT_EQ(ads.lastAdUnitId, "unit-under-test");
    EXPECT_TRUE(ads.consent);
    EXPECT_EQ(ads.mediationStarts, 1);
}

// Two frames of 0.01 add up to 0.02, enough for one fixed step: the first leaves the flags unread,
// the second handles them. The load count goes from 1, requested in SetUp, to 2.
TEST_F(RewardedVideo, RewardThenCloseRunsOnCompletedOnceAtTheNextFixedStep) {
    ASSERT_TRUE(bridge->ShowRewarded(Counting(completed), Counting(failed)));
    EXPECT_EQ(ads.shows.load(), 1);
    ads.EarnRewardAndClose();
    // The notifications only set the flags.
    EXPECT_TRUE(ad->rewardDone.load());
    EXPECT_TRUE(ad->rewardClose.load());
    EXPECT_EQ(completed, 0);

    engine::StepFrame(*world, 0.01f, nullptr, &lastFrame);  // no fixed step in this frame
    EXPECT_EQ(completed, 0);
    engine::StepFrame(*world, 0.01f, nullptr, &lastFrame);  // the accumulator reaches one fixed step
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(ads.loadRequests.load(), 2);
    EXPECT_FALSE(ad->rewardDone.load());
    EXPECT_FALSE(ad->rewardClose.load());

    // Further fixed steps must find the flags lowered, or the callback and the load request would
    // repeat.
    for (int i = 0; i < 5; ++i) engine::StepFrame(*world, 0.02f, nullptr, &lastFrame);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(ads.loadRequests.load(), 2);
}

TEST_F(RewardedVideo, CallbacksRunOnTheMainLoopNeverOnTheNotifyingThread) {
    ASSERT_TRUE(bridge->ShowRewarded(Counting(completed), Counting(failed)));
    ads.EarnRewardAndClose();
    engine::StepFrame(*world, 0.02f, nullptr, &lastFrame);
    ASSERT_EQ(callbackThreads.size(), 1u);
    EXPECT_EQ(callbackThreads[0], mainThread);
    EXPECT_NE(ads.notifyingThread(), mainThread);
    // A default id stands for no thread. This shows that a notifying thread was really recorded;
    // otherwise the comparison above would pass without any notification.
    EXPECT_NE(ads.notifyingThread(), std::thread::id());
}

TEST_F(RewardedVideo, EarlyCloseRunsOnFailedOrNothingAndRequestsANewLoad) {
    for (bool withFailed : {true, false}) {
        SCOPED_TRACE(withFailed);
        completed = failed = 0;
        // The count carries over between the two rounds, from 1 to 2 and then from 2 to 3, so each
        // round compares with its own start.
        const int loadsBefore = ads.loadRequests.load();
        ASSERT_TRUE(
            ad->ShowRewarded(Counting(completed), withFailed ? Counting(failed) : Callback{}));
        ads.CloseEarly();
        engine::StepFrame(*world, 0.02f, nullptr, &lastFrame);
        EXPECT_EQ(completed, 0);
        EXPECT_EQ(failed, withFailed ? 1 : 0);
        EXPECT_EQ(ads.loadRequests.load(), loadsBefore + 1);
    }
}

// A second show replaces the callbacks of the one still open, and the first pair is dropped
// without even its failure callback.
TEST_F(RewardedVideo, OnlyTheSecondOfTwoShowsCanRunItsCallbacks) {
    int firstCompleted = 0, firstFailed = 0;
    ASSERT_TRUE(ad->ShowRewarded(Counting(firstCompleted), Counting(firstFailed)));
    ASSERT_TRUE(ad->ShowRewarded(Counting(completed), Counting(failed)));
    ads.EarnRewardAndClose();
    engine::StepFrame(*world, 0.02f, nullptr, &lastFrame);
    EXPECT_EQ(firstCompleted + firstFailed, 0);
    EXPECT_EQ(completed, 1);
}

TEST_F(RewardedVideo, NoVideoLoadedReturnsFalseAndDoesNothingElse) {
    ads.loaded = false;
    EXPECT_FALSE(bridge->ShowRewarded(Counting(completed), Counting(failed)));
    EXPECT_FALSE(ad->IsRewardedReady());
    for (int i = 0; i < 3; ++i) engine::StepFrame(*world, 0.02f, nullptr, &lastFrame);
    EXPECT_EQ(ads.shows.load(), 0);
    // Still the request from SetUp: a refused show does not ask for another load.
    EXPECT_EQ(ads.loadRequests.load(), 1);
    EXPECT_EQ(completed + failed, 0);
}

// The early close has already been handled when the reward arrives, and a reward without a close
// runs nothing. If its flag survived into the next show, closing that video early would count as
// completed.
TEST_F(RewardedVideo, ARewardArrivingAfterItsCloseCountsForNothing) {
    ASSERT_TRUE(ad->ShowRewarded(Counting(completed), Counting(failed)));
    ads.CloseEarly();
    engine::StepFrame(*world, 0.02f, nullptr, &lastFrame);
    ASSERT_EQ(failed, 1);
    ads.EarnRewardOnly();  // late
    engine::StepFrame(*world, 0.02f, nullptr, &lastFrame);
    EXPECT_EQ(completed, 0);
    ASSERT_TRUE(ad->ShowRewarded(Counting(completed), Counting(failed)));
    EXPECT_FALSE(ad->rewardDone.load());  // the next show clears it
}

// ZKAD has to be finished with the old callbacks and flags before it runs a callback, or it would
// wipe out the show started inside. The count is 1 after the first close and 2 only after the
// nested video closes.
TEST_F(RewardedVideo, ACallbackMayStartTheNextVideo) {
    ASSERT_TRUE(ad->ShowRewarded(MakeCallback([&] {
                                     ++completed;
                                     ad->ShowRewarded(Counting(completed), {});
                                 }),
                                 {}));
    ads.EarnRewardAndClose();
    engine::StepFrame(*world, 0.02f, nullptr, &lastFrame);
    EXPECT_EQ(completed, 1);
    ads.EarnRewardAndClose();
    engine::StepFrame(*world, 0.02f, nullptr, &lastFrame);
    EXPECT_EQ(completed, 2);
}

TEST_F(RewardedVideo, InterstitialRunsItsCallbackBeforeReturning) {
    int closed = 0;
    bridge->ShowInterstitial(Counting(closed));
    EXPECT_EQ(closed, 1);
    bridge->ShowInterstitial(Callback{});  // nothing to run, nothing shown
    EXPECT_EQ(ads.shows.load(), 0);
    // A Callback can hold several actions. Starting from 1, adding 10 and 100 gives 111 only if
    // each runs exactly once.
    Callback two = std::vector<Action>{[&] { closed += 10; }, [&] { closed += 100; }};
    bridge->ShowInterstitial(two);
    EXPECT_EQ(closed, 111);
}

TEST_F(RewardedVideo, TheBridgeSetsTheTargetFrameRateWhenFirstActive) {
    engine::World other;
    other.time.targetFrameRate = 30;
    // The fixture's bridge came first, so the static instance is cleared to let the new bridge
    // start as the only one. Adding it leaves the rate at 30; its first frame sets 60.
    ZKBridge::instance = nullptr;
    other.CreateObject("bridge")->AddComponent<ZKBridge>();
    EXPECT_EQ(other.time.targetFrameRate, 30);
    engine::StepFrame(other, 0.02f);
    EXPECT_EQ(other.time.targetFrameRate, 60);
}

}  // namespace
