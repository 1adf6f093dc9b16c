// The screens through the real game, driven the way the window delivers
// input (a press once, moves, a release once): the rewarded video on every
// path that opens one, drags and the wheel on the level select, the timed
// picture hint on every path into a level, and the stored level at the end
// of the pack. Each run is checked in its dumps and, where a player would see
// the fault, in its screenshots.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/texture.h"

#include "support/png_file.h"
#include "support/json_file.h"
#include "support/run_crease.h"
#include "support/tap_win_script.h"
#include "support/work_dir.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

using crease::testing::LoadPng;
using crease::testing::WorkDir;

using crease::testing::ReadJson;

int Pref(const json& dump, const std::string& key) {
    const json& prefs = dump["prefs"];
    return prefs.contains(key) ? prefs[key].get<int>() : 0;
}

// A press where the window would deliver one: down, held over a few frames
// (held is set once, moves only move), up.
std::string Press(int frame, float x, float y) {
    const std::string at = " s " + std::to_string(x) + " " + std::to_string(y) + "\n";
    return std::to_string(frame) + " down" + at + std::to_string(frame + 3) + " move" + at +
           std::to_string(frame + 6) + " up" + at;
}

struct GameRun {
    fs::path dir;
    crease::testing::CreaseRun outcome;
    json Dump(const std::string& name) const { return ReadJson(dir / name); }
    engine::Image Shot(const std::string& name) const { return LoadPng(dir / name); }
};

GameRun Play(const fs::path& dir, const std::string& args, const std::string& script) {
    std::ofstream(dir / "script.txt") << script;
    GameRun run{dir, crease::testing::RunCrease(dir, "--headless " + args + " --script script.txt")};
    EXPECT_EQ(run.outcome.exitCode, 0) << run.outcome.err;
    return run;
}

std::string WinTaps(const fs::path& dir, int level, int frame) {
    return crease::testing::TapWinScript(dir, level, frame);
}

// The house video's close button (top right) on a screen of w x h.
std::pair<float, float> CloseButton(float w, float h) {
    const float side = std::max(48.0f, std::min(w, h) * 0.09f);
    return {w - side * 1.4f + side / 2, side * 0.4f + side / 2};
}

bool NearColour(engine::Color c, int r, int g, int b) {
    return std::abs(c.r * 255 - r) + std::abs(c.g * 255 - g) + std::abs(c.b * 255 - b) < 12;
}

// The shade of the house video covers the left edge of the screen.
bool VideoOnScreen(const engine::Image& shot) {
    return NearColour(shot.GetPixel(4, shot.height / 2), 40, 36, 32);
}

// 1080 x 1920: the level-complete screen's next button, the offer's play
// and decline buttons, and the HUD's back, replay and hint buttons.
constexpr float kNext[] = {635, 1550}, kPlay[] = {540, 1400}, kNoThanks[] = {540, 1560};
constexpr float kBack[] = {114, 114};

const char* kTall = "--size 1080x1920 --set PlayTutorial=1";
// Half the size, same shape: every position above halves.
const char* kSmall = "--size 540x960 --set PlayTutorial=1";

TEST(VideoScenario, FromTheOfferHoldsEveryInputAndItsCloseButtonPays) {
    const fs::path dir = WorkDir();
    const auto [cx, cy] = CloseButton(1080, 1920);
    std::string script = WinTaps(dir, 9, 10);
    script += Press(320, kNext[0], kNext[1]);  // level complete: next shows the offer
    script += Press(360, kPlay[0], kPlay[1]);  // watch a video to play
    script += "390 shot video.png\n";
    // Everything below the video: decline, the HUD's back, the level's keys.
    script += Press(420, kNoThanks[0], kNoThanks[1]);
    script += Press(440, kBack[0], kBack[1]);
    script += "460 key enter\n461 key r\n462 key h\n";
    script += "470 dump during.json\n";
    script += Press(700, cx, cy);  // after the countdown
    script += "760 dump after.json\n760 shot after.png\n";
    const GameRun run = Play(dir, std::string(kTall) + " --mode tap --level 9 --frames 761", script);

    const json during = run.Dump("during.json");
    EXPECT_TRUE(during["sections"]["services"]["ads"]["videoHoldsInput"].get<bool>());
    EXPECT_TRUE(during["sections"]["screens"]["specialLevel"]["open"].get<bool>())
        << "a press or key under the video reached the offer";
    EXPECT_EQ(during["sections"]["game"]["currentMap"], 9);
    EXPECT_EQ(Pref(during, "IsWatchAdsSpecialLevel10"), 0);
    EXPECT_TRUE(VideoOnScreen(run.Shot("video.png")));

    const json after = run.Dump("after.json");
    EXPECT_FALSE(after["sections"]["services"]["ads"]["videoHoldsInput"].get<bool>())
        << "the close button did not close the video";
    EXPECT_EQ(after["sections"]["game"]["currentMap"], 10);
    EXPECT_EQ(Pref(after, "IsWatchAdsSpecialLevel10"), 1);
    EXPECT_EQ(Pref(after, "ShowedLevel10"), 1);
    EXPECT_EQ(Pref(after, "ShowedLevel11") + Pref(after, "ShowedLevel12"), 0);
    EXPECT_FALSE(after["sections"]["screens"]["specialLevel"]["open"].get<bool>());
    EXPECT_EQ(after["sections"]["screens"]["hud"]["levelText"], "Special level 1");
    EXPECT_FALSE(VideoOnScreen(run.Shot("after.png")));
}

