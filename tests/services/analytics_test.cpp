/*
 * Checks that an event logged through ZKBridge or ZKFA reaches both the analytics provider's file
 * and the list that RecordedEvents and DumpServices report. Tests that log through a component
 * keep a LocalAnalytics on the stack, point Current().analytics at it and set that back to null at
 * the end. The dump test reads ad and promotion state after one frame, and the last test calls the
 * provider directly to see where its appends land.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/ui/frame.h"
#include "support/text_shape.h"
#include "services/desktop_providers.h"
#include "services/dump.h"
#include "services/event_history.h"
#include "services/provider_registry.h"
#include "services/zk_ad.h"
#include "services/zk_bridge.h"
#include "services/zk_fa.h"
#include "services/zk_promo.h"
#include "test_support.h"

using namespace services;
using testing_services::ServicesTest;

namespace {

// A file that cannot be opened gives an empty vector, so a missing file and an empty one look the
// same here.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

TEST_F(ServicesTest, EventsGoThroughTheBridgeToOneJsonLineEach) {
    LocalAnalytics analytics(platform.dataDir, true);
    Current().analytics = &analytics;
    engine::GameObject* o = world->CreateObject("Services");
    auto* bridge = o->AddComponent<ZKBridge>();
    o->AddComponent<ZKFA>();
    bridge->LogGameEvent("level_007");
    bridge->LogGameEvent("MovePoint");

    const auto lines = Lines(analytics.filePath());
    // Fatal on purpose: the loop below indexes names[] by line number, and a third line would run
    // past its two entries.
    ASSERT_EQ(lines.size(), 2u);
    const char* names[] = {"level_007", "MovePoint"};
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto json = nlohmann::json::parse(lines[i]);
        EXPECT_EQ(json.at("event"), names[i]);
        EXPECT_TRUE(crease::testing::HasShape(json.at("time").get<std::string>(),
                                              "9999-99-99T99:99:99Z"))
            << lines[i];
        // These two check the matcher itself: a missing digit and a letter in a digit's place must
        // both be refused, or the match above would prove little.
        EXPECT_FALSE(crease::testing::HasShape("2026-12-25T01:02:0Z", "9999-99-99T99:99:99Z"));
        EXPECT_FALSE(crease::testing::HasShape("2026-12-25T01:02:0xZ", "9999-99-99T99:99:99Z"));
    }
    EXPECT_EQ(RecordedEvents(), (std::vector<std::string>{"level_007", "MovePoint"}));
    EXPECT_EQ(DumpServices()["events"], nlohmann::json({"level_007", "MovePoint"}));
    // The provider dies with this function, before the fixture's TearDown runs, so the shared
    // pointer is cleared first.
    Current().analytics = nullptr;
}

TEST_F(ServicesTest, AnalyticsTurnedOffWritesNothingButStillRemembersEvents) {
    LocalAnalytics analytics(platform.dataDir, false);
    Current().analytics = &analytics;
    world->CreateObject("Services")->AddComponent<ZKFA>()->LogGameEvent("game_hint_003");
    EXPECT_FALSE(std::filesystem::exists(analytics.filePath()));
    EXPECT_EQ(RecordedEvents(), (std::vector<std::string>{"game_hint_003"}));
    Current().analytics = nullptr;
}

TEST_F(ServicesTest, TheDumpShowsAdAndPromotionState) {
    world->screen = {1080, 1920};
    engine::GameObject* o = world->CreateObject("Services");
    o->AddComponent<ZKAD>();
    o->AddComponent<ZKPROMO>()->ShowPromotion();
    engine::StepFrame(*world, 0.02f, nullptr, &lastFrame);
    // Raised after the only frame, so the dump has to report readiness as it stands when asked.
    ads.loaded = true;
    const nlohmann::json dump = DumpServices();
    EXPECT_EQ(dump["ads"]["ready"], true);
    EXPECT_EQ(dump["ads"]["rewardClose"], false);
    EXPECT_EQ(dump["promo"]["canShow"], true);
    EXPECT_EQ(dump["promo"]["imageLoaded"], false);
    // On the 1080 x 1920 screen the edges fall at 870 + 200 = 1070 and 1810 + 100 = 1910, 10
    // pixels inside each.
    EXPECT_EQ(dump["promo"]["rect"], nlohmann::json({870, 1810, 200, 100}));
}

}  // namespace

namespace {

// A link planted at analytics.jsonl, pointing outside the data folder: the
// file outside never changes, and the refusal is one line for the run.
TEST_F(ServicesTest, AnalyticsNeverAppendsThroughAPlantedLink) {
    std::filesystem::create_directories(platform.dataDir);
    const std::filesystem::path outside = std::filesystem::path(platform.dataDir).parent_path() /
                                          "outside-the-data-folder.txt";
    std::ofstream(outside) << "keep me\n";
    LocalAnalytics analytics(platform.dataDir, true);
    std::filesystem::create_symlink(outside, analytics.filePath());
    engine::Log::Clear();
    analytics.LogEvent("level_001");
    analytics.LogEvent("level_002");
    EXPECT_EQ(Lines(outside), std::vector<std::string>{"keep me"});
    size_t said = 0;
    // Adds one for each text that begins with the phrase; two refused events must still give a
    // count of 1.
    for (const std::string& t : engine::Log::Texts()) said += t.find("Analytics: could not append") == 0;
    EXPECT_EQ(said, 1u);
    std::filesystem::remove(outside);
}

}  // namespace
