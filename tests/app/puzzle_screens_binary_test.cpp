// The main menu's Make a puzzle and Daily, through the real binary driven by
// a script: the Pictures folder's pictures listed, a difficulty chosen, a
// picture tapped or dropped onto the window made into a puzzle and played,
// the Daily entry locked before level 10 and its screen after, by tap, key
// and pad, with two quick presses, under Reduce motion, portrait and wide.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/texture.h"
#include "platform/sdl/image_codec.h"
#include "support/json_file.h"
#include "support/made_puzzle_play.h"
#include "support/photo_like.h"
#include "support/png_file.h"
#include "support/run_crease.h"
#include "support/work_dir.h"

namespace {

namespace fs = std::filesystem;
using crease::testing::ReadJson;
using crease::testing::RunCrease;

using crease::testing::WritePhotoPng;

// A player past the tutorial on level 3, or past level 10.
std::string Player(bool dailyOpen) {
    // Builds the saved state as command line switches. Player(false) sets PlayingMap to 3 and
    // unlocks levels 1 to 3; Player(true) sets it to 11, unlocks 1 to 11 and marks 1 to 10
    // completed, which is what opens the Daily entry. The string ends in a space because callers
    // append their own switches straight after it.
    std::string p = "--set PlayTutorial=1 --set PlayingMap=" + std::string(dailyOpen ? "11" : "3");
    for (int n = 1; n <= (dailyOpen ? 11 : 3); ++n) p += " --set IsUnlockedMap" + std::to_string(n) + "=1";
    if (dailyOpen)
        for (int n = 1; n <= 10; ++n) p += " --set IsCompletedMap" + std::to_string(n) + "=1";
    return p + " ";
}

// Compares the elements of a JSON array with the name. A null list has no elements, so it gives
// false and the expectation fails instead of throwing.
bool Has(const nlohmann::json& list, const char* name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// Writes two script lines that hold the press for two frames: Tap(200, 310, 1580) gives "200 down
// s 310 1580" and "202 up s 310 1580". A second tap must therefore start at least three frames
// later, or its press would come before the first one's release.
std::string Tap(int frame, int x, int y) {
    const std::string at = " s " + std::to_string(x) + " " + std::to_string(y) + "\n";
    return std::to_string(frame) + " down" + at + std::to_string(frame + 2) + " up" + at;
}

class PuzzleScreens : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(pictures);
        WritePhotoPng(pictures / "a-hills.png", 1, 900, 700);
        WritePhotoPng(pictures / "b-harbour.png", 4, 700, 900);
        // Neither PNG nor JPEG, so one test expects the listing to skip it and another drops it to
        // get the refusal.
        std::ofstream(pictures / "notes.txt") << "not a picture\n";
    }
    // Plays a script in its own folder. The relative names in the script, such as screen.json, end
    // up in that folder, so a test that runs the game twice needs two folders to keep the results
    // apart. The environment variable points the game at the fixture's pictures instead of the
    // user's own.
    crease::testing::CreaseRun Run(const fs::path& run, const std::string& script,
                                   const std::string& args) {
        fs::create_directories(run);
        // The temporary stream closes at the end of this statement, so the whole script is on disk
        // before the game starts.
        std::ofstream(run / "script.txt") << script;
        return RunCrease(run, "--headless --script script.txt " + args,
                         "XDG_PICTURES_DIR='" + pictures.string() + "' ");
    }
    fs::path dir = crease::testing::FreshWorkDir("puzzle-screens");
    // Has to stay declared after dir, since members are initialised in declaration order and this
    // one is built from it.
    fs::path pictures = dir / "Pictures";
};

// 1080 x 1920: Make a puzzle at (310, 1580) on the main menu; on its screen
// Medium at (540, 400), the first picture at (200, 710).
TEST_F(PuzzleScreens, APictureTappedOnTheScreenIsMadeIntoThePuzzlePlayed) {
    // The difficulty is tapped at 250, before the picture at 270, because tapping a picture starts
    // the making at once. The second picture tap goes down at 273, one frame after the first is
    // released.
    const std::string script = Tap(200, 310, 1580) + "240 dump screen.json\n240 shot screen.png\n" +
                               Tap(250, 540, 400) + Tap(270, 200, 710) + Tap(273, 200, 710) +
                               "330 dump play.json\n";
    const auto run = Run(dir / "tap", script,
                         Player(false) + "--size 1080x1920 --reduce-motion --frames 340");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json screen = ReadJson(dir / "tap/screen.json")["sections"]["menus"];
    EXPECT_TRUE(Has(screen["open"], "MakePuzzleUI")) << screen["open"].dump();
    EXPECT_EQ(screen["makePuzzle"]["title"], "Make a puzzle");
    EXPECT_EQ(screen["makePuzzle"]["folder"], pictures.string());
    // Three files lie in the folder and two are expected. This is an ASSERT so that a wrong count
    // stops the test before element 0 is read below.
    ASSERT_EQ(screen["makePuzzle"]["pictures"].size(), 2u) << "PNG and JPEG files only";
    EXPECT_EQ(screen["makePuzzle"]["pictures"][0], (pictures / "a-hills.png").string());
    const engine::Image shot = crease::testing::LoadPng(dir / "tap/screen.png");
    EXPECT_EQ(shot.width, 1080);
    // Two quick taps on the picture make one puzzle, at the chosen difficulty.
    const nlohmann::json play = ReadJson(dir / "tap/play.json");
    // Each search resumes one character past the last hit, so every occurrence in the log is
    // counted once; a second making would give 2.
    size_t made = 0;
    for (size_t at = run.log.find("making a puzzle"); at != std::string::npos;
         at = run.log.find("making a puzzle", at + 1))
        ++made;
    EXPECT_EQ(made, 1u) << run.log;
    EXPECT_NE(run.log.find("made puzzle: medium"), std::string::npos) << run.log;
    EXPECT_FALSE(play["sections"]["sheet"].is_null()) << "the made puzzle is played";
    // Playing a made puzzle leaves the stored level at the 3 that Player set. A missing key reads
    // as 0 and fails too.
    EXPECT_EQ(play["prefs"].value("PlayingMap", 0), 3);
}

