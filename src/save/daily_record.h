// The daily puzzle's record in the store: the streak of days in a row it was
// won, how many days it was won in all, and the last day won (days since
// 1970-01-01 by the local calendar). A day counts once: winning it again, or
// a day before the last one (the clock moved back), changes nothing.
#pragma once

namespace save {

struct DailyRecord {
    int streak = 0;
    int daysPlayed = 0;
    int lastDay = -1;  // none yet
};

class DailyPuzzleRecord {
  public:
    static DailyRecord Read();
    // The daily puzzle of `day` was won; returns the record as stored.
    static DailyRecord Won(int day);
};

// What winning `day` makes of `record`, without the store.
DailyRecord AfterWin(DailyRecord record, int day);

}  // namespace save