TEST(VideoScenario, EscapeDuringTheOffersVideoClosesItAndNeverDeclines) {
    const fs::path dir = WorkDir();
    const auto [cx, cy] = CloseButton(540, 960);
    std::string script = WinTaps(dir, 9, 10);
    script += Press(320, kNext[0] / 2, kNext[1] / 2);
    script += Press(360, kPlay[0] / 2, kPlay[1] / 2);
    script += "400 key escape\n";
    script += "420 dump closed.json\n420 shot closed.png\n";
    // The offer is still there: watch again, to the end this time.
    script += Press(500, kPlay[0] / 2, kPlay[1] / 2);
    script += Press(840, cx, cy);
    script += "900 dump after.json\n";
    const GameRun run = Play(dir, std::string(kSmall) + " --mode tap --level 9 --frames 901", script);

    const json closed = run.Dump("closed.json");
    EXPECT_FALSE(closed["sections"]["services"]["ads"]["videoHoldsInput"].get<bool>());
    EXPECT_TRUE(closed["sections"]["screens"]["specialLevel"]["open"].get<bool>());
    EXPECT_EQ(closed["sections"]["game"]["currentMap"], 9) << "Esc declined the offer";
    EXPECT_EQ(Pref(closed, "IsWatchAdsSpecialLevel10"), 0) << "an early close paid";
    EXPECT_FALSE(VideoOnScreen(run.Shot("closed.png")));

    const json after = run.Dump("after.json");
    EXPECT_EQ(after["sections"]["game"]["currentMap"], 10);
    EXPECT_EQ(Pref(after, "IsWatchAdsSpecialLevel10"), 1);
    EXPECT_EQ(Pref(after, "ShowedLevel12"), 0);
}

// 540 x 960: the level select's special tile; the video's close button lies
// over the level select's header.
TEST(VideoScenario, FromASpecialTileOverTheLevelSelectsHeader) {
    const fs::path dir = WorkDir();
    const std::string args =
        "--size 540x960 --set PlayTutorial=1 --set PlayingMap=10 --set IsUnlockedMap9=1 "
        "--set IsUnlockedMap10=1 --level 9";
    const GameRun probe = Play(dir, args + " --frames 41", "5 key escape\n40 dump select.json\n");
    const json tiles = probe.Dump("select.json")["sections"]["menus"]["selectMap"]["tiles"];
    ASSERT_EQ(tiles[9]["indexOfMap"], 10);
    const float tx = tiles[9]["screen"][0], ty = tiles[9]["screen"][1];
    ASSERT_GT(ty, 100.0f) << "the special tile is off screen";

    const auto [cx, cy] = CloseButton(540, 960);
    std::string script = "5 key escape\n";
    script += Press(60, tx, ty);
    script += Press(120, 50, 50);  // the level select's back button, under the video
    script += "140 key escape\n"   // closes the video early: no reward
              "160 dump early.json\n";
    script += Press(260, tx, ty);  // again, to the end
    script += Press(300, 50, 50);
    script += Press(600, cx, cy);
    script += "660 dump after.json\n660 shot after.png\n";
    const GameRun run = Play(dir, args + " --frames 661", script);

    const json early = run.Dump("early.json");
    EXPECT_EQ(early["sections"]["menus"]["open"], json::array({"SelectMapUI"}))
        << "the back button under the video was pressed";
    EXPECT_EQ(Pref(early, "IsWatchAdsSpecialLevel10"), 0);

    const json after = run.Dump("after.json");
    EXPECT_FALSE(after["sections"]["services"]["ads"]["videoHoldsInput"].get<bool>());
    EXPECT_EQ(Pref(after, "IsWatchAdsSpecialLevel10"), 1);
    EXPECT_EQ(Pref(after, "ShowedLevel10"), 1);
    EXPECT_EQ(after["sections"]["game"]["currentMap"], 10);
    EXPECT_TRUE(after["sections"]["screens"]["hud"]["open"].get<bool>());
    EXPECT_EQ(after["sections"]["screens"]["hud"]["levelText"], "Special level 1");
    EXPECT_EQ(after["sections"]["menus"]["open"], json::array());
    EXPECT_FALSE(VideoOnScreen(run.Shot("after.png")));
}

