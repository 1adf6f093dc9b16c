// Every level can be won in tap mode, in both tap orders: tap one half, then
// the other, and let the sheet cut and fold itself until the level is won.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "rules/check_tap.h"
#include "save/data_player.h"
#include "sheet/slice169.h"
#include "support/level_fixture.h"
#include "support/case_name.h"

using crease::testing::FixtureOptions;
using crease::testing::LevelFixture;
using engine::Vector2;

namespace {

constexpr int kMaxFoldFrames = 60 * 5;

// Just beyond the answer line through `linePoint` (on the side of `beyond`),
// at its point nearest the sheet's centre: where that line's half shows.
Vector2 TapPoint(Vector2 linePoint, Vector2 u, Vector2 beyond) {
    const Vector2 along{-u.y, u.x};
    return linePoint - along * Vector2::Dot(linePoint, along) + beyond * 0.5f;
}

// A fold of case TH3 traces every automatic step with the small-part flag,
// and each step that passes its stop test once more; no other case does.
void ExpectTheCornerCase3Trace(bool th3, int level) {
    const std::vector<std::string> lines = engine::Log::Texts();
    size_t steps = 0;
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == "kdgkgds") {
            ++steps;
            ASSERT_LT(i + 1, lines.size());
            EXPECT_EQ(lines[i + 1], "True") << "level " << level;
        }
    if (th3) {
        EXPECT_GE(steps, 2u) << "level " << level;
        EXPECT_GE(engine::Log::Count("gdkjdjdg"), 1u) << "level " << level;
        EXPECT_LE(engine::Log::Count("gdkjdjdg"), steps) << "level " << level;
    } else {
        EXPECT_EQ(steps, 0u) << "level " << level;
        EXPECT_EQ(engine::Log::Count("gdkjdjdg"), 0u) << "level " << level;
    }
}

void PlayInTapMode(int level, bool half1First) {
    FixtureOptions o;
    o.screenWidth = 540;
    o.screenHeight = 960;
    o.level = level;
    o.mode = crease::Control_Type::Tap;
    LevelFixture f(o);
    const paper::Answer& a = f.answer().solution;
    const Vector2 u = (a.point2 - a.point1).normalized();
    const Vector2 half1 = TapPoint(a.point1, u, u * -1.0f), half2 = TapPoint(a.point2, u, u);
    f.Tap(half1First ? half1 : half2);
    f.Tap(half1First ? half2 : half1);
    crease::Slice169& s = f.sheet();
    ASSERT_TRUE(s.isSliced) << "level " << level << ": the taps did not cut the sheet";
    EXPECT_EQ(s.checkTap->first_Part,
              half1First ? crease::First_Part::part1 : crease::First_Part::part2);
    int frames = 0;
    while (!f.checker().isWin && frames < kMaxFoldFrames) {
        f.Step();
        ++frames;
    }
    ASSERT_TRUE(f.checker().isWin)
        << "level " << level << " was not won; the fold stopped at " << s.VectorMove.magnitude();
    ExpectTheCornerCase3Trace(s.casePos == crease::Slice169::eCasePos::TH3, level);
    f.Step(60 * 3 + 10);
    EXPECT_TRUE(save::DataPlayer::IsCompletedMap(level)) << "level " << level;
}

class EveryLevelInTapMode : public ::testing::TestWithParam<int> {};

TEST_P(EveryLevelInTapMode, IsWonTappingHalfOneFirst) {
    PlayInTapMode(GetParam(), true);
}
TEST_P(EveryLevelInTapMode, IsWonTappingHalfTwoFirst) {
    PlayInTapMode(GetParam(), false);
}

INSTANTIATE_TEST_SUITE_P(Pack, EveryLevelInTapMode, ::testing::Range(1, 61),
                         crease::testing::CaseName());

}  // namespace
