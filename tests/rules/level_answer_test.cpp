// What the sheet asks of the level's rules (sheet/level_answer.h), answered by
// the real level 1's answer check and tap-mode answer.
#include <gtest/gtest.h>

#include <optional>

#include "rules/check_tap.h"
#include "sheet/level_answer.h"
#include "sheet/slice169.h"
#include "support/answer_taps.h"
#include "support/level_fixture.h"

namespace crease::testing {
namespace {

using engine::Vector2;
using engine::Vector3;

// The casts matter because each accessor returns an interface pointer: converting the concrete
// object to that base first makes both sides the same pointer type and address. The last check
// covers the link back from the tap check to its sheet.
TEST(LevelAnswer, TheSheetFindsTheRulesOfItsLevel) {
    LevelFixture f;
    Slice169& s = f.sheet();
    EXPECT_EQ(s.levelAnswer(), static_cast<LevelAnswer*>(&f.checker()));
    EXPECT_EQ(s.tapAnswer(), static_cast<TapAnswer*>(s.checkTap.get()));
    EXPECT_EQ(s.checkTap->slice169.get(), &s);
}

TEST(LevelAnswer, LinesAreTheAnswersAsTheyStandNow) {
    LevelFixture f;
    const LevelAnswer& check = f.checker();
    ImageProperties& a = f.answer();
    std::optional<paper::AnswerLines> lines = check.Lines();
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->point1, a.solution.point1);
    EXPECT_EQ(lines->point2, a.solution.point2);
    EXPECT_EQ(lines->angle, a.angle);
    EXPECT_EQ(lines->line1Start, (Vector3{9, -2, -1}));
    EXPECT_EQ(lines->line1End, (Vector3{-9, -2, -1}));
    EXPECT_EQ(lines->line2Start, (Vector3{9, 2, -1}));
    // Three ends are fixed coordinates of level 1, but this one comes from the answer's own
    // matched point.
    EXPECT_EQ(lines->line2End, a.p2MatchedOfPoint2);
    // The carried point moves with the fold: the sheet reads it live.
    a.solution.point1 = {1, 1};
    EXPECT_EQ(check.Lines()->point1, (Vector2{1, 1}));
    // With no answer attached, Lines gives an empty optional and Half gives null, so callers must
    // test both before use.
    f.checker().answer = nullptr;
    EXPECT_FALSE(check.Lines());
    EXPECT_EQ(check.Half(1), nullptr);
}

TEST(LevelAnswer, AMeasuredCutIsKeptByTheCheckAndTheWinIsItsOwn) {
    LevelFixture f;
    LevelAnswer& check = f.checker();
    paper::Snap snap;
    // The two distances differ so that swapped fields would fail, and both are exact in binary, so
    // plain equality is enough.
    snap.distance1 = 0.25f;
    snap.distance2 = 4.0f;
    check.CutMeasured(snap);
    EXPECT_EQ(f.answer().solution.disP1toLine, 0.25f);
    EXPECT_EQ(f.answer().solution.disP2toLine, 4.0f);
    // Storing a measurement does not win the level; the sheet's LevelWon turns true only after Win
    // is called on the check.
    EXPECT_FALSE(check.Won());
    EXPECT_FALSE(f.sheet().LevelWon());
    f.checker().Win();
    EXPECT_TRUE(check.Won());
    EXPECT_TRUE(f.sheet().LevelWon());
}

TEST(LevelAnswer, HalvesAreTheAnswersHalfPictures) {
    LevelFixture f;
    const LevelAnswer& check = f.checker();
    EXPECT_EQ(check.Half(1), f.answer().spriteHalfPoint1.get());
    EXPECT_EQ(check.Half(2), f.answer().spriteHalfPoint2.get());
    // Two null pictures would satisfy the checks above, but not this one.
    EXPECT_NE(check.Half(1), check.Half(2));
}

FixtureOptions TapMode() {
    FixtureOptions o;
    o.mode = Control_Type::Tap;
    return o;
}

TEST(TapAnswer, ATapFindsTheHalfUnderItOrNone) {
    LevelFixture f(TapMode());
    const Answer a = AnswerOf(f);
    const TapAnswer& taps = *f.sheet().checkTap;
    const engine::Camera& cam = *f.world.mainCamera();
    // HalfAt works in screen space, so the sheet point is projected first; 0 means neither half
    // was hit.
    auto at = [&](Vector2 p) {
        const Vector2 screen = f.ToScreen(p);
        return taps.HalfAt(cam, {screen.x, screen.y, 0});
    };
    EXPECT_EQ(at(OnHalf1(a)), 1);
    EXPECT_EQ(at(OnHalf2(a)), 2);
    EXPECT_EQ(at(BetweenTheLines(a)), 0);
}

TEST(TapAnswer, TapsCountUntilBothHalvesAndAMissStartsOver) {
    LevelFixture f(TapMode());
    Slice169& s = f.sheet();
    TapAnswer& taps = *s.checkTap;
    taps.Tapped(2);
    EXPECT_TRUE(taps.Taps().hitPart2);
    // A miss drops the half already found, so half 2 has to be tapped again: hence two Hit2
    // entries but one Hit1.
    taps.Tapped(0);
    EXPECT_FALSE(taps.Taps().hitPart2);
    EXPECT_EQ(engine::Log::Count("Miss"), 1u);
    taps.Tapped(2);
    EXPECT_FALSE(s.isSliceTap);
    taps.Tapped(1);
    EXPECT_TRUE(s.isSliceTap);
    // The order is that of the round after the miss: 2, then 1.
    EXPECT_TRUE(taps.Taps().part2First);
    EXPECT_EQ(s.checkTap->first_Part, First_Part::part2);
    EXPECT_EQ(engine::Log::Count("Hit2"), 2u);
    EXPECT_EQ(engine::Log::Count("Hit1"), 1u);
    // Finding both halves sets isSliceTap but does not count as a cut; MarkCutMade is what sets
    // isWin.
    EXPECT_FALSE(taps.CutMade());
    taps.MarkCutMade();
    EXPECT_TRUE(s.checkTap->isWin);
}

}  // namespace
}  // namespace crease::testing
