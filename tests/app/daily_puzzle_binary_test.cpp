// The daily puzzle through the real binary, on faked dates in one data
// folder: each day's puzzle is won in tap mode and counted in the streak,
// the clock moved back gives that day's puzzle again and no second count,
// a day missed starts the streak over, and before level 10 is completed the
// daily puzzle stays closed.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/json_file.h"
#include "support/run_crease.h"
#include "support/work_dir.h"

namespace {

namespace fs = std::filesystem;
using crease::testing::ReadJson;
using crease::testing::RunCrease;

struct Answer {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0, angle = 0;
};

Answer AnswerIn(const nlohmann::json& dump) {
    const nlohmann::json& a = dump["sections"]["sheet"]["winCheckSliceMode"]["answer"];
    return {a["point1"][0], a["point1"][1], a["point2"][0], a["point2"][1], a["angle"]};
}

std::string TapWin(const Answer& a, int frame) {
    const float len = std::hypot(a.x2 - a.x1, a.y2 - a.y1);
    const float ux = (a.x2 - a.x1) / len, uy = (a.y2 - a.y1) / len;
    auto nearest = [&](float px, float py) {
        const float ax = -uy, ay = ux, d = px * ax + py * ay;
        return std::pair{px - ax * d, py - ay * d};
    };
    const auto [h1x, h1y] = nearest(a.x1, a.y1);
    const auto [h2x, h2y] = nearest(a.x2, a.y2);
    auto tap = [](int f, float x, float y) {
        const std::string at = " w " + std::to_string(x) + " " + std::to_string(y) + "\n";
        return std::to_string(f) + " down" + at + std::to_string(f + 2) + " up" + at;
    };
    return tap(frame, h1x - ux * 0.5f, h1y - uy * 0.5f) +
           tap(frame + 10, h2x + ux * 0.5f, h2y + uy * 0.5f);
}

class DailyBinary : public ::testing::Test {
  protected:
    fs::path dir = crease::testing::FreshWorkDir("daily-puzzle");
    const std::string opened = "--set IsCompletedMap10=1 --set PlayTutorial=1 ";

    // Looks at the day's puzzle, then wins it; returns its answer and the
    // end dump.
    std::pair<Answer, nlohmann::json> PlayDay(const std::string& date) {
        const std::string common = "--headless --mode tap " + opened + "--daily --date " + date;
        auto probe = RunCrease(dir, common + " --frames 3 --dump-state probe.json");
        EXPECT_EQ(probe.exitCode, 0) << probe.err;
        const Answer a = AnswerIn(ReadJson(dir / "probe.json"));
        {
            std::ofstream script(dir / "win.txt");
            script << TapWin(a, 10);
        }
        auto run = RunCrease(dir, common + " --script win.txt --frames 420 --dump-state end.json");
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.log.find("made puzzle won"), std::string::npos) << date << "\n" << run.log;
        return {a, ReadJson(dir / "end.json")};
    }
};

TEST_F(DailyBinary, ThreeDaysAreCountedAndTheClockMovedBackCountsNone) {
    const auto [monday, day1] = PlayDay("2027-01-04");
    EXPECT_EQ(day1["prefs"]["DailyStreak"], 1);
    EXPECT_EQ(day1["prefs"]["DailyDaysPlayed"], 1);
    EXPECT_FALSE(day1["prefs"].contains("IsCompletedMap61"));

    const auto [tuesday, day2] = PlayDay("2027-01-05");
    EXPECT_EQ(day2["prefs"]["DailyStreak"], 2);
    EXPECT_EQ(day2["prefs"]["DailyDaysPlayed"], 2);
    EXPECT_FALSE(monday.x1 == tuesday.x1 && monday.angle == tuesday.angle) << "another puzzle";

    // The clock moved back to Monday: Monday's puzzle again, counted no more.
    const auto [again, back] = PlayDay("2027-01-04");
    EXPECT_EQ(again.x1, monday.x1);
    EXPECT_EQ(again.y1, monday.y1);
    EXPECT_EQ(again.angle, monday.angle);
    EXPECT_EQ(back["prefs"]["DailyStreak"], 2);
    EXPECT_EQ(back["prefs"]["DailyDaysPlayed"], 2);

    // Thursday, a day missed: the streak starts over; a hard week's end is
    // a mirrored strip on Sunday, an easy start a straight cut.
    const auto [thursday, day3] = PlayDay("2027-01-07");
    EXPECT_EQ(day3["prefs"]["DailyStreak"], 1);
    EXPECT_EQ(day3["prefs"]["DailyDaysPlayed"], 3);
    EXPECT_EQ(std::fmod(std::fabs(monday.angle), 90.0f), 0.0f) << "Monday is easy";
    // The pack's own progress is untouched by all of it.
    EXPECT_EQ(day3["prefs"].value("CompletedMapCount", 0), 0);
}

TEST_F(DailyBinary, StaysClosedUntilLevelTenIsCompleted) {
    const auto run = RunCrease(dir, "--headless --set PlayTutorial=1 --daily --date 2027-01-04 "
                                    "--frames 5 --dump-state end.json");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.log.find("The daily puzzle opens once level 10 is completed."),
              std::string::npos)
        << run.log;
    const nlohmann::json end = ReadJson(dir / "end.json");
    EXPECT_FALSE(end["sections"].contains("sheet") && !end["sections"]["sheet"].is_null());
    EXPECT_FALSE(end["prefs"].contains("DailyStreak"));
}

}  // namespace
