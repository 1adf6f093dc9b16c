// The drag measurement across touches, the direction test, the part choice
// and the release rule.
#include <gtest/gtest.h>

#include <vector>

#include "engine/services.h"
#include "fold/sheet_rig.h"
#include "save/data_player.h"

namespace crease::testing {
namespace {

using C = Slice169::eCasePos;

// Holds one sheet with a corner cut already made, so each test starts from an unfolded TH1 sheet
// with no part chosen. The tests drag from the small part's centroid along the unit fold
// direction, so a drag of dir * 3 asks for a fold of 3.
class Th1Drag : public ::testing::Test {
  protected:
    void SetUp() override {
        rig.CutBetween({-3, -12, 0}, {-9, -4, 0});
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on another cut
        // case.
        ASSERT_EQ(s.casePos, C::TH1);
        start = Centroid(s.smallPartVertices);
        dir = AcrossCut(s, true);
    }
    SheetRig rig;
    // Must stay declared after rig: members initialise in declaration order and this reference
    // binds to the sheet that rig owns.
    Slice169& s = *rig.sheet;
    Vector3 start, dir;
};

TEST_F(Th1Drag, AFoldShorterThanOneIsUndoneOnReleaseAndThePartChoiceCleared) {
    rig.PressAndDrag(start, dir * 0.8f, 4);
    ASSERT_NE(s.vertices, s.verticesOriginal);
    EXPECT_TRUE(s.isMoving);
    rig.Release();
    EXPECT_EQ(s.vertices, s.verticesOriginal);
    // Undoing has to restore the picture coordinates along with the positions. Only the eight
    // front vertices are checked here.
    for (size_t k = 0; k < 8; ++k) EXPECT_EQ(s.uvs[k], paper::UvOf(s, s.verticesOriginal[k])) << k;
    EXPECT_FALSE(s.isChoosePart);
    EXPECT_FALSE(s.isMovePoint);
    EXPECT_FALSE(s.isUpdateOldDiff);
    EXPECT_FALSE(s.isMoving);
    // The next press chooses a part anew: here the big one.
    const Vector3 big = Centroid(s.bigPartVerteces);
    // If the old choice had survived the release, this press would count as outside the small part
    // and isChooseSmallPart would stay true.
    rig.Press(big);
    EXPECT_TRUE(s.isChoosePart);
    EXPECT_FALSE(s.isChooseSmallPart);
}

TEST_F(Th1Drag, ALongerFoldStaysAndTheNextTouchContinuesFromTheSameOffset) {
    rig.PressAndDrag(start, dir * 3.0f, 6);
    rig.Release();
    ASSERT_TRUE(s.isChoosePart);
    const std::vector<Vector3> atRelease = s.vertices;
    const Vector3 dAtRelease = s.diffP;

    // A new touch inside the moved part, somewhere else on the screen.
    const Vector3 movedPart = (rig.V(0) + rig.V(4) + rig.V(5)) / 3.0f;
    // The cut runs (-6, 8), so dir is about (0.8, 0.6) and this shift adds 0.5 * 0.8 - 0.3 * 0.6 =
    // 0.22 along the fold. The checks after the press show that the shift does not leak into the
    // offset.
    const Vector3 press = movedPart + Vector3{0.5f, -0.3f, 0};
    rig.Press(press);
    EXPECT_TRUE(s.canMove);
    for (size_t k = 0; k < 16; ++k) EXPECT_VEC_NEAR(s.vertices[k], atRelease[k], 1e-4);
    EXPECT_VEC_NEAR(s.diffP, dAtRelease, 1e-4);
    rig.DragTo(press + dir * 1.0f);
    EXPECT_NEAR(s.diffP.magnitude(), 4.0f, 1e-3);  // 3 + 1, not 1
    EXPECT_VEC_NEAR(rig.V(0), rig.O(0) + dir * 4.0f, 1e-3);
}

TEST_F(Th1Drag, PullingBackPastTheStartRestartsTheMeasurementAtTheTurningPoint) {
    rig.Press(start);
    for (float l : {0.5f, 1.0f, 1.5f, 2.0f}) rig.DragTo(start + dir * l);
    EXPECT_NEAR(s.diffP.magnitude(), 2.0f, 1e-3);
    for (float l : {1.5f, 1.0f, 0.5f, 0.0f}) rig.DragTo(start + dir * l);
    EXPECT_NEAR(s.diffP.magnitude(), 0.0f, 1e-3);  // the fold followed back to zero
    // Zero is only reached within a tolerance, so the refused steps are compared with this
    // snapshot and not with verticesOriginal.
    const std::vector<Vector3> atZero = s.vertices;
    for (float l : {-0.5f, -1.0f}) {
        rig.DragTo(start + dir * l);
        EXPECT_EQ(s.vertices, atZero);  // refused: the last accepted shape stays
        EXPECT_VEC_NEAR(s.startPos, start + dir * l, 1e-3);
    }
    // Forwards again: the fold grows from the turning point, 1 behind the start.
    rig.DragTo(start);
    // startPos was last moved to start - dir, so returning to start measures 0 - (-1) = 1.
    EXPECT_NEAR(s.diffP.magnitude(), 1.0f, 1e-3);
    EXPECT_VEC_NEAR(rig.V(0), rig.O(0) + dir * 1.0f, 1e-3);
}

TEST_F(Th1Drag, APressOutsideTheChosenPartDoesNotMoveIt) {
    rig.PressAndDrag(start, dir * 3.0f, 6);
    rig.Release();
    const std::vector<Vector3> folded = s.vertices;
    const Vector2 move = s.VectorMove;
    const Vector3 elsewhere{6, 8, 0};  // in the big part
    // This direction would fold the big part, so only the earlier choice of the small part keeps
    // the sheet still.
    rig.PressAndDrag(elsewhere, dir * -2.0f, 4);
    EXPECT_FALSE(s.canMove);
    // isMoving is set while the touch is held, even when canMove refuses the fold.
    EXPECT_TRUE(s.isMoving);
    EXPECT_EQ(s.vertices, folded);
    EXPECT_EQ(s.VectorMove, move);
    rig.Release();
    EXPECT_TRUE(s.isChoosePart);
    EXPECT_EQ(s.vertices, folded);
}

TEST_F(Th1Drag, APressOnNeitherPartShowsTheCutLineAgain) {
    // The sheet spans -9 to 9 in x, so this press hits neither part.
    rig.Press({20, 0, 0});  // off the sheet
    EXPECT_FALSE(s.isChoosePart);
    EXPECT_TRUE(s.lineSlicer->activeSelf());
    EXPECT_FALSE(s.EdgeOfSelected->enabled);
    rig.Release();
    rig.Press(start);
    EXPECT_TRUE(s.isChoosePart);
    EXPECT_TRUE(s.EdgeOfSelected->enabled);
    EXPECT_FALSE(s.lineSlicer->activeSelf());
    EXPECT_FALSE(s.p1->activeSelf());
    EXPECT_FALSE(s.p2->activeSelf());
}

TEST_F(Th1Drag, TheTutorialFoldsOnlyTheSmallPart) {
    s.isTutorial = true;
    const Vector3 big = Centroid(s.bigPartVerteces);
    // Backwards along dir is the valid way for the big part, so the refusal comes from the
    // tutorial flag and not from the direction test.
    rig.PressAndDrag(big, dir * -3.0f, 4);
    EXPECT_TRUE(s.isChoosePart);
    EXPECT_TRUE(s.isChooseSmallPart);
    EXPECT_FALSE(s.canMove);  // that touch began outside the small part
    EXPECT_EQ(s.vertices, s.verticesOriginal);
    rig.Release();
    rig.PressAndDrag(start, dir * 2.0f, 4);
    EXPECT_TRUE(s.canMove);
    EXPECT_VEC_NEAR(rig.V(0), rig.O(0) + dir * 2.0f, 1e-3);
}

TEST(ControllerSetting, HidingTheCutLineWhileDraggingIsOnUnlessStoredOff) {
    engine::MemoryKeyValueStore store;
    engine::SetPlayerPrefs(&store);
    // The store is still empty here, which covers the default.
    EXPECT_TRUE(save::DataPlayer::IsControllerPoint());
    store.SetInt("IsControllerPoint", 0);
    EXPECT_FALSE(save::DataPlayer::IsControllerPoint());
    store.SetInt("IsControllerPoint", 1);
    EXPECT_TRUE(save::DataPlayer::IsControllerPoint());
    // The store is a local, so the global pointer must be cleared before it goes out of scope.
    engine::SetPlayerPrefs(nullptr);
}

}  // namespace
}  // namespace crease::testing