TEST_F(PuzzleScreens, APictureDroppedOnTheMainMenuIsPlayedAndABadOneIsToldOnScreen) {
    // The refused drop comes first, so the good one at 260 also shows that a refusal leaves the
    // menu able to take another picture.
    const std::string script = "200 drop " + (pictures / "notes.txt").string() +
                               "\n210 dump refused.json\n260 drop " +
                               (pictures / "b-harbour.png").string() + "\n320 dump play.json\n";
    const auto run = Run(dir / "drop", script, Player(false) + "--size 1920x1080 --frames 330");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json refused = ReadJson(dir / "drop/refused.json")["sections"];
    EXPECT_EQ(refused["screens"]["videoNotice"]["text"],
              "Only PNG and JPEG pictures can be made into puzzles.");
    EXPECT_TRUE(Has(refused["menus"]["open"], "MainMenuUI")) << "the menu it came from";
    const nlohmann::json play = ReadJson(dir / "drop/play.json");
    // No difficulty is chosen on this path, so the puzzle is made as easy.
    EXPECT_NE(run.log.find("made puzzle: easy"), std::string::npos) << run.log;
    EXPECT_FALSE(play["sections"]["sheet"].is_null());
}

TEST_F(PuzzleScreens, KeysAndThePadWalkTheScreensAndGoBack) {
    // Down from Play reaches Make a puzzle; Enter opens it, Escape goes back;
    // the pad's B does the same.
    const std::string script = "200 key down\n202 key enter\n240 dump key.json\n"
                               "250 key escape\n252 key escape\n290 dump back.json\n"
                               "300 pad down\n302 pad a\n340 dump pad.json\n350 pad b\n390 dump padback.json\n";
    const auto run = Run(dir / "keys", script, Player(false) + "--size 1080x1920 --frames 400");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The first pair is spelled out because the list's element type is deduced from it; the bare
    // braces after it then convert to that type.
    for (const auto& [file, open] : {std::pair{"key.json", "MakePuzzleUI"}, {"back.json", "MainMenuUI"},
                                     {"pad.json", "MakePuzzleUI"}, {"padback.json", "MainMenuUI"}}) {
        const nlohmann::json j = ReadJson(dir / "keys" / file)["sections"]["menus"]["open"];
        EXPECT_TRUE(Has(j, open)) << file << ": " << j.dump();
        // Has alone would still pass with a second screen left open behind the expected one.
        EXPECT_EQ(j.size(), 1u) << file << ": " << j.dump();
    }
}

// Daily at (770, 1580) on a 1080 x 1920 main menu; Play on its screen at (540, 1260).
TEST_F(PuzzleScreens, DailyIsLockedBeforeLevelTenAndThenPlaysTheDaysPuzzle) {
    const std::string locked = Tap(200, 770, 1580) + "210 dump locked.json\n";
    const auto before = Run(dir / "locked", locked, Player(false) + "--size 1080x1920 --frames 220");
    ASSERT_EQ(before.exitCode, 0) << before.err;
    const nlohmann::json l = ReadJson(dir / "locked/locked.json")["sections"];
    EXPECT_EQ(l["menus"]["mainMenu"]["dailyLock"], "Complete level 10 to open the daily puzzle");
    EXPECT_EQ(l["screens"]["videoNotice"]["text"], "Complete level 10 to open the daily puzzle");
    EXPECT_TRUE(Has(l["menus"]["open"], "MainMenuUI"));

    const std::string open = Tap(200, 770, 1580) + "240 dump daily.json\n240 shot daily.png\n" +
                             Tap(250, 540, 1260) + Tap(253, 540, 1260) + "320 dump play.json\n";
    // The fixed date keeps the day's puzzle the same whenever the test runs.
    const auto after = Run(dir / "open", open,
                           Player(true) + "--date 2027-01-06 --size 1080x1920 --frames 330");
    ASSERT_EQ(after.exitCode, 0) << after.err;
    const nlohmann::json d = ReadJson(dir / "open/daily.json")["sections"]["menus"];
    EXPECT_TRUE(d["mainMenu"]["dailyOpen"].get<bool>());
    EXPECT_TRUE(Has(d["open"], "DailyUI")) << d["open"].dump();
    // Read from the dump at frame 240, before Play is tapped at 250, so the counts are those of a
    // player with no daily puzzle behind them.
    EXPECT_EQ(d["daily"]["streak"], "Streak: 0");
    EXPECT_EQ(d["daily"]["daysPlayed"], "Days played: 0");
    EXPECT_FALSE(d["daily"]["solvedToday"].get<bool>());
    EXPECT_NE(after.log.find("daily puzzle: day"), std::string::npos) << after.log;
    EXPECT_FALSE(ReadJson(dir / "open/play.json")["sections"]["sheet"].is_null());
}

}  // namespace
