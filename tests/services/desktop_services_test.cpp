/*
 * Runs the desktop providers together with the service objects in a world and follows the start-up
 * through component state, the log and the files left in a temporary data directory. Provider work
 * happens on other threads, so the tests step frames until a result shows or destroy the providers
 * before reading the outcome. One test provides a configuration file and the other leaves it out,
 * which makes the fetch fail.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/log.h"
#include "engine/services.h"
#include "engine/ui/frame.h"
#include "services/desktop_services.h"
#include "services/event_history.h"
#include "services/zk_ad.h"
#include "services/zk_fa.h"
#include "services/zk_promo.h"
#include "services/zk_so.h"
#include "test_support.h"

using namespace services;

namespace {

// The desktop providers and the service object together, as the app builds them.
class DesktopRun : public ::testing::Test {
  protected:
    void SetUp() override {
        platform.dataDir = (temp.path() / "data").string();
        platform.cacheDir = (temp.path() / "cache").string();
        engine::SetPlatform(&platform);
        engine::Log::Clear();
        ClearRecordedEvents();
        settings.rewardedID = "house-unit";
        settings.url = "https://store.example.invalid/crease";
    }
    void TearDown() override { engine::SetPlatform(nullptr); }

    // Runs until the start-up work on the providers' threads has finished.
    void Run(engine::World& world) {
        for (int i = 0; i < 3; ++i) engine::StepFrame(world, 0.02f);
        desktop->ads().Drain();
    }

    // Members are destroyed in reverse order, so desktop goes before the platform and before the
    // temporary directory that its data path lies in.
    testing_services::TempDir temp;
    engine::FixedPlatform platform;
    ServiceSettings settings;
    std::unique_ptr<DesktopServices> desktop;
};

TEST_F(DesktopRun, StartsEveryServiceFromTheSettings) {
    std::filesystem::create_directories(platform.dataDir);
    // Written before the providers are built, so the file is there whenever the fetch looks for
    // it; an empty object is enough for the fetch to succeed.
    std::ofstream(std::filesystem::path(platform.dataDir) / "remote-config.json") << "{}";
    desktop = std::make_unique<DesktopServices>(settings, platform.dataDir);
    {
        engine::World world;
        CreateServiceObjects(world, settings);
        Run(world);
        EXPECT_EQ(ZKSO::instance->url, settings.url);
        EXPECT_EQ(ZKAD::instance->rewardedID, "house-unit");
        EXPECT_FALSE(ZKPROMO::instance->canShow);  // no promotion addresses
        // Both waiting loops share this one deadline, so a hang fails the checks after at most
        // about five seconds. Each turn steps a frame because results reach the components through
        // the world.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!ZKAD::instance->IsRewardedReady() && std::chrono::steady_clock::now() < until)
            engine::StepFrame(world, 0.02f);
        EXPECT_TRUE(ZKAD::instance->IsRewardedReady());
        while (ZKFA::instance->dataReads == 0 && std::chrono::steady_clock::now() < until)
            engine::StepFrame(world, 0.02f);
        EXPECT_EQ(ZKFA::instance->dataReads, 1);  // the file was fetched and activated
        EXPECT_TRUE(engine::Log::Contains("Call fetch done"));
    }
    desktop.reset();
    EXPECT_TRUE(engine::Log::Contains("Social start: app activation recorded"));
    // Starting the game is no analytics event: no file until a game event is logged.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(platform.dataDir) / "analytics.jsonl"));
}

TEST_F(DesktopRun, WithoutAConfigurationFileTheFetchFails) {
    settings.analytics = false;
    desktop = std::make_unique<DesktopServices>(settings, platform.dataDir);
    {
        engine::World world;
        CreateServiceObjects(world, settings);
        engine::StepFrame(world, 0.02f);
        desktop.reset();  // joins the fetch; the world goes after its providers here
        EXPECT_TRUE(engine::Log::Contains("Fetch encountered an error."));
        EXPECT_TRUE(engine::Log::Contains("Fetch failed for unknown reason"));
        // ZKFA::instance can still be read here because the world, which owns the component, lives
        // until the end of this block.
        EXPECT_FALSE(ZKFA::instance->fetchDone.load());
    }
    EXPECT_FALSE(
        std::filesystem::exists(std::filesystem::path(platform.dataDir) / "analytics.jsonl"));
}

}  // namespace
