// Tap mode: the small part folds itself 0.2 further on every frame.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/log.h"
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

TEST(AutoFold, EachFrameFoldsTheSmallPartFurtherUntilTheLevelIsWon) {
    SheetRig rig;
    Slice169& s = *rig.sheet;
    rig.CutBetween({-3, -12, 0}, {-9, -4, 0});
    ASSERT_EQ(s.casePos, C::TH1);
    const Vector3 u = AcrossCut(s, true);
    PointBarAlong(s, u);
    rig.Idle();                        // a frame without the cut's release
    s.StartRoutine(s.EffectMove(20));  // its first step runs at once
    EXPECT_NEAR(s.diffP.magnitude(), 0.2f, 1e-4);
    for (int i = 0; i < 9; ++i) rig.Idle();
    // One step at the start and nine idle frames make ten steps, so the fold is 2.0 long.
    const int n = 10;
    const float along = 0.2f * n;
    EXPECT_NEAR(s.magDiffP, along, 1e-4);
    EXPECT_TRUE(s.isChoosePart && s.isChooseSmallPart);
    for (int k : {0, 4, 5}) EXPECT_VEC_NEAR(rig.V(k), rig.O(k) + u * along, 1e-3);
    // The crease lies halfway between a point and its mirror image, so its ends are 1.0 from the
    // cut while the folded corners have moved the full 2.0.
    for (int k : {6, 7}) EXPECT_NEAR(FromCutAlongU(s, rig.V(k)), along / 2, 1e-3);
    EXPECT_NEAR(s.VectorMove.x, u.x * along, 1e-3);
    EXPECT_NEAR(s.VectorMove.y, u.y * along, 1e-3);

    s.winCheckSliceMode->isWin = true;
    // Copies taken before the idle frames, to show that a won level holds both the offset and the
    // shape still while the routine has steps left.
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
    // The reverse of the direction that folds the small part over the sheet, so all the steps are
    // refused and the offset stays zero.
    PointBarAlong(s, AcrossCut(s, true) * -1.0f);
    s.StartRoutine(s.EffectMove(5));
    for (int i = 0; i < 5; ++i) rig.Idle();
    EXPECT_EQ(s.vertices, s.verticesOriginal);
    EXPECT_EQ(s.VectorMove, (Vector2{0, 0}));
}

TEST(AutoFold, TheTopRightCornerCaseLogsItsSteps) {
    SheetRig rig;
    Slice169& s = *rig.sheet;
    rig.CutBetween({3, 12, 0}, {9, 4, 0});
    ASSERT_EQ(s.casePos, C::TH3);
    PointBarAlong(s, AcrossCut(s, true));
    // Drops the lines logged by the cut and the setup, so the counts below belong to `Move` alone.
    engine::Log::Clear();
    s.Move(0.6f);
    EXPECT_EQ(engine::Log::Count("kdgkgds"), 1u);
    EXPECT_EQ(engine::Log::Count("True"), 1u);
    EXPECT_EQ(engine::Log::Count("gdkjdjdg"), 1u);
    s.Move(100.0f);  // stopped: the corner would leave the sheet
    EXPECT_EQ(engine::Log::Count("kdgkgds"), 2u);
    // The first line is logged on each call, but this one only when the step is carried out, so
    // the refused move leaves its count at 1.
    EXPECT_EQ(engine::Log::Count("gdkjdjdg"), 1u);
}

}  // namespace
}  // namespace crease::testing
