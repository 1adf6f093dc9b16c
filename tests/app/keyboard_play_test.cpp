// Cutting and folding with keys alone, through the real game: each key goes
// down once on the frame the script names, as the window delivers it. The
// keys' cut and fold are checked against the pointer's own in the dumps,
// and in the screenshots where a player would see a fault: the cut line,
// the chosen part's outline, the moved part, the tutorial's key cap.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/texture.h"

#include "support/json_file.h"
#include "support/png_file.h"
#include "support/run_crease.h"
#include "support/work_dir.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

using crease::testing::LoadPng;

using crease::testing::ReadJson;

struct Rgb {
    int r, g, b;
};
Rgb At(const engine::Image& img, int x, int y) {
    const engine::Color c = img.GetPixel(x, y);
    return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
            static_cast<int>(std::lround(c.b * 255))};
}
int Off(Rgb a, Rgb b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}
// Pixels of two same-sized pictures that differ by more than rounding.
int DifferingPixels(const engine::Image& a, const engine::Image& b) {
    int differing = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) differing += Off(At(a, x, y), At(b, x, y)) > 6;
    return differing;
}
constexpr Rgb kInk{70, 52, 40};      // the line a cut is drawn with
constexpr Rgb kPage{246, 239, 224};  // the page behind the sheet
constexpr Rgb kCapFace{255, 251, 242};

// A run of the real game, headless at 1080 x 1920, with the screen
// coordinates of a world point taken from its own dump.
struct GameRun {
    fs::path dir;
    json Dump(const std::string& name) const { return ReadJson(dir / name); }
    engine::Image Shot(const std::string& name) const { return LoadPng(dir / name); }
    json Sheet(const std::string& name) const { return Dump(name)["sections"]["sheet"]; }
};

GameRun Play(const std::string& name, const std::string& args, const std::string& script) {
    const fs::path dir = crease::testing::FreshWorkDir("crease-keyboard-" + name);
    std::ofstream(dir / "script.txt") << script;
    const auto outcome = crease::testing::RunCrease(
        dir, "--headless --size 1080x1920 " + args + " --script script.txt");
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    return {dir};
}

struct Mapping {
    float ox, oy, sx, sy;
    int X(float wx) const { return static_cast<int>(std::lround(ox + wx * sx)); }
    int Y(float wy) const { return static_cast<int>(std::lround(oy + wy * sy)); }
};
Mapping MappingOf(const json& dump) {
    const json& c = dump["camera"];
    return {c["screenOfWorldOrigin"][0], c["screenOfWorldOrigin"][1], c["screenPerWorldUnit"][0],
            c["screenPerWorldUnit"][1]};
}

// Keys on every other frame from `frame`, one key each; the frame between
// two keys (frame - 1 after the call) is free for a dump or a shot.
std::string Keys(int& frame, const std::string& key, int times = 1) {
    std::string s;
    for (int i = 0; i < times; ++i, frame += 2) s += std::to_string(frame) + " key " + key + "\n";
    return s;
}

// Share of the columns across the sheet (x from -8 to 8) with a pixel near
// `colour` within `rows` pixels of world row y.
double RowShare(const engine::Image& img, const Mapping& m, float y, Rgb colour, int tolerance,
                int rows = 3) {
    int hit = 0, all = 0;
    for (int x = m.X(-8); x <= m.X(8); x += 4, ++all)
        for (int dy = -rows; dy <= rows; ++dy)
            if (Off(At(img, x, m.Y(y) + dy), colour) <= tolerance) {
                ++hit;
                break;
            }
    return all ? static_cast<double>(hit) / all : 0;
}

// Share of the pixels of the world box with the page's colour.
double PageShare(const engine::Image& img, const Mapping& m, float x0, float y0, float x1,
                 float y1) {
    int hit = 0, all = 0;
    for (int y = m.Y(y1); y <= m.Y(y0); y += 3)
        for (int x = m.X(x0); x <= m.X(x1); x += 3, ++all) hit += Off(At(img, x, y), kPage) <= 12;
    return all ? static_cast<double>(hit) / all : 0;
}