TEST(VideoScenario, TheHintVideoKeepsTheLevelAndPaysTheHint) {
    const fs::path dir = WorkDir();
    const auto [cx, cy] = CloseButton(1080, 1920);
    std::string script = Press(60, 962, 1798);  // the hint button
    script += Press(100, kBack[0], kBack[1]);
    script += Press(120, 118, 1798);  // replay
    script += "140 key r\n141 key h\n142 key enter\n150 dump during.json\n";
    script += Press(420, cx, cy);
    script += "470 dump after.json\n";
    const GameRun run = Play(dir, std::string(kTall) + " --level 7 --frames 471", script);

    const json during = run.Dump("during.json");
    EXPECT_TRUE(during["sections"]["services"]["ads"]["videoHoldsInput"].get<bool>());
    EXPECT_TRUE(during["sections"]["screens"]["hud"]["open"].get<bool>()) << "the level was left";
    EXPECT_EQ(during["sections"]["menus"]["open"], json::array());

    const json after = run.Dump("after.json");
    EXPECT_FALSE(after["sections"]["services"]["ads"]["videoHoldsInput"].get<bool>());
    EXPECT_EQ(Pref(after, "IsWatchAdsMap7"), 1);
    EXPECT_TRUE(after["sections"]["sheet"]["winCheckSliceMode"]["hintP1"].get<bool>());
    EXPECT_EQ(after["sections"]["game"]["currentMap"], 7);
}

// The last group: the offer of level 60 opens level 60 and stores no level
// past the pack; winning 59 and 60 at the front store 60.
TEST(VideoScenario, TheOfferOfTheLastLevelOpensItAndStoresNothingPastThePack) {
    const fs::path dir = WorkDir();
    const auto [cx, cy] = CloseButton(540, 960);
    std::string script = WinTaps(dir, 59, 10);
    script += "300 dump won.json\n";
    script += Press(320, kNext[0] / 2, kNext[1] / 2);
    script += Press(360, kPlay[0] / 2, kPlay[1] / 2);
    script += Press(700, cx, cy);
    script += "760 dump after.json\n";
    script += WinTaps(dir, 60, 800);
    script += "1100 dump won60.json\n";
    const GameRun run = Play(dir,
                         std::string(kSmall) +
                             " --mode tap --set PlayingMap=59 --set IsUnlockedMap59=1 --level 59"
                             " --frames 1101",
                         script);

    EXPECT_EQ(Pref(run.Dump("won.json"), "PlayingMap"), 60) << "the stored value ran past the pack";
    const json after = run.Dump("after.json");
    EXPECT_EQ(after["sections"]["game"]["currentMap"], 60);
    EXPECT_EQ(Pref(after, "IsWatchAdsSpecialLevel60"), 1);
    EXPECT_EQ(Pref(after, "ShowedLevel60"), 1);
    EXPECT_EQ(Pref(after, "IsWatchAdsSpecialLevel61") + Pref(after, "ShowedLevel61"), 0);
    const json won60 = run.Dump("won60.json");
    EXPECT_EQ(Pref(won60, "IsCompletedMap60"), 1);
    EXPECT_EQ(Pref(won60, "PlayingMap"), 60);
}

