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
#include "support/made_puzzle_play.h"
#include "support/run_crease.h"
#include "support/work_dir.h"

namespace {

namespace fs = std::filesystem;
using crease::testing::ReadJson;
using crease::testing::RunCrease;

using Answer = crease::testing::MadeAnswer;

Answer AnswerIn(const nlohmann::json& dump) { return crease::testing::AnswerInDump(dump); }

std::string TapWin(const Answer& a, int frame) { return crease::testing::TapWinScript(a, frame); }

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