int Count(const json& audio, const std::string& clip) {
    int n = 0;
    for (const json& a : audio) n += a["clip"] == clip && a["kind"] == "oneshot";
    return n;
}

void ExpectNear3(const json& v, float x, float y, const std::string& what) {
    EXPECT_NEAR(v[0].get<float>(), x, 1e-4f) << what;
    EXPECT_NEAR(v[1].get<float>(), y, 1e-4f) << what;
}

// Level 3's answer lines run across the sheet at y = 2.197 and y = -2.553;
// the part above the first folds down onto the second.
constexpr float kLine1 = 2.197f, kLine2 = -2.553f;

TEST(KeyboardPlay, WinsLevelThreeWithKeysAlone) {
    int f = 30;
    std::string s = "29 shot before.png\n29 dump before.json\n";
    s += Keys(f, "c");
    s += Keys(f, "up", 4);  // the line at y = 2, within snapping reach of 2.197
    s += std::to_string(f - 1) + " shot line.png\n" + std::to_string(f - 1) + " dump line.json\n";
    s += Keys(f, "enter");
    s += std::to_string(f - 1) + " dump cut.json\n";
    s += Keys(f, "space");
    s += std::to_string(f - 1) + " shot picked.png\n" + std::to_string(f - 1) +
         " dump picked.json\n";
    s += Keys(f, "down", 5);  // 5 world units down: the answer points 4.75 apart meet
    s += std::to_string(f - 1) + " shot pushed.png\n" + std::to_string(f - 1) +
         " dump pushed.json\n";
    s += Keys(f, "enter");
    s += std::to_string(f + 200) + " dump end.json\n";
    const GameRun run =
        Play("level3", "--set PlayTutorial=1 --level 3 --frames " + std::to_string(f + 202), s);
    const Mapping m = MappingOf(run.Dump("before.json"));

    const json line = run.Sheet("line.json");
    EXPECT_TRUE(line["keyboard"]["lineShown"]);
    EXPECT_FALSE(line["isSliced"]);
    ExpectNear3(line["keyboard"]["lineEnds"][0], 9, 2, "line end");
    ExpectNear3(line["keyboard"]["lineEnds"][1], -9, 2, "line end");
    // The line is drawn across the sheet in the ink of a drawn cut.
    const engine::Image before = run.Shot("before.png"), drawn = run.Shot("line.png");
    EXPECT_GT(RowShare(drawn, m, 2, kInk, 30), 0.95);
    EXPECT_LT(RowShare(before, m, 2, kInk, 30), 0.3);

    // Enter cut along it, snapped onto the answer line as a drawn cut is.
    const json cut = run.Sheet("cut.json");
    EXPECT_TRUE(cut["isSliced"]);
    EXPECT_FALSE(cut["keyboard"]["lineShown"]);
    EXPECT_NEAR(cut["point1"][1].get<float>(), kLine1, 1e-4f);
    EXPECT_NEAR(cut["point2"][1].get<float>(), kLine1, 1e-4f);
    EXPECT_FALSE(cut["handles"]["p1"].is_null());
    EXPECT_FALSE(cut["handles"]["p2"].is_null());
    EXPECT_TRUE(cut["lineSlicerShown"]);
    EXPECT_EQ(Count(run.Dump("cut.json")["audio"], "sfx_slice"), 1);

    // Space pressed inside the small part (above the cut): it is outlined.
    const json picked = run.Sheet("picked.json");
    EXPECT_TRUE(picked["isChoosePart"]);
    EXPECT_TRUE(picked["isChooseSmallPart"]);
    EXPECT_TRUE(picked["keyboard"]["holding"]);
    EXPECT_TRUE(picked["edgeOfSelectedEnabled"]);
    const Rgb outline{254, 254, 253};  // white at 0.9 over the page, just above the sheet
    EXPECT_GT(RowShare(run.Shot("picked.png"), m, 12.05f, outline, 12, 2), 0.9);
    EXPECT_LT(RowShare(before, m, 12.05f, outline, 12, 2), 0.1);

    // Pushed down: the part is drawn five units lower, the page shows where it was.
    const json pushed = run.Sheet("pushed.json");
    EXPECT_NEAR(std::fabs(pushed["magDiffP"].get<float>()), 5, 1e-3f);
    EXPECT_EQ(pushed["keyboard"]["pushes"], 5);
    EXPECT_TRUE(pushed["isMoving"]);
    EXPECT_FALSE(pushed["winCheckSliceMode"]["isWin"]) << "no win while the press is held";
    const engine::Image moved = run.Shot("pushed.png");
    EXPECT_GT(PageShare(moved, m, -8, 7.5f, 8, 11.5f), 0.95);
    EXPECT_LT(PageShare(before, m, -8, 7.5f, 8, 11.5f), 0.05);
    EXPECT_GT(RowShare(moved, m, 7, Rgb{255, 255, 255}, 40, 3), 0.9) << "the outline moved along";

    // Enter let go: the level is won and stored.
    const json end = run.Dump("end.json");
    EXPECT_TRUE(end["sections"]["sheet"]["winCheckSliceMode"]["isWin"]);
    EXPECT_EQ(end["prefs"]["IsCompletedMap3"], 1);
    EXPECT_TRUE(end["sections"]["screens"]["levelComplete"]["open"]);
}