// The level select at 1080 x 1920, scrolled to group 3 (level 25).
const char* kSelect =
    "--size 1080x1920 --set PlayTutorial=1 --set PlayingMap=25 --set IsUnlockedMap21=1 "
    "--set IsUnlockedMap25=1 --level 25";

TEST(LevelSelectScenario, ADragThatStartsOnATileScrollsAndStartsNothing) {
    const fs::path dir = WorkDir();
    // Level 21's tile stands at (200, 667) when group 3 is in view.
    std::string script = "5 key escape\n30 dump before.json\n40 down s 200 667\n";
    for (int i = 1; i <= 10; ++i)
        script += std::to_string(40 + 2 * i) + " move s 200 " + std::to_string(667 - 22 * i) + "\n";
    script += "61 dump held.json\n62 up s 200 447\n120 dump after.json\n";
    const GameRun run = Play(dir, std::string(kSelect) + " --frames 121", script);

    const float before = run.Dump("before.json")["sections"]["menus"]["selectMap"]["scrollPosition"][1];
    const json released = run.Dump("held.json");
    const float moved =
        released["sections"]["menus"]["selectMap"]["scrollPosition"][1].get<float>() - before;
    EXPECT_NEAR(moved, 220.0f, 1.0f) << "the content follows the finger";
    const json after = run.Dump("after.json");
    EXPECT_EQ(after["sections"]["menus"]["open"], json::array({"SelectMapUI"}));
    EXPECT_FALSE(after["sections"]["screens"]["hud"]["open"].get<bool>()) << "the drag clicked";
    EXPECT_EQ(after["sections"]["game"]["currentMap"], 25);

    // A press held still on the same tile is still a click.
    const fs::path dir2 = dir / "tap";
    fs::create_directories(dir2);
    const GameRun tap =
        Play(dir2, std::string(kSelect) + " --frames 80", "5 key escape\n" + Press(40, 200, 667) +
                                                            "70 dump after.json\n");
    EXPECT_EQ(tap.Dump("after.json")["sections"]["game"]["currentMap"], 21);
}

TEST(LevelSelectScenario, TheWheelAndATouchpadScrollIt) {
    const fs::path dir = WorkDir();
    const std::string script =
        "5 key escape\n30 dump before.json\n"
        "40 wheel s 540 1000 -2\n41 dump down.json\n"   // two notches towards the player
        "50 wheel s 540 1000 0.25\n51 dump up.json\n"   // a touchpad's fraction back
        "60 wheel s 540 100 -2\n61 dump header.json\n"  // over the header: nothing
        "70 shot scrolled.png\n";
    const GameRun run = Play(dir, std::string(kSelect) + " --frames 71", script);
    auto y = [&](const char* name) {
        return run.Dump(name)["sections"]["menus"]["selectMap"]["scrollPosition"][1].get<float>();
    };
    const float before = y("before.json");
    EXPECT_FLOAT_EQ(y("down.json") - before, 320.0f);
    EXPECT_FLOAT_EQ(y("up.json") - before, 280.0f);
    EXPECT_FLOAT_EQ(y("header.json") - before, 280.0f);
}

// The timed picture hint shows the finished picture, on every path into
// levels 3 to 5. Sampled inside the taped card (540 x 960): the picture's
// ink, not a plain white card.
double InkInTheHintCard(const engine::Image& shot) {
    int ink = 0, total = 0;
    for (int y = 60; y < 120; ++y)
        for (int x = 445; x < 500; ++x) {
            const engine::Color c = shot.GetPixel(x, y);
            ++total;
            if (c.r + c.g + c.b < 2.4f) ++ink;
        }
    return static_cast<double>(ink) / total;
}

void ExpectPictureHint(const GameRun& run, const std::string& dump, const std::string& shot) {
    const json d = run.Dump(dump);
    EXPECT_TRUE(d["sections"]["screens"]["hud"]["pictureHint"].get<bool>()) << dump;
    EXPECT_GT(InkInTheHintCard(run.Shot(shot)), 0.2) << shot << ": the hint card is blank";
}

TEST(PictureHintScenario, ShowsTheFinishedPictureWhenStartedFromTheCommandLine) {
    const fs::path dir = WorkDir();
    const GameRun run = Play(dir, std::string(kSmall) + " --level 3 --frames 931",
                         "880 dump early.json\n930 dump hint.json\n930 shot hint.png\n");
    EXPECT_FALSE(run.Dump("early.json")["sections"]["screens"]["hud"]["pictureHint"].get<bool>());
    ExpectPictureHint(run, "hint.json", "hint.png");
}

