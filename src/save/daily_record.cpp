/*
 * Keeps the daily puzzle's streak and counts. Won reads the stored record, AfterWin works out what
 * the day changes without touching the store, and the result is written back only if the win
 * counted.
 */
#include "save/daily_record.h"

#include <string_view>

#include "engine/services.h"

namespace save {

namespace {
constexpr std::string_view kStreak = "DailyStreak";
constexpr std::string_view kDaysPlayed = "DailyDaysPlayed";
constexpr std::string_view kLastDay = "DailyLastDay";
}  // namespace

DailyRecord AfterWin(DailyRecord r, int day) {
    if (day <= r.lastDay) return r;  // this day again, or the clock moved back
    // With lastDay 9, day 10 turns a streak of 4 into 5 and day 12 restarts it at 1. The test for
    // -1 keeps day 0 from following "none yet".
    r.streak = r.lastDay >= 0 && day == r.lastDay + 1 ? r.streak + 1 : 1;
    ++r.daysPlayed;
    r.lastDay = day;
    return r;
}

DailyRecord DailyPuzzleRecord::Read() {
    const engine::KeyValueStore& store = engine::PlayerPrefs();
    DailyRecord r;
    r.streak = store.GetInt(kStreak, 0);
    r.daysPlayed = store.GetInt(kDaysPlayed, 0);
    r.lastDay = store.GetInt(kLastDay, -1);
    return r;
}

DailyRecord DailyPuzzleRecord::Won(int day) {
    const DailyRecord before = Read();
    const DailyRecord after = AfterWin(before, day);
    if (after.lastDay == before.lastDay) return before;
    engine::KeyValueStore& store = engine::PlayerPrefs();
    const engine::KeyValueBatch batch(store);  // the three together or none
    store.SetInt(kStreak, after.streak);
    store.SetInt(kDaysPlayed, after.daysPlayed);
    store.SetInt(kLastDay, after.lastDay);
    return after;
}

}  // namespace save