TEST(KeyboardPlay, WinsLevelThirtyOneInTapModeWithKeysAlone) {
    const std::string s =
        "29 shot before.png\n29 dump before.json\n"
        "30 key right\n31 shot half1.png\n31 dump half1.json\n32 key enter\n"
        "35 shot lit1.png\n36 key left\n37 shot half2.png\n37 dump half2.json\n38 key enter\n"
        "250 dump end.json\n";
    const GameRun run = Play("tap31", "--mode tap --set PlayTutorial=1 --level 31 --frames 252", s);
    EXPECT_EQ(run.Sheet("half1.json")["keyboard"]["chosenHalf"], 1);
    EXPECT_TRUE(run.Sheet("half1.json")["edgeOfSelectedEnabled"]);
    EXPECT_EQ(run.Sheet("half2.json")["keyboard"]["chosenHalf"], 2);
    // The chosen half is outlined in white; the two outlines differ.
    auto white = [](const engine::Image& img) {
        int n = 0;
        for (int y = 0; y < img.height; y += 2)
            for (int x = 0; x < img.width; x += 2) n += Off(At(img, x, y), {255, 255, 255}) <= 24;
        return n;
    };
    const engine::Image before = run.Shot("before.png"), h1 = run.Shot("half1.png"),
                        h2 = run.Shot("half2.png");
    EXPECT_GT(white(h1), white(before) + 800);
    // Half 1, tapped, is lit by then (and less white): half 2's outline is
    // what turns white after it.
    const engine::Image lit1 = run.Shot("lit1.png");
    int turnedWhite = 0;
    for (int y = 0; y < h2.height; y += 2)
        for (int x = 0; x < h2.width; x += 2)
            turnedWhite += Off(At(h2, x, y), {255, 255, 255}) <= 24 &&
                           Off(At(lit1, x, y), {255, 255, 255}) > 24;
    EXPECT_GT(turnedWhite, 800);
    int differing = 0;
    for (int y = 0; y < h1.height; y += 2)
        for (int x = 0; x < h1.width; x += 2) differing += Off(At(h1, x, y), At(h2, x, y)) > 60;
    EXPECT_GT(differing, 800);

    const json end = run.Dump("end.json");
    EXPECT_EQ(end["prefs"]["IsCompletedMap31"], 1);
    const std::string log = end["log"].dump();
    EXPECT_NE(log.find("\"Hit1\",\"Hit2\",\"Win\""), std::string::npos) << log;
}