TEST(PictureHintScenario, ShowsTheFinishedPictureAfterNext) {
    const fs::path dir = WorkDir();
    // Level 3 won, next starts level 4 (half-size screen: next at (317, 775)).
    std::string script = WinTaps(dir, 3, 10) + Press(320, 317, 775);
    script += "1560 dump hint.json\n1560 shot hint.png\n";
    const GameRun run = Play(dir, std::string(kSmall) + " --mode tap --level 3 --frames 1561", script);
    EXPECT_EQ(run.Dump("hint.json")["sections"]["game"]["currentMap"], 4);
    ExpectPictureHint(run, "hint.json", "hint.png");
}

TEST(PictureHintScenario, ShowsTheFinishedPictureFromTheLevelSelect) {
    const fs::path dir = WorkDir();
    // From level 4, so that level 5's pictures are made by its start from the tile.
    const std::string args =
        std::string(kSmall) + " --set PlayingMap=5 --set IsUnlockedMap5=1 --level 4";
    const GameRun probe = Play(dir, args + " --frames 41", "5 key escape\n40 dump select.json\n");
    const json tile = probe.Dump("select.json")["sections"]["menus"]["selectMap"]["tiles"][4];
    ASSERT_EQ(tile["indexOfMap"], 5);
    std::string script = "5 key escape\n" + Press(60, tile["screen"][0], tile["screen"][1]);
    script += "1600 dump hint.json\n1600 shot hint.png\n";
    const GameRun run = Play(dir, args + " --frames 1601", script);
    EXPECT_EQ(run.Dump("hint.json")["sections"]["game"]["currentMap"], 5);
    ExpectPictureHint(run, "hint.json", "hint.png");
}

TEST(PictureHintScenario, ShowsTheFinishedPictureAfterReplay) {
    const fs::path dir = WorkDir();
    std::string script = Press(100, 59, 899);  // replay
    script += "1320 dump hint.json\n1320 shot hint.png\n";
    const GameRun run = Play(dir, std::string(kSmall) + " --level 4 --frames 1321", script);
    ExpectPictureHint(run, "hint.json", "hint.png");
}

// Pixels of the cut's handles: the red ring around each end of the cut.
int HandlePixels(const engine::Image& shot) {
    int n = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) n += NearColour(shot.GetPixel(x, y), 225, 72, 60);
    return n;
}

// Tap mode cuts and folds by itself: no handle is drawn while it folds, at
// the win or on the finished picture after it. The same count finds the two
// handles of a cut drawn by hand in slice mode on the same level.
TEST(TapScenario, NoHandleShowsWhileTheSheetFoldsItselfOrAfterTheWin) {
    for (const int level : {5, 48}) {
        const std::string lv = " --level " + std::to_string(level);
        const fs::path slice = WorkDir() / ("slice" + std::to_string(level));
        fs::create_directories(slice);
        const GameRun cut = Play(slice, std::string(kTall) + lv + " --frames 31",
                                 "10 down w -3 0.5\n12 move w 0 0.6\n14 move w 3 0.7\n"
                                 "16 up w 3 0.7\n30 shot cut.png\n");
        EXPECT_GT(HandlePixels(cut.Shot("cut.png")), 4000) << "level " << level;

        const fs::path tap = WorkDir() / ("tap" + std::to_string(level));
        fs::create_directories(tap);
        std::string script = WinTaps(tap, level, 10);
        for (int frame : {24, 40, 80, 120, 160}) {
            const std::string f = std::to_string(frame);
            script += f + " shot at" + f + ".png\n";
        }
        script += "300 dump end.json\n";
        const GameRun run = Play(tap, std::string(kTall) + " --mode tap" + lv + " --frames 301", script);
        EXPECT_EQ(Pref(run.Dump("end.json"), "IsCompletedMap" + std::to_string(level)), 1)
            << "level " << level << " was won";
        for (int frame : {24, 40, 80, 120, 160}) {
            const std::string shot = "at" + std::to_string(frame) + ".png";
            EXPECT_EQ(HandlePixels(run.Shot(shot)), 0) << "level " << level << ", " << shot;
        }
    }
}

}  // namespace
