// The game on screens of every shape, from the dump of the real binary: on
// desktop windows, a handheld, a tablet, a turned phone and a 4K portrait
// screen every button a press can reach is at least 44 points on each side
// and on the screen; on landscape screens the sheet takes the height, the
// HUD stands beside it, and at 1280 x 800 the sheet has at least 2.5 times
// the area it had when the game laid every screen out as a portrait column.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ui/theme.h"
#include "support/every_screen.h"
#include "support/json_file.h"
#include "support/png_file.h"
#include "support/run_crease.h"
#include "support/work_dir.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

using crease::testing::ReadJson;

struct Shape {
    int width, height;
    bool sheetGoal;  // the sheet's height goal is asked of this size
};

const Shape kShapes[] = {
    {1280, 800, true}, {1920, 1080, true}, {2560, 1440, false},
    {844, 390, false}, {1180, 820, false}, {2160, 3840, false},
};

// A hand's reach in points; the headless sizes are in points.
constexpr float kLeastButton = 44.0f;

struct Box {
    float x, y, w, h;
    static Box Of(const json& r) { return {r[0], r[1], r[2], r[3]}; }
    bool OverlapsColumn(const Box& o) const { return x < o.x + o.w && o.x < x + w; }
    bool Overlaps(const Box& o) const { return OverlapsColumn(o) && y < o.y + o.h && o.y < y + h; }
};