// The keys' cut and a drawn cut along the same line end in the same sheet:
// snapped onto the answer line when it lies near one, as drawn otherwise.
TEST(KeyboardPlay, KeyCutMatchesTheDrawnCut) {
    struct Case {
        const char* name;
        std::string keys;  // after C
        float y, angle;    // the line's pivot (x = 0) and angle, degrees
        bool snaps;
    };
    const Case cases[] = {
        {"near_line_1", "up up up up", 2.0f, 0, true},
        {"near_line_2_turned", "down down down down down shift+down shift+q", -2.6f, 1, true},
        {"fine_steps", "shift+up shift+up", 0.2f, 0, false},
        {"turned_too_far", "up up up up q q", 2.0f, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int f = 30;
        std::string keys = Keys(f, "c");
        for (size_t at = 0; at < c.keys.size();) {
            const size_t end = std::min(c.keys.find(' ', at), c.keys.size());
            keys += Keys(f, c.keys.substr(at, end - at));
            at = end + 1;
        }
        keys += Keys(f, "enter");
        keys += std::to_string(f - 1) + " dump cut.json\n";
        const GameRun byKeys =
            Play(std::string("cut-keys-") + c.name,
                 "--set PlayTutorial=1 --level 3 --frames " + std::to_string(f + 2), keys);
        // The same line drawn with the pointer from one border to the other
        // (pressed just inside the sheet).
        const float rad = c.angle * 3.14159265f / 180, ux = std::cos(rad), uy = std::sin(rad);
        const float reach = 8.9f / ux;
        auto at = [&](float t) {
            return " w " + std::to_string(t * ux) + " " + std::to_string(c.y + t * uy) + "\n";
        };
        const std::string drawn = "30 down" + at(-reach) + "32 move" + at(0) + "34 move" +
                                  at(reach) + "36 up" + at(reach) + "38 dump cut.json\n";
        const GameRun byPointer = Play(std::string("cut-drawn-") + c.name,
                                       "--set PlayTutorial=1 --level 3 --frames 40", drawn);
        const json k = byKeys.Sheet("cut.json"), d = byPointer.Sheet("cut.json");
        ASSERT_TRUE(k["isSliced"]);
        ASSERT_TRUE(d["isSliced"]);
        const float answer = c.y > 0 ? kLine1 : kLine2;
        const bool snapped = std::fabs(k["point1"][1].get<float>() - answer) < 1e-4f &&
                             std::fabs(k["point2"][1].get<float>() - answer) < 1e-4f;
        EXPECT_EQ(snapped, c.snaps);
        EXPECT_EQ(k["casePos"], d["casePos"]);
        for (const char* field : {"point1", "point2", "oldPoint1", "oldPoint2"})
            for (int i = 0; i < 2; ++i)
                EXPECT_NEAR(k[field][i].get<float>(), d[field][i].get<float>(), 2e-3f) << field;
        ASSERT_EQ(k["vertices"].size(), d["vertices"].size());
        for (size_t v = 0; v < k["vertices"].size(); ++v)
            for (int i = 0; i < 2; ++i)
                EXPECT_NEAR(k["vertices"][v][i].get<float>(), d["vertices"][v][i].get<float>(),
                            2e-3f)
                    << "vertex " << v;
    }
}

// A push the fold refuses moves nothing and is answered with the knock; a
// fold let go shorter than the drag keeps springs back, exactly as the
// same drag with the pointer does, to the pixel.
TEST(KeyboardPlay, RefusedPushAndShortFoldSpringBackAsADrag) {
    int f = 30;
    std::string keys = Keys(f, "c");
    keys += Keys(f, "up", 4);
    keys += Keys(f, "enter");
    keys += Keys(f, "space");
    keys += Keys(f, "up");  // away from the other part: refused
    keys += std::to_string(f - 1) + " dump refused.json\n";
    keys += Keys(f, "shift+down");  // a quarter unit: shorter than a fold that stays
    keys += std::to_string(f - 1) + " dump short.json\n";
    keys += Keys(f, "enter");
    keys +=
        std::to_string(f + 40) + " dump back.json\n" + std::to_string(f + 40) + " shot back.png\n";
    const GameRun byKeys = Play(
        "spring-keys", "--set PlayTutorial=1 --level 3 --frames " + std::to_string(f + 42), keys);

    const json refused = byKeys.Sheet("refused.json");
    EXPECT_EQ(refused["magDiffP"], 0.0);
    EXPECT_EQ(refused["keyboard"]["pushes"], 0);
    EXPECT_EQ(Count(byKeys.Dump("refused.json")["audio"], "sfx_refused"), 1);
    const json shortFold = byKeys.Sheet("short.json");
    EXPECT_NEAR(std::fabs(shortFold["magDiffP"].get<float>()), 0.25f, 1e-4f);
    const json back = byKeys.Sheet("back.json");
    EXPECT_EQ(back["magDiffP"], 0.0);
    EXPECT_FALSE(back["isChoosePart"]);
    EXPECT_FALSE(back["winCheckSliceMode"]["isWin"]);
    EXPECT_EQ(back["vertices"], back["verticesOriginal"]);

    // The pointer: the same cut drawn, then a press in the small part, a
    // unit up (refused), a quarter unit down from there, and let go.
    const std::string drawn =
        "30 down w -8.9 2.0\n32 move w 0 2.0\n34 move w 8.9 2.0\n36 up w 8.9 2.0\n"
        "40 down w 0 7\n42 move w 0 8\n44 move w 0 7.75\n46 up w 0 7.75\n"
        "86 dump back.json\n86 shot back.png\n";
    const GameRun byPointer =
        Play("spring-drawn", "--set PlayTutorial=1 --level 3 --frames 88", drawn);
    EXPECT_EQ(byPointer.Sheet("back.json")["vertices"], back["vertices"]);
    const engine::Image a = byKeys.Shot("back.png"), b = byPointer.Shot("back.png");
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.height, b.height);
    EXPECT_EQ(DifferingPixels(a, b), 0) << "the sprung-back sheet looks different from a drag's";
}

