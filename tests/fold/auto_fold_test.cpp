// Tap mode: the small part folds itself 0.2 further on every frame.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/log.h"
#include "paper/drag.h"
#include "fold/sheet_rig.h"
#include "rules/win_check_slice_mode.h"

namespace crease::testing {
namespace {

using C = Slice169::eCasePos;

// Turns the cut bar so that its up vector is `dir`.
void PointBarAlong(Slice169& s, Vector3 dir) {
    // A failed `ASSERT` here leaves only this helper; the calling test carries on.
    engine::GameObject* bar = s.lineSlicerBar();
    ASSERT_NE(bar, nullptr);
    // Turning the up vector (0, 1) by an angle t gives (-sin t, cos t), hence the negated x as the
    // first argument. For `dir` (1, 0) this gives -90 degrees.
    const float degrees = std::atan2(-dir.x, dir.y) * engine::kRad2Deg;
    bar->transform().localEulerAngles = {0, 0, degrees};
}

// The cut bar's up vector.
Vector3 BarUp(const Slice169& s) {
    const engine::GameObject* bar = s.lineSlicerBar();
    return bar ? bar->transform().up() : Vector3{};
}

TEST(AutoFold, EachFrameFoldsTheSmallPartFurtherUntilTheLevelIsWon) {
    SheetRig rig;
    Slice169& s = *rig.sheet;
    rig.CutBetween({-3, -12, 0}, {-9, -4, 0});
    ASSERT_EQ(s.casePos, C::TH1);
    const Vector3 u = AcrossCut(s, true);
    EXPECT_VEC_NEAR(BarUp(s), u, 1e-5);  // the bar shows the way the fold runs
    rig.Idle();                        // a frame without the cut's release
    s.StartRoutine(s.EffectMove(20));  // its first step runs at once
    EXPECT_NEAR(s.diffP.magnitude(), 0.2f, 1e-4);
    for (int i = 0; i < 9; ++i) rig.Idle();
    const int n = 10;
    const float along = 0.2f * n;
    EXPECT_NEAR(s.magDiffP, along, 1e-4);
    EXPECT_TRUE(s.isChoosePart && s.isChooseSmallPart);
    for (int k : {0, 4, 5}) EXPECT_VEC_NEAR(rig.V(k), rig.O(k) + u * along, 1e-3);
    for (int k : {6, 7}) EXPECT_NEAR(FromCutAlongU(s, rig.V(k)), along / 2, 1e-3);
    EXPECT_NEAR(s.VectorMove.x, u.x * along, 1e-3);
    EXPECT_NEAR(s.VectorMove.y, u.y * along, 1e-3);

    s.winCheckSliceMode->isWin = true;
    const Vector2 move = s.VectorMove;
    const auto shape = s.vertices;
    rig.Idle();
    rig.Idle();
    EXPECT_EQ(s.VectorMove, move);
    EXPECT_EQ(s.vertices, shape);
}

TEST(AutoFold, AFoldDirectionThatPointsOutOfTheSheetMovesNothing) {
    SheetRig rig;
    Slice169& s = *rig.sheet;
    rig.CutBetween({-3, -12, 0}, {-9, -4, 0});
    s.moveDirection = AcrossCut(s, true) * -1.0f;
    for (int i = 1; i <= 5; ++i) paper::AutoFold(s, 0.2f * static_cast<float>(i), false);
    EXPECT_EQ(s.vertices, s.verticesOriginal);
    EXPECT_EQ(s.VectorMove, (Vector2{0, 0}));
}

// The fold direction is the cut's (paper::FoldDirection): a bar turned the
// other way is only drawn so, the sheet folds as before.
TEST(AutoFold, TheCutBarShowsTheFoldDirectionAndDoesNotSteerIt) {
    SheetRig rig;
    Slice169& s = *rig.sheet;
    rig.CutBetween({-3, -12, 0}, {-9, -4, 0});
    const Vector3 u = AcrossCut(s, true);
    PointBarAlong(s, u * -1.0f);
    s.StartRoutine(s.EffectMove(5));
    for (int i = 0; i < 4; ++i) rig.Idle();
    EXPECT_VEC_NEAR(s.moveDirection, u, 1e-5);
    EXPECT_NEAR(s.magDiffP, 1.0f, 1e-4);
    EXPECT_GT(Vector2::Dot(s.VectorMove, Vector2{u.x, u.y}), 0.99f);
}

TEST(AutoFold, TheTopRightCornerCaseLogsItsSteps) {
    SheetRig rig;
    Slice169& s = *rig.sheet;
    rig.CutBetween({3, 12, 0}, {9, 4, 0});
    ASSERT_EQ(s.casePos, C::TH3);
    engine::Log::Clear();
    s.Move(0.6f);
    EXPECT_EQ(engine::Log::Count("kdgkgds"), 1u);
    EXPECT_EQ(engine::Log::Count("True"), 1u);
    EXPECT_EQ(engine::Log::Count("gdkjdjdg"), 1u);
    s.Move(100.0f);  // stopped: the corner would leave the sheet
    EXPECT_EQ(engine::Log::Count("kdgkgds"), 2u);
    EXPECT_EQ(engine::Log::Count("gdkjdjdg"), 1u);
}

}  // namespace
}  // namespace crease::testing
