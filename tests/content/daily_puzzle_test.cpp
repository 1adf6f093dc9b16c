// The daily puzzle's calendar and record: dates count days as the calendar
// does, the week rises from easy to hard, every day picks the same picture
// and seed for everyone, and a day is counted once, whatever the clock does.
#include <gtest/gtest.h>

#include <set>

#include "content/daily_puzzle.h"
#include "save/daily_record.h"

namespace {

using crease::content::ChooseDaily;
using crease::content::DayNumber;
using crease::content::DayNumberOf;
using crease::content::Weekday;

TEST(DailyCalendar, DatesCountDaysAsTheCalendarDoes) {
    EXPECT_EQ(DayNumber(1970, 1, 1), 0);
    EXPECT_EQ(DayNumber(2000, 3, 1), 11017);
    EXPECT_EQ(DayNumber(2024, 2, 29), 19782);
    EXPECT_FALSE(DayNumber(2023, 2, 29));
    EXPECT_FALSE(DayNumber(2023, 13, 1));
    EXPECT_FALSE(DayNumber(2023, 4, 31));
    EXPECT_EQ(DayNumberOf("2027-01-04"), DayNumber(2027, 1, 4));
    for (const char* bad : {"2027-1-4", "2027-01-04x", "", "yesterday", "2027/01/04"})
        EXPECT_FALSE(DayNumberOf(bad)) << bad;
}

TEST(DailyCalendar, TheWeekRisesFromEasyToHard) {
    const int monday = *DayNumber(2027, 1, 4);
    EXPECT_EQ(Weekday(monday), 0);
    EXPECT_EQ(Weekday(monday + 6), 6);
    int previous = -1;
    for (int i = 0; i < 7; ++i) {
        const int d = static_cast<int>(ChooseDaily(monday + i).difficulty);
        EXPECT_GE(d, previous) << "day " << i;
        previous = d;
    }
    EXPECT_EQ(ChooseDaily(monday).difficulty, generator::Difficulty::Easy);
    EXPECT_EQ(ChooseDaily(monday + 6).difficulty, generator::Difficulty::Hard);
}

TEST(DailyCalendar, EachDayHasOnePictureAndSeedForEveryone) {
    std::set<int> pictures;
    std::set<std::uint64_t> seeds;
    const int start = *DayNumber(2027, 1, 1);
    for (int day = start; day < start + 60; ++day) {
        const auto a = ChooseDaily(day), b = ChooseDaily(day);
        EXPECT_EQ(a.level, b.level);
        EXPECT_EQ(a.seed, b.seed);
        EXPECT_GE(a.level, 1);
        EXPECT_LE(a.level, 60);
        pictures.insert(a.level);
        seeds.insert(a.seed);
    }
    EXPECT_GE(pictures.size(), 25u) << "the days go round the pack's pictures";
    EXPECT_EQ(seeds.size(), 60u);
}

TEST(DailyRecord, ADayCountsOnceAndTheClockMovedBackChangesNothing) {
    save::DailyRecord r;
    r = save::AfterWin(r, 100);
    EXPECT_EQ(r.streak, 1);
    EXPECT_EQ(r.daysPlayed, 1);
    r = save::AfterWin(r, 101);
    EXPECT_EQ(r.streak, 2);
    EXPECT_EQ(r.daysPlayed, 2);
    // The same day again, and a day before it (the clock moved back).
    for (int day : {101, 100, 50}) {
        const save::DailyRecord again = save::AfterWin(r, day);
        EXPECT_EQ(again.streak, 2) << day;
        EXPECT_EQ(again.daysPlayed, 2) << day;
        EXPECT_EQ(again.lastDay, 101) << day;
    }
    // A day missed starts the streak over.
    r = save::AfterWin(r, 103);
    EXPECT_EQ(r.streak, 1);
    EXPECT_EQ(r.daysPlayed, 3);
}

}  // namespace