// Esc takes the keys' line away and keeps the level; Esc again leaves it.
TEST(KeyboardPlay, EscapeTakesTheLineAwayFirst) {
    const std::string s =
        "29 shot before.png\n30 key c\n32 key up\n34 key escape\n35 dump gone.json\n35 shot "
        "gone.png\n"
        "40 key escape\n60 dump left.json\n";
    const GameRun run = Play("escape", "--set PlayTutorial=1 --level 3 --frames 62", s);
    const json gone = run.Dump("gone.json");
    EXPECT_FALSE(gone["sections"]["sheet"]["keyboard"]["lineShown"]);
    EXPECT_FALSE(gone["sections"]["sheet"]["isSliced"]);
    EXPECT_TRUE(gone["sections"]["game"]["playing"]);
    const Mapping m = MappingOf(gone);
    EXPECT_LT(RowShare(run.Shot("gone.png"), m, 0.5f, kInk, 30), 0.3) << "the line is still drawn";
    EXPECT_FALSE(run.Dump("left.json")["sections"]["game"]["playing"]) << "Esc did not leave";
}

// Esc is the one way out of the tutorial: the level select it leads to looks
// exactly as after leaving any level, with nothing of the tutorial's hand
// and line left over it.
TEST(KeyboardPlay, LeavingTheTutorialTakesItsHandAndLineAlong) {
    const std::string s = "60 key escape\n100 shot select.png\n100 dump select.json\n";
    const GameRun tutorial = Play("tutorial-left", "--level 1 --frames 102", s);
    const GameRun plain = Play("level-left", "--set PlayTutorial=1 --level 1 --frames 102", s);
    const json t = tutorial.Dump("select.json")["sections"]["screens"]["tutorial"];
    EXPECT_FALSE(t["open"]);
    EXPECT_FALSE(tutorial.Dump("select.json")["sections"]["game"]["playing"]);
    const engine::Image a = tutorial.Shot("select.png"), b = plain.Shot("select.png");
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.height, b.height);
    EXPECT_EQ(DifferingPixels(a, b), 0)
        << "something of the tutorial is still drawn over the level select";
}

