// Through the real binary: after a cut on an answer line, dragging either
// part across it by the answer distance wins exactly when the fold leaves the
// finished picture. The part beyond the answer point wins always; the part
// holding the other answer point wins only where the inserted strip repeats
// the picture at the seam (chapter 1 along answer line 1, and level 50; the
// screen measure of every level, line and part is in the rules tests).
#include <gtest/gtest.h>

#include <cmath>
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

class FarFold : public ::testing::TestWithParam<FarFoldCase> {};

TEST_P(FarFold, WinsExactlyWhenTheFoldShowsTheFinishedPicture) {
    const FarFoldCase c = GetParam();
    const auto dir = FreshWorkDir("far-fold");
    const std::string level = " --headless --level " + std::to_string(c.level) +
                              " --set PlayTutorial=1 --script '" + (dir / "s.txt").string() + "'";
    // The level's answer, from the dump of its first frames.
    std::ofstream(dir / "s.txt") << "";
    ASSERT_EQ(RunCrease(dir, level + " --frames 12 --dump-state '" + (dir / "start.json").string() +
                                 "'")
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
    for (int i = 1; i <= 6; ++i) script += std::to_string(20 + i) + " move" + At(start + along * (0.4f * i));
    script += "27 up" + At(start + along * 2.4f);
    // Into the chosen part, then across the cut by D in steps of at most 0.2.
    const V beyond = c.line == 1 ? u * -1.0f : u;  // away from the other answer point
    const V into = c.farPart ? beyond * -1.0f : beyond;
    const V grip = linePoint + into * std::fmin(1.2f, D * 0.5f);
    const V move = into * -D;
    script += "30 down" + At(grip);
    const int steps = static_cast<int>(std::ceil(D / 0.2f));
    for (int i = 1; i <= steps; ++i)
        script += std::to_string(30 + i) + " move" + At(grip + move * (static_cast<float>(i) / steps));
    const int up = 31 + steps;
    script += std::to_string(up) + " up" + At(grip + move);
    std::ofstream(dir / "s.txt") << script;
    const auto run = RunCrease(dir, level + " --frames " + std::to_string(up + 260) +
                                        " --dump-state '" + (dir / "end.json").string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json end = ReadJson(dir / "end.json");
    const std::string key = "IsCompletedMap" + std::to_string(c.level);
    const bool completed = end["prefs"].contains(key) && end["prefs"][key] == 1;
    EXPECT_EQ(completed, c.wins);
    bool winLine = false;
    for (const auto& line : end["log"]) winLine = winLine || line == "Win";
    EXPECT_EQ(winLine, c.wins);
    // The answer point the fold carried: the one on the dragged part.
    const nlohmann::json& after = end["sections"]["sheet"]["winCheckSliceMode"]["answer"];
    if (!c.wins) {
        EXPECT_EQ(after["movesPoint1"].get<bool>(), (c.line == 1) != c.farPart);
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