std::string SizeText(const Shape& s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

// The way to the screen is played on a window of the same shape a quarter
// the size (large offscreen frames are slow to draw); the window takes its
// size a few frames before the dump, as when a player resizes it.
// With `shotDir`, the last frame is also written to shot.png in the run's
// folder, which `shotDir` is set to.
json Visit(const Shape& s, const crease::testing::ScreenVisit& v, fs::path* shotDir = nullptr) {
    const fs::path dir = crease::testing::WorkDir();
    if (shotDir) *shotDir = dir;
    std::ofstream(dir / "script.txt")
        << v.script << v.frames - 4 << " size " << SizeText(s) << "\n";
    const std::string small = std::to_string(s.width / 4) + "x" + std::to_string(s.height / 4);
    const auto run = crease::testing::RunCrease(
        dir, "--headless --size " + small + " " + v.args + " --script script.txt --frames " +
                 std::to_string(v.frames) + " --dump-state dump.json" +
                 (shotDir ? " --screenshot shot.png" : ""));
    EXPECT_EQ(run.exitCode, 0) << v.name << ": " << run.err;
    return ReadJson(dir / "dump.json");
}

// Each screen at each size.
class EveryScreenShape : public ::testing::TestWithParam<std::tuple<Shape, int>> {};

TEST_P(EveryScreenShape, EveryButtonIsAThumbWideAndOnScreen) {
    const auto [s, index] = GetParam();
    const crease::testing::ScreenVisit visit =
        crease::testing::EveryScreen(crease::testing::WorkDir(), static_cast<size_t>(index));
    const json layout = Visit(s, visit)["sections"]["layout"];
    const std::string where = visit.name + " at " + SizeText(s);
    EXPECT_EQ(layout["shape"], s.width > s.height ? "landscape" : "portrait") << where;
    EXPECT_FALSE(visit.name != "loading" && visit.name != "tutorial" && layout["buttons"].empty())
        << where << ": no button to press";
    for (const json& b : layout["buttons"]) {
        const Box r = Box::Of(b["rect"]);
        const std::string name = where + ": " + b["name"].get<std::string>();
        EXPECT_GE(r.x, -0.5f) << name;
        EXPECT_GE(r.y, -0.5f) << name;
        EXPECT_LE(r.x + r.w, s.width + 0.5f) << name;
        EXPECT_LE(r.y + r.h, s.height + 0.5f) << name;
        if (b.value("cut", false)) continue;  // a tile half scrolled out of view
        EXPECT_GE(r.w, kLeastButton) << name;
        EXPECT_GE(r.h, kLeastButton) << name;
    }
}

std::string ShapeAndScreenName(const ::testing::TestParamInfo<std::tuple<Shape, int>>& info) {
    std::string screen =
        crease::testing::EveryScreenName()[static_cast<size_t>(std::get<1>(info.param))];
    for (char& c : screen)
        if (c == '-') c = '_';
    return SizeText(std::get<0>(info.param)) + "_" + screen;
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, EveryScreenShape,
    ::testing::Combine(
        ::testing::ValuesIn(kShapes),
        ::testing::Range(0, static_cast<int>(crease::testing::EveryScreenName().size()))),
    ShapeAndScreenName);

class ScreenShapes : public ::testing::TestWithParam<Shape> {};

TEST_P(ScreenShapes, TheSheetTakesTheHeightTheHudLeaves) {
    const Shape s = GetParam();
    const json dump = Visit(s, {"level", "--set PlayTutorial=1 --level 5", "", 90});
    const json layout = dump["sections"]["layout"];
    ASSERT_TRUE(layout["sheet"].is_array()) << layout;
    const Box sheet = Box::Of(layout["sheet"]);
    EXPECT_GE(sheet.x, 0);
    EXPECT_GE(sheet.y, 0);
    EXPECT_LE(sheet.x + sheet.w, s.width + 0.5f);
    EXPECT_LE(sheet.y + sheet.h, s.height + 0.5f);
    // The HUD's height: the buttons above or below the sheet's column.
    float hud = 0;
    for (const json& b : layout["buttons"]) {
        const Box r = Box::Of(b["rect"]);
        EXPECT_FALSE(r.Overlaps(sheet)) << b["name"] << " covers the sheet";
        if (r.OverlapsColumn(sheet)) hud += r.h;
    }
    if (s.width > s.height) {
        EXPECT_EQ(hud, 0) << "in landscape the HUD stands beside the sheet";
        EXPECT_GE(sheet.h, 0.9f * s.height) << "the sheet takes the height";
    }
    if (s.sheetGoal) {
        EXPECT_GE(sheet.h, 0.8f * (s.height - hud));
    }
    if (s.width == 1280 && s.height == 800) {
        // The portrait column's sheet: 24 of 38.448 visible world units tall, 3:4.
        const float oldHeight = 800 * 24 / 38.448f, oldArea = oldHeight * oldHeight * 0.75f;
        EXPECT_GE(sheet.w * sheet.h, 2.5f * oldArea);
    }
}

std::string ShapeName(const ::testing::TestParamInfo<Shape>& info) {
    return SizeText(info.param);
}

size_t ScreenIndex(const std::string& name) {
    const auto& names = crease::testing::EveryScreenName();
    return static_cast<size_t>(std::find(names.begin(), names.end(), name) - names.begin());
}

int ColourDistance(engine::Color c, engine::Color want) {
    return static_cast<int>(std::lround(
        (std::abs(c.r - want.r) + std::abs(c.g - want.g) + std::abs(c.b - want.b)) * 255));
}

// The level select on a wide screen lays each group of ten out in five
// columns of two rows, the whole group shown below the header; portrait
// keeps three columns. The screenshot shows the locked tiles' kraft where the
// dump says they are, so none is drawn elsewhere or clipped away.
TEST_P(ScreenShapes, TheLevelSelectShowsMoreColumnsWhenWide) {
    const Shape s = GetParam();
    const bool wide = s.width > s.height;
    fs::path dir;
    const json dump = Visit(
        s, crease::testing::EveryScreen(crease::testing::WorkDir(), ScreenIndex("level-select")),
        &dir);
    const engine::Image shot = crease::testing::LoadPng(dir / "shot.png");
    ASSERT_EQ(shot.width, s.width);
    ASSERT_EQ(shot.height, s.height);
    std::set<int> columns, rows;
    int tiles = 0;
    for (const json& b : dump["sections"]["layout"]["buttons"]) {
        const std::string name = b["name"];
        int level = 0;
        if (std::sscanf(name.c_str(), "Map%d", &level) != 1 || level > 10) continue;
        const Box r = Box::Of(b["rect"]);
        if (b["cut"]) continue;
        ++tiles;
        columns.insert(static_cast<int>(std::lround(r.x)));
        rows.insert(static_cast<int>(std::lround(r.y)));
        // The visit opens levels 1 and 5; the others show their lock on kraft.
        if (level == 1 || level == 5) continue;
        const engine::Color at =
            shot.GetPixel(static_cast<int>(r.x + r.w / 2), static_cast<int>(r.y + r.h * 0.2f));
        EXPECT_LE(ColourDistance(at, engine::ui::Palette::kKraft), 24)
            << name << " at " << SizeText(s) << " is not drawn where the dump says";
    }
    if (wide) {
        EXPECT_EQ(tiles, 10) << "the whole first group shows at " << SizeText(s);
        EXPECT_EQ(columns.size(), 5u) << SizeText(s);
        EXPECT_EQ(rows.size(), 2u) << SizeText(s);
    } else {
        EXPECT_EQ(columns.size(), 3u) << SizeText(s);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenShapes, ::testing::ValuesIn(kShapes), ShapeName);

}  // namespace

namespace {

// Level 3 won as a player wins it (a stroke onto answer line 1, then the part
// beyond it carried across by the fold distance), with the window turned
// between portrait and landscape at `turns` (frame, size) on the way.
std::string WinLevelThree(const std::vector<std::pair<int, std::string>>& turns) {
    std::ostringstream s;
    s << "5 down w 0 1.997\n";
    for (int i = 1; i <= 6; ++i)
        s << 5 + i << " move w " << 0.4 * i << " " << 1.997 + 0.021 * i << "\n";
    s << "12 up w 2.397 2.123\n";
    s << "14 down w 0 3.397\n";
    for (int i = 1; i <= 24; ++i) s << 14 + i << " move w 0 " << 3.397 - 0.198 * i << "\n";
    s << "39 up w 0 -1.353\n";
    s << "26 dump held.json\n";
    for (const auto& [frame, size] : turns) s << frame << " size " << size << "\n";
    return s.str();
}

struct Played {
    json held, end;
    std::string log;
};

Played PlayLevelThree(const std::vector<std::pair<int, std::string>>& turns) {
    const fs::path dir = crease::testing::WorkDir();
    std::ofstream(dir / "script.txt") << WinLevelThree(turns);
    const auto run = crease::testing::RunCrease(
        dir,
        "--headless --size 540x960 --level 3 --set PlayTutorial=1 --script script.txt "
        "--frames 100 --dump-state end.json");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return {ReadJson(dir / "held.json"), ReadJson(dir / "end.json"), run.log};
}

// A phone turned while the finger draws the cut, and again while it holds
// the fold: the cut, the fold and the hold carry over, and the level is won
// with the cut an unturned phone makes. (The script places its world points
// with the camera of the frame before, so on a turn's frame the finger lands
// a little off; the fold may differ by that much.)
TEST(ScreenShapeTurns, KeepTheCutTheFoldAndTheHeldFinger) {
    const Played still = PlayLevelThree({});
    const Played turned = PlayLevelThree({{8, "960x540"}, {20, "540x960"}, {24, "960x540"}});
    const json& held = turned.held["sections"]["sheet"];
    EXPECT_EQ(turned.held["sections"]["layout"]["shape"], "landscape");
    EXPECT_EQ(held["isSliced"], true) << "the cut drawn across a turn stands";
    EXPECT_EQ(held["isMoving"], true) << "the finger still holds the fold after the turn";
    const float moved = held["VectorMove"][1],
                stillMoved = still.held["sections"]["sheet"]["VectorMove"][1];
    EXPECT_NEAR(moved, stillMoved, 0.2f) << "the fold goes on from where it was";
    EXPECT_LT(moved, -1.0f) << "the fold is well under way";
    EXPECT_NE(still.log.find("Win"), std::string::npos) << "the script wins level 3";
    EXPECT_NE(turned.log.find("Win"), std::string::npos) << "and wins it on a turned phone";
    for (const char* key : {"point1", "point2", "casePos"})
        EXPECT_EQ(turned.end["sections"]["sheet"][key], still.end["sections"]["sheet"][key]) << key;
}

}  // namespace

namespace {

// A window enlarged mid-level keeps the level's pictures, and the next level
// is made at the width its new size calls for: a 540 x 960 window (450-wide
// pictures) grown to 2160 x 3840 plays level 4 with 1800-wide ones.
TEST(WindowEnlarged, TheNextLevelsPicturesAreMadeForItsNewSize) {
    const fs::path dir = crease::testing::WorkDir();
    std::ofstream(dir / "script.txt")
        << "20 dump before.json\n25 size 2160x3840\n30 dump grown.json\n"
        << crease::testing::TapWinScript(dir, 3, 60) << "330 key enter\n420 dump next.json\n";
    const auto run = crease::testing::RunCrease(
        dir,
        "--headless --size 540x960 --set PlayTutorial=1 --mode tap --level 3 --script script.txt "
        "--frames 430");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadJson(dir / "before.json")["sections"]["sheet"]["pictureWidth"], 450);
    EXPECT_EQ(ReadJson(dir / "grown.json")["sections"]["sheet"]["pictureWidth"], 450)
        << "the level in play keeps its pictures";
    const json next = ReadJson(dir / "next.json");
    EXPECT_EQ(next["prefs"]["PlayingMap"], 4) << "the next level is open";
    EXPECT_EQ(next["sections"]["sheet"]["pictureWidth"], 1800);
}

}  // namespace
