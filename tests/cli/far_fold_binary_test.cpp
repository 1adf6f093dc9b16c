// Through the real binary: after a cut on an answer line, dragging either
// part across it by the answer distance wins exactly when the fold leaves the
// finished picture. The part beyond the answer point wins always; the part
// holding the other answer point wins only where the inserted strip repeats
// the picture at the seam (chapter 1 along answer line 1, and level 50; the
// screen measure of every level, line and part is in the rules tests). And
// a press the window loses with the focus ends as a release.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/case_name.h"
#include "support/json_file.h"
#include "support/run_crease.h"
#include "support/work_dir.h"

namespace crease::testing {
namespace {

struct FarFoldCase {
    int level;
    int line;      // the answer line cut along
    bool farPart;  // drag the part that holds the other answer point
    bool wins;
};

struct V {
    float x = 0, y = 0;
    V operator+(V o) const { return {x + o.x, y + o.y}; }
    V operator*(float k) const { return {x * k, y * k}; }
};

std::string At(V p) {
    return " w " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
}

V Point(const nlohmann::json& j) {
    return {j.at(0).get<float>(), j.at(1).get<float>()};
}

// The script of a level's answer-line cut and a drag of one part across it,
// ending with the release (or the window losing the focus while the press is
// held); `lastFrame` is the frame of that end.
std::string FoldScript(const std::filesystem::path& dir, const std::string& level,
                       const FarFoldCase& c, bool focusLost, int* lastFrame) {
    // The level's answer, from the dump of its first frames.
    std::ofstream(dir / "s.txt") << "";
    EXPECT_EQ(
        RunCrease(dir, level + " --frames 12 --dump-state '" + (dir / "start.json").string() + "'")
            .exitCode,
        0);
    const nlohmann::json answer =
        ReadJson(dir / "start.json")["sections"]["sheet"]["winCheckSliceMode"]["answer"];
    const V p1 = Point(answer["point1"]), p2 = Point(answer["point2"]);
    const float angle = answer["angle"].get<float>() * 3.14159265f / 180;
    const float D = std::hypot(p2.x - p1.x, p2.y - p1.y);
    const V u{(p2.x - p1.x) / D, (p2.y - p1.y) / D};
    const V linePoint = c.line == 1 ? p1 : p2;

    // A cut 0.2 off the line and 3 degrees off its angle (it snaps onto it).
    std::string script;
    const float a = angle + 3 * 3.14159265f / 180;
    const V along{std::cos(a), std::sin(a)};
    const V start = linePoint + u * 0.2f;
    script += "20 down" + At(start);
    for (int i = 1; i <= 6; ++i)
        script += std::to_string(20 + i) + " move" + At(start + along * (0.4f * i));
    script += "27 up" + At(start + along * 2.4f);
    // Into the chosen part, then across the cut by D in steps of at most 0.2.
    const V beyond = c.line == 1 ? u * -1.0f : u;  // away from the other answer point
    const V into = c.farPart ? beyond * -1.0f : beyond;
    const V grip = linePoint + into * std::fmin(1.2f, D * 0.5f);
    const V move = into * -D;
    script += "30 down" + At(grip);
    const int steps = static_cast<int>(std::ceil(D / 0.2f));
    for (int i = 1; i <= steps; ++i)
        script +=
            std::to_string(30 + i) + " move" + At(grip + move * (static_cast<float>(i) / steps));
    *lastFrame = 31 + steps;
    script += std::to_string(*lastFrame) + (focusLost ? " focus lost\n" : " up" + At(grip + move));
    return script;
}

bool Completed(const nlohmann::json& dump, int level) {
    const std::string key = "IsCompletedMap" + std::to_string(level);
    return dump["prefs"].contains(key) && dump["prefs"][key] == 1;
}

bool LoggedWin(const nlohmann::json& dump) {
    bool win = false;
    for (const auto& line : dump["log"]) win = win || line == "Win";
    return win;
}

class FarFold : public ::testing::TestWithParam<FarFoldCase> {};

TEST_P(FarFold, WinsExactlyWhenTheFoldShowsTheFinishedPicture) {
    const FarFoldCase c = GetParam();
    const auto dir = FreshWorkDir("far-fold");
    const std::string level = " --headless --level " + std::to_string(c.level) +
                              " --set PlayTutorial=1 --script '" + (dir / "s.txt").string() + "'";
    int last = 0;
    const std::string script = FoldScript(dir, level, c, false, &last);
    std::ofstream(dir / "s.txt") << script;
    const auto run = RunCrease(dir, level + " --frames " + std::to_string(last + 260) +
                                        " --dump-state '" + (dir / "end.json").string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json end = ReadJson(dir / "end.json");
    EXPECT_EQ(Completed(end, c.level), c.wins);
    EXPECT_EQ(LoggedWin(end), c.wins);
    // The answer point the fold carried: the one on the dragged part.
    const nlohmann::json& after = end["sections"]["sheet"]["winCheckSliceMode"]["answer"];
    if (!c.wins) {
        EXPECT_EQ(after["movesPoint1"].get<bool>(), (c.line == 1) != c.farPart);
    }
}

// The window loses the focus while the player still holds the folded part:
// the press ends there as a release, so the fold is tested and wins.
TEST(FocusLostWhileHeld, EndsTheDragAsAReleaseAndTheFoldWins) {
    const FarFoldCase c{3, 1, false, true};
    const auto dir = FreshWorkDir("focus-lost");
    const std::string level = " --headless --level 3 --set PlayTutorial=1 --script '" +
                              (dir / "s.txt").string() + "'";
    int last = 0;
    const std::string script = FoldScript(dir, level, c, true, &last);
    std::ofstream(dir / "s.txt") << script;
    const std::string held = (dir / "held.json").string();
    std::ofstream(dir / "s.txt", std::ios::app)
        << (last - 1) << " dump " << held << "\n" << (last + 1) << " dump "
        << (dir / "after.json").string() << "\n";
    const auto run = RunCrease(dir, level + " --frames " + std::to_string(last + 260) +
                                        " --dump-state '" + (dir / "end.json").string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(ReadJson(held)["sections"]["sheet"]["isMoving"].get<bool>());
    const nlohmann::json after = ReadJson(dir / "after.json");
    EXPECT_FALSE(after["sections"]["sheet"]["isMoving"].get<bool>());
    const nlohmann::json end = ReadJson(dir / "end.json");
    EXPECT_TRUE(LoggedWin(end));
    EXPECT_TRUE(Completed(end, 3));
}

// The keys' cut line turned to 45 or 135 degrees through (0, -3) passes
// through a bottom corner of the sheet: the cut runs from that corner to the
// far edge, is classed as the bottom strip it cuts off, and its fold with the
// keys keeps the paper whole (drawn area, every triangle once).
TEST(KeyboardCornerCut, CutsFromTheCornerAndFoldsTheWholePaper) {
    for (const char* turn : {"q", "e"}) {
        SCOPED_TRACE(turn);
        const auto dir = FreshWorkDir("corner-cut");
        std::string s = "20 key c\n";
        int f = 21;
        for (int i = 0; i < 6; ++i) s += std::to_string(f++) + " key down\n";
        for (int i = 0; i < 9; ++i) s += std::to_string(f++) + " key " + turn + "\n";
        s += std::to_string(f++) + " key enter\n";
        const int cut = f + 1;
        s += std::to_string(cut) + " dump cut.json\n";
        // Space presses inside the small part, arrows push it, Enter lets go.
        f = cut + 2;
        s += std::to_string(f++) + " key space\n";
        for (int i = 0; i < 4; ++i) s += std::to_string(f++) + " key up\n";
        s += std::to_string(f++) + " key enter\n";
        s += std::to_string(f + 2) + " dump folded.json\n";
        std::ofstream(dir / "s.txt") << s;
        const auto run = RunCrease(dir, "--headless --level 3 --set PlayTutorial=1 --frames " +
                                            std::to_string(f + 4) + " --script '" +
                                            (dir / "s.txt").string() + "'");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const nlohmann::json cutSheet = ReadJson(dir / "cut.json")["sections"]["sheet"];
        EXPECT_TRUE(cutSheet["isSliced"].get<bool>());
        EXPECT_EQ(cutSheet["casePos"], "TH8");
        const nlohmann::json folded = ReadJson(dir / "folded.json")["sections"]["sheet"];
        EXPECT_GT(std::fabs(folded["magDiffP"].get<float>()), 1.0f) << "nothing folded";
        const auto& v = folded["vertices"];
        const auto& tri = folded["triagles"];
        float area = 0;
        for (size_t k = 0; k + 2 < tri.size(); k += 3) {
            const auto& a = v[tri[k].get<size_t>()];
            const auto& b = v[tri[k + 1].get<size_t>()];
            const auto& c = v[tri[k + 2].get<size_t>()];
            area += std::fabs((b[0].get<float>() - a[0].get<float>()) *
                                  (c[1].get<float>() - a[1].get<float>()) -
                              (b[1].get<float>() - a[1].get<float>()) *
                                  (c[0].get<float>() - a[0].get<float>())) /
                    2;
        }
        EXPECT_NEAR(area, 4 * 9 * 12, 0.432f);
    }
}

const FarFoldCase kCases[] = {
    {3, 1, true, true},   {5, 1, true, true},   {7, 1, true, true},  {3, 1, false, true},
    {3, 2, true, false},  {3, 2, false, true},  {40, 1, true, false}, {40, 2, true, false},
    {40, 1, false, true}, {40, 2, false, true}, {50, 1, true, true},  {58, 1, true, false},
};

INSTANTIATE_TEST_SUITE_P(Levels, FarFold, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FarFoldCase>& i) {
                             const FarFoldCase& c = i.param;
                             return "level" + std::to_string(c.level) + "_line" +
                                    std::to_string(c.line) + (c.farPart ? "_far" : "_near");
                         });

}  // namespace
}  // namespace crease::testing
