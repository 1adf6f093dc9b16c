/*
 * Checks what the social component does on its first frame and how its hide callback drives the
 * world's time scale. Each test prepares the provider, adds the component and then steps a frame,
 * since start-up happens in the step and not in AddComponent. Most tests read the fixture's
 * scripted provider; the last one swaps in the desktop provider through the registry.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/ui/frame.h"
#include "services/desktop_providers.h"
#include "services/event_history.h"
#include "services/provider_registry.h"
#include "services/zk_fb.h"
#include "test_support.h"

using namespace services;
using testing_services::ServicesTest;

namespace {

TEST_F(ServicesTest, SocialStartInitialisesThenRecordsTheActivation) {
    world->CreateObject("Services")->AddComponent<ZKFB>();
    engine::StepFrame(*world, 0.02f, nullptr, &lastFrame);
    EXPECT_TRUE(social.initialized);
    EXPECT_EQ(social.activations, 1);
}

TEST_F(ServicesTest, SocialAlreadyInitialisedOnlyRecordsTheActivation) {
    social.initialized = true;
    world->CreateObject("Services")->AddComponent<ZKFB>();
    engine::StepFrame(*world, 0.02f, nullptr, &lastFrame);
    EXPECT_EQ(social.activations, 1);
    EXPECT_FALSE(social.initCompleteHandler);  // Init was not called
}

TEST_F(ServicesTest, SocialFailingToStartOnlyLogs) {
    social.initSucceeds = false;
    world->CreateObject("Services")->AddComponent<ZKFB>();
    engine::StepFrame(*world, 0.02f, nullptr, &lastFrame);
    EXPECT_EQ(social.activations, 0);
    EXPECT_TRUE(engine::Log::Contains("Failed to initialize the social SDK"));
}

TEST_F(ServicesTest, HidingTheGameStopsTimeOnTheMainThread) {
    world->CreateObject("Services")->AddComponent<ZKFB>();
    engine::StepFrame(*world, 0.02f, nullptr, &lastFrame);
    ASSERT_TRUE(social.hideGameHandler);
    // False means the game is hidden. On the main thread the scale changes within the call, with
    // no frame in between.
    social.hideGameHandler(false);
    EXPECT_EQ(world->time.timeScale, 0.0f);
    // From an SDK thread the change waits for the main loop.
    std::thread([&] { social.hideGameHandler(true); }).join();
    // The join guarantees the handler has returned, so a scale still at 0 shows the change was
    // queued and not merely late.
    EXPECT_EQ(world->time.timeScale, 0.0f);
    engine::StepFrame(*world, 0.02f, nullptr, &lastFrame);
    EXPECT_EQ(world->time.timeScale, 1.0f);
}

TEST_F(ServicesTest, DesktopSocialRecordsTheActivationOutsideAnalytics) {
    LocalAnalytics analytics(platform.dataDir, true);
    Current().analytics = &analytics;
    DesktopSocial desktop("social-app");
    Current().social = &desktop;
    world->CreateObject("Services")->AddComponent<ZKFB>();
    engine::StepFrame(*world, 0.02f, nullptr, &lastFrame);
    EXPECT_TRUE(desktop.IsInitialized());
    EXPECT_EQ(desktop.activations(), 1);
    EXPECT_TRUE(engine::Log::Contains("Social start: app activation recorded"));
    // A start is not a game event: nothing in the events or the analytics file.
    EXPECT_TRUE(RecordedEvents().empty());
    EXPECT_FALSE(std::filesystem::exists(analytics.filePath()));
    // Both providers are locals of this test, while the world lives on until TearDown, so the
    // registry must drop its pointers before they go out of scope.
    Current().social = nullptr;
    Current().analytics = nullptr;
}

}  // namespace
