/*
 * Fills a small world with known values, collects it into one JSON value and checks that each
 * value lands under its key. Dump sections come from callbacks registered by name, so the first
 * test also replaces and then removes one. The second test takes the collected value through a
 * file and back. The log and the audio events are reached through static calls, not through the
 * world, so they are cleared before the entries that get counted.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/state_dump.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/services.h"
#include "engine/ui/frame.h"
#include "engine/world.h"
#include "support/work_dir.h"

namespace {

TEST(StateDump, HoldsFrameSceneScreenSectionsPrefsLogAndAudio) {
    engine::World world;
    world.screen = {300, 500};
    engine::StepFrame(world, 0.5f);
    engine::SceneManager scenes(world);
    scenes.Register({"Empty", nullptr, nullptr});
    scenes.LoadScene("Empty");
    engine::Log::Clear();
    engine::Log::Info("Hit1");
    engine::Log::Warning("odd");
    engine::Audio::ClearEvents();
    world.CreateObject("speaker")->AddComponent<engine::AudioSource>()->PlayOneShot(nullptr, 0.5f);
    engine::PlayerPrefs().SetInt("dumpTestKey", 7);
    app::RegisterDumpSection("sheet", [] { return nlohmann::json{{"isSliced", true}}; });

    // The frame number is the argument, not the world's own count: one step was run, yet 12 is
    // expected.
    const nlohmann::json d = app::StateDump::Collect(world, &scenes, 12);
    EXPECT_EQ(d["frame"], 12);
    EXPECT_DOUBLE_EQ(d["time"].get<double>(), 0.5);
    EXPECT_EQ(d["scene"], "Empty");
    EXPECT_EQ(d["screen"]["width"], 300);
    EXPECT_EQ(d["screen"]["height"], 500);
    EXPECT_EQ(d["sections"]["sheet"]["isSliced"], true);
    EXPECT_EQ(d["prefs"]["dumpTestKey"], 7);
    EXPECT_EQ(d["log"], (nlohmann::json{"Hit1", "odd"}));
    // Both log lines appear in "log", but only the warning counts as a problem.
    ASSERT_EQ(d["logProblems"].size(), 1u);
    EXPECT_EQ(d["logProblems"][0]["level"], "warning");
    ASSERT_EQ(d["audio"].size(), 1u);
    EXPECT_EQ(d["audio"][0]["kind"], "oneshot");
    EXPECT_FLOAT_EQ(d["audio"][0]["volume"].get<float>(), 0.5f);

    app::RegisterDumpSection("sheet", [] { return nlohmann::json{{"isSliced", false}}; });
    EXPECT_EQ(app::StateDump::Collect(world, &scenes, 0)["sections"]["sheet"]["isSliced"], false)
        << "a second registration replaces the first";
    app::UnregisterDumpSection("sheet");
    EXPECT_FALSE(app::StateDump::Collect(world, &scenes, 0)["sections"].contains("sheet"));
}

TEST(StateDump, WritesJsonEvenWithBytesThatAreNotText) {
    engine::World world;
    engine::Log::Clear();
    // The byte 0xff never occurs in valid UTF-8, and the JSON library's default dump throws on
    // such text, so Write has to cope with it.
    engine::Log::Info("broken \xff byte");
    const auto path = crease::testing::FreshWorkDir("crease-dump") / "dump.json";
    std::string error;
    // Collect also takes a null scene manager.
    ASSERT_TRUE(
        app::StateDump::Write(path.string(), app::StateDump::Collect(world, nullptr, 3), &error))
        << error;
    std::ifstream in(path);
    const nlohmann::json back = nlohmann::json::parse(in);
    EXPECT_EQ(back["frame"], 3);
    EXPECT_EQ(back["log"].size(), 1u);
    EXPECT_FALSE(app::StateDump::Write("/no/such/dir/x.json", back, &error));
    EXPECT_NE(error.find("/no/such/dir/x.json"), std::string::npos);
}

}  // namespace
