// The answer checker on the real level 1 (answer lines y = -2 and y = 2).
#include <gtest/gtest.h>

#include <cmath>

#include "save/data_player.h"
#include "screens/in_game_ui.h"
#include "screens/level_complete.h"
#include "sheet/slice169.h"
#include "support/level_fixture.h"

using crease::WinCheckSliceMode;
using crease::testing::LevelFixture;
using engine::Vector2;
using engine::Vector3;

namespace {

// Pretends a cut along answer line `line` and a part moved by `move`.
void ChooseAndMove(LevelFixture& f, int line, Vector2 move, bool held = false) {
    crease::Slice169& s = f.sheet();
    const crease::ImageProperties& a = f.answer();
    // The cut takes its ends from the answer line itself, so it lies exactly on that line and only
    // `move` decides how near the two answer points come.
    s.point1 = line == 1 ? a.p1MatchedOfPoint1 : a.p1MatchedOfPoint2;
    s.point2 = line == 1 ? a.p2MatchedOfPoint1 : a.p2MatchedOfPoint2;
    // The answer line ends lie at z = -1, in front of the sheet; the pretended cut is put back at
    // z = 0.
    s.point1.z = s.point2.z = 0;
    s.isChoosePart = true;
    // While this is true the checker follows the move but grants no win; clearing it stands for
    // the release.
    s.isMoving = held;
    s.VectorMove = move;
}

TEST(AnswerCheck, AnswerLinesRunAcrossTheSheetInFrontOfIt) {
    LevelFixture f;
    const crease::ImageProperties& a = f.answer();
    EXPECT_EQ(a.p1MatchedOfPoint1, (Vector3{9, -2, -1}));
    EXPECT_EQ(a.p2MatchedOfPoint1, (Vector3{-9, -2, -1}));
    EXPECT_EQ(a.p1MatchedOfPoint2, (Vector3{9, 2, -1}));
    const WinCheckSliceMode& c = f.checker();
    EXPECT_FALSE(c.hintP1->enabled);
    EXPECT_EQ(c.hintP1->positions.size(), 2u);
    // The hint colour depends on the picture: blue on a bright map, yellow on a dark one.
    const engine::Color expected =
        a.isBrightMap ? engine::Color{0, 0, 1, 1} : engine::Color{1, 235 / 255.f, 4 / 255.f, 1};
    EXPECT_EQ(c.hintP2->startColor, expected);
}

TEST(AnswerCheck, DistanceToALineAndTheZeroLengthCut) {
    EXPECT_FLOAT_EQ(WinCheckSliceMode::DistancePointAndLine({0, 3}, {-1, 0, 0}, {1, 0, 0}), 3);
    // With both ends equal the line has no direction, and the distance is NaN. Comparisons such as
    // `<=` with NaN are false, so such a distance cannot pass a limit.
    EXPECT_TRUE(std::isnan(WinCheckSliceMode::DistancePointAndLine({0, 3}, {1, 1, 0}, {1, 1, 0})));
}

TEST(AnswerCheck, BringingPointOneOntoPointTwoWinsAfterTheRelease) {
    LevelFixture f;
    // The answer lines lie 4 apart, so this move takes point 1 from y = -2 exactly onto point 2 at
    // y = 2.
    ChooseAndMove(f, 1, {0, 4}, /*held=*/true);
    f.Step(3);
    EXPECT_FALSE(f.checker().isWin);  // still held
    // The solution point already follows the part while it is held; only the win waits for the
    // release.
    EXPECT_NEAR(f.answer().solution.point1.y, 2, 1e-5);
    f.sheet().isMoving = false;
    f.Step();
    EXPECT_TRUE(f.checker().isWin);
    EXPECT_EQ(engine::Log::Count("Win"), 1u);
}

TEST(AnswerCheck, BothLimitsAreInclusive) {
    LevelFixture f;
    ChooseAndMove(f, 1, {0, 3});  // point 1 ends exactly 1.0 from point 2
    f.Step();
    EXPECT_TRUE(f.checker().isWin);
}

TEST(AnswerCheck, JustBeyondTheLimitDoesNotWin) {
    LevelFixture f;
    // Point 1 ends at -2 + 2.99 = 0.99, which is 1.01 from point 2 and so just over the limit of
    // 1.0.
    ChooseAndMove(f, 1, {0, 2.99f});
    f.Step(2);
    EXPECT_FALSE(f.checker().isWin);
}

TEST(AnswerCheck, TheOtherAnswerLineMovesPointTwo) {
    LevelFixture f;
    // Point 2 goes from y = 2 down to y = -2, where point 1 has stayed.
    ChooseAndMove(f, 2, {0, -4});
    f.Step();
    EXPECT_TRUE(f.checker().isWin);
    EXPECT_NEAR(f.answer().solution.point2.y, -2, 1e-5);
    EXPECT_NEAR(f.answer().solution.point1.y, -2, 1e-5);
}

TEST(AnswerCheck, ACutOfZeroLengthCannotWin) {
    LevelFixture f;
    ChooseAndMove(f, 1, {0, 4});
    // The move alone would win, as in the tests above; only the missing length of the cut prevents
    // it.
    f.sheet().point2 = f.sheet().point1;
    f.Step(3);
    EXPECT_FALSE(f.checker().isWin);
}

TEST(AnswerCheck, TheWinEffectCompletesTheLevelAboutThreeSecondsLaterOnce) {
    LevelFixture f;
    ChooseAndMove(f, 1, {0, 4});
    f.Step();
    ASSERT_TRUE(f.checker().isWin);
    engine::GameObject* h1 = f.answer().spriteHalfPoint1.get();
    engine::GameObject* h2 = f.answer().spriteHalfPoint2.get();
    // The moved half jumped onto the moved part.
    EXPECT_NEAR(h1->transform().localPosition.y, 0, 1e-4);
    f.Step(60);  // one second: both halves faded in from black
    EXPECT_NEAR(h1->GetComponent<engine::SpriteRenderer>()->color.r, 1, 0.02);
    EXPECT_NEAR(h2->GetComponent<engine::SpriteRenderer>()->color.a, 1, 0.02);
    // The win is stored at once; the completion screen comes after the effect.
    EXPECT_TRUE(save::DataPlayer::IsCompletedMap(1));
    EXPECT_EQ(save::DataPlayer::CompletedMapCount(), 1);
    const crease::LevelComplete* complete = f.game->InGameUI->LevelComplete.get();
    ASSERT_NE(complete, nullptr);
    EXPECT_FALSE(complete->Panel->activeInHierarchy());
    // With the step that won and the 60 since, this makes 1 + 60 + 117 = 178 frames, just short of
    // three seconds; the six steps below pass that mark.
    f.Step(60 * 2 - 3);
    EXPECT_FALSE(complete->Panel->activeInHierarchy());
    f.Step(6);
    EXPECT_TRUE(complete->Panel->activeInHierarchy());
    EXPECT_EQ(save::DataPlayer::CompletedMapCount(), 1);
    // A second match after the win changes nothing.
    f.checker().CheckAnswers();
    // Four seconds is longer than the whole effect, so a second run of it would show up in the
    // counts below.
    f.Step(60 * 4);
    EXPECT_EQ(engine::Log::Count("Win"), 1u);
    EXPECT_EQ(save::DataPlayer::CompletedMapCount(), 1);
}

TEST(AnswerCheck, EqualDistancesMovePointOne) {
    LevelFixture f;
    crease::Slice169& s = f.sheet();
    s.point1 = {-9, 0, 0};  // the middle line: both answer points 2 away
    s.point2 = {9, 0, 0};
    s.isChoosePart = true;
    // The tie goes to point 1, which moves from -2 to -1, while point 2 keeps its y = 2.
    s.VectorMove = {0, 1};
    f.Step();
    EXPECT_NEAR(f.answer().solution.point1.y, -1, 1e-5);
    EXPECT_NEAR(f.answer().solution.point2.y, 2, 1e-5);
}

TEST(AnswerCheck, HintsShowBothLinesOrOne) {
    LevelFixture f;
    f.checker().ShowHint(crease::Hint_Type::p2);
    EXPECT_FALSE(f.checker().hintP1->enabled);
    EXPECT_TRUE(f.checker().hintP2->enabled);
    f.game->ShowHint();
    EXPECT_TRUE(f.checker().hintP1->enabled);
}

TEST(AnswerCheck, AngleCheckOf180BecomesZeroOnTheFirstChoice) {
    LevelFixture f;
    // A line at 180 degrees runs the same way as one at 0, so the two values stand for one angle.
    f.checker().angleCheck = 180;
    ChooseAndMove(f, 1, {0, 0});
    f.Step();
    EXPECT_EQ(f.checker().angleCheck, 0);
}

}  // namespace