// With the keyboard, the tutorial's hand shows the key to press beside it:
// the run with keys differs from the run without them by a key cap.
TEST(KeyboardPlay, TutorialHandShowsTheKey) {
    // C lays the line and Esc takes it away: the keyboard is in use, the
    // cut is still to be made, so the cap says C.
    const GameRun keys = Play("tutorial-keys", "--level 1 --frames 52",
                              "30 key c\n32 key escape\n50 shot hand.png\n50 dump hand.json\n");
    const GameRun pointer =
        Play("tutorial-pointer", "--level 1 --frames 52", "50 shot hand.png\n50 dump hand.json\n");
    const json tk = keys.Dump("hand.json")["sections"]["screens"]["tutorial"];
    const json tp = pointer.Dump("hand.json")["sections"]["screens"]["tutorial"];
    EXPECT_EQ(tk["step"], 1);
    EXPECT_EQ(tk["key"], "C");
    EXPECT_EQ(tp["key"], "");
    const engine::Image a = keys.Shot("hand.png"), b = pointer.Shot("hand.png");
    int x0 = a.width, y0 = a.height, x1 = -1, y1 = -1, face = 0, ink = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            if (Off(At(a, x, y), At(b, x, y)) <= 24) continue;
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            face += Off(At(a, x, y), kCapFace) <= 12;
            ink += Off(At(a, x, y), Rgb{82, 53, 31}) <= 40;
        }
    ASSERT_GE(x1, 0) << "no key cap drawn";
    // One cap about 84 design units square, beside the hand on the cut line.
    EXPECT_GT(x1 - x0, 60);
    EXPECT_LT(x1 - x0, 130);
    EXPECT_GT(y1 - y0, 60);
    EXPECT_LT(y1 - y0, 130);
    EXPECT_GT(face, 1500) << "the cap's face";
    EXPECT_GT(ink, 100) << "the letter on it";
    const Mapping m = MappingOf(keys.Dump("hand.json"));
    EXPECT_NEAR((y0 + y1) / 2.0, m.Y(2), 200) << "the cap is not beside the hand on the cut";
}

// The caps follow the input in use: the pad's button names once a pad is
// used (its X lays the line as Space does), the keys' names after a key, and
// none once the pointer is used again.
TEST(KeyboardPlay, TutorialCapsFollowTheInputInUse) {
    struct Case {
        const char* name;
        const char* script;
        const char* key;
        const char* padButton;
    };
    const Case cases[] = {
        {"pad", "30 pad x\n32 pad b\n", "C", "X"},
        {"keys-after-pad", "30 pad x\n32 pad b\n36 key c\n38 key escape\n", "C", ""},
        {"pad-after-keys", "30 key c\n32 key escape\n36 pad x\n38 pad b\n", "C", "X"},
        {"pointer-after-keys", "30 key c\n32 key escape\n40 down s 540 60\n42 up s 540 60\n", "",
         ""},
    };
    for (const Case& c : cases) {
        const GameRun run = Play(std::string("tutorial-caps-") + c.name, "--level 1 --frames 52",
                                 std::string(c.script) + "50 dump caps.json\n");
        const json t = run.Dump("caps.json")["sections"]["screens"]["tutorial"];
        EXPECT_EQ(t["step"], 1) << c.name;
        EXPECT_EQ(t["key"], c.key) << c.name;
        EXPECT_EQ(t["padButton"], c.padButton) << c.name;
    }
}

}  // namespace
