// The daily puzzle: one generated puzzle per calendar day, the same for every
// player, from one of the pack's pictures chosen by the date and a fixed
// seed. No network is needed. Easy early in the week, hard at its end.
#pragma once

#include <optional>
#include <string>

#include "content/level_pack.h"
#include "content/made_puzzle.h"
#include "rules/progression.h"

namespace crease::content {

// Days since 1970-01-01 of a calendar date; none for a date that does not exist.
std::optional<int> DayNumber(int year, int month, int day);
// "YYYY-MM-DD".
std::optional<int> DayNumberOf(const std::string& isoDate);
// Today by the local calendar.
int Today();
// 0 Monday .. 6 Sunday.
int Weekday(int dayNumber);

struct DailyChoice {
    int level = 1;  // the pack's level whose picture is used
    generator::Difficulty difficulty = generator::Difficulty::Easy;
    std::uint64_t seed = 0;
};
DailyChoice ChooseDaily(int dayNumber);

// The day's puzzle from the pack's staged pictures. Pixels only: runs on a worker.
MadePuzzle MakeDailyPuzzle(const LevelPack& pack, const std::string& pictureDir, int dayNumber);

// The daily puzzle opens once this level is completed (the tutorial and the
// first chapter come first).
inline constexpr int kDailyOpensAfterLevel = Progression::kDailyOpensAfterLevel;

}  // namespace crease::content
