/*
 * Turns a date into a day number, the day number into a level, difficulty and seed, and those into
 * a generated puzzle. The choice is integer arithmetic on the day number alone, so it does not
 * depend on the machine or on the pack. The last step composes the picture and passes its pixels
 * to the generator; a failure comes back in the result's why and refusal.
 */
#include "content/daily_puzzle.h"

#include <cstdio>
#include <ctime>

#include "content/finished_picture.h"

namespace crease::content {

namespace {

// The fixed seed all players share.
constexpr std::uint64_t kDailySeed = 0xC4EA5E0D41u;
// The pictures are drawn at this width; the generator keeps it.
constexpr int kDailyPictureWidth = 900;

// The SplitMix64 step: neighbouring inputs, such as successive days, give unrelated outputs. It
// relies on unsigned wraparound, and changing a constant changes the daily puzzles.
std::uint64_t Mix(std::uint64_t z) {
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Monday and Tuesday easy, Wednesday to Friday medium, the weekend hard.
constexpr generator::Difficulty kByWeekday[7] = {
    generator::Difficulty::Easy,   generator::Difficulty::Easy,   generator::Difficulty::Medium,
    generator::Difficulty::Medium, generator::Difficulty::Medium, generator::Difficulty::Hard,
    generator::Difficulty::Hard};

}  // namespace

std::optional<int> DayNumber(int y, int m, int d) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be checked before it indexes kDays below.
    if (y < 1970 || y > 9999 || m < 1 || m > 12 || d < 1) return std::nullopt;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (d > kDays[m - 1] + (m == 2 && leap ? 1 : 0)) return std::nullopt;
    // Days from civil (proleptic Gregorian).
    y -= m <= 2;
    // Years run from March here, so a leap day comes last. For 1970-01-01, y is 1969, era 4, yoe
    // 369, doy 306 and doe 135080, giving 584388 + 135080 - 719468 = 0.
    const int era = y / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

std::optional<int> DayNumberOf(const std::string& iso) {
    int y = 0, m = 0, d = 0;
    char tail = 0;
    // Exactly three conversions may succeed: in "2024-05-1x" the x fills tail as a fourth, so the
    // text is refused.
    if (iso.size() != 10 || std::sscanf(iso.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3 ||
        iso[4] != '-' || iso[7] != '-')
        return std::nullopt;
    return DayNumber(y, m, d);
}

int Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return DayNumber(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday).value_or(0);
}

int Weekday(int dayNumber) {
    // Adding 7 after the first remainder keeps days before 1970 in range: -4 gives -1, then 6, a
    // Sunday.
    return ((dayNumber + 3) % 7 + 7) % 7;  // 1970-01-01 was a Thursday
}

DailyChoice ChooseDaily(int dayNumber) {
    DailyChoice c;
    // Going through uint32_t keeps a negative day's sign out of the upper 32 bits.
    c.seed = Mix(kDailySeed ^ static_cast<std::uint64_t>(static_cast<std::uint32_t>(dayNumber)));
    c.level = 1 + static_cast<int>(Mix(c.seed) % kLevelCount);
    c.difficulty = kByWeekday[Weekday(dayNumber)];
    return c;
}

MadePuzzle MakeDailyPuzzle(const LevelPack& pack, const std::string& pictureDir, int dayNumber) {
    const DailyChoice choice = ChooseDaily(dayNumber);
    MadePuzzle out;
    out.difficulty = choice.difficulty;
    out.seed = choice.seed;
    // The level was chosen without looking at the pack, so this also guards the index below. A
    // shorter pack gets a refusal, not a different picture.
    if (choice.level > static_cast<int>(pack.levels.size())) {
        out.why = PictureRefusal::Unreadable;
        out.refusal = "The daily puzzle's picture is missing.";
        return out;
    }
    const LevelEntry& entry = pack.levels[static_cast<size_t>(choice.level - 1)];
    out.source = "level " + std::to_string(entry.level);
    std::string error;
    std::optional<engine::Image> finished =
        ComposeFinishedPicture(entry, pack.sheet, pictureDir, kDailyPictureWidth, &error);
    if (!finished) {
        out.why = PictureRefusal::Damaged;
        out.refusal = "The daily puzzle's picture cannot be made: " + error;
        return out;
    }
    generator::Pixels pixels;
    pixels.width = finished->width;
    pixels.height = finished->height;
    pixels.rgba = std::move(finished->rgba);
    generator::Options o;
    o.sheet = {pack.sheet.W, pack.sheet.H};
    o.pixelWidth = kDailyPictureWidth;
    generator::Generated g = generator::Generate(pixels, choice.difficulty, choice.seed, o);
    if (!g.level) {
        out.why = g.why == generator::Refusal::TooSmall ? PictureRefusal::TooSmall
                                                         : PictureRefusal::TooPlain;
        out.refusal = g.refusal;
        return out;
    }
    out.level = std::make_shared<const generator::Level>(std::move(*g.level));
    return out;
}

}  // namespace crease::content
