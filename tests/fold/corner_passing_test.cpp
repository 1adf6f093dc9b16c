// Crease ends that reach a sheet corner carry on along the next edge.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "fold/sheet_rig.h"

namespace crease::testing {
namespace {

using C = Slice169::eCasePos;
constexpr float W = 9, H = 12;

const std::vector<int> kTH1Normal = {6, 7, 1, 6, 1, 2, 2, 1, 3, 10, 11, 8, 8, 11, 9, 0, 5, 4};
const std::vector<int> kTH1Over1 = {2, 7, 1, 2, 1, 3, 14, 11, 10, 10, 11, 9, 10, 9, 8, 0, 5, 4};
const std::vector<int> kTH1Over3 = {2, 1, 3, 10, 9, 8, 14, 9, 10, 14, 11, 9, 14, 13, 11, 0, 5, 4};
const std::vector<int> kTH5Over1 = {2, 6, 3, 9, 8, 10, 9, 10, 11, 11, 10, 15, 4, 0, 5, 5, 0, 1};
const std::vector<int> kTH5Small = {6, 7, 2, 2, 7, 3, 10, 11, 9, 10, 9, 8, 0, 1, 4, 4, 1, 5};

float SlideX(const Slice169& s) {
    return s.magDiffP / (2 * s.moveDirection.x);
}
float SlideY(const Slice169& s) {
    return s.magDiffP / (2 * s.moveDirection.y);
}

// A TH1 cut whose bottom end reaches peak2 long before the left end reaches
// peak1 and before peak0 + D leaves the sheet.
class Th1PastPeak2 : public ::testing::Test {
  protected:
    void SetUp() override {
        rig.CutBetween({1, -12, 0}, {-9, -6, 0});
        ASSERT_EQ(s.casePos, C::TH1);
        start = Centroid(s.smallPartVertices);
        dir = AcrossCut(s, true);
        rig.Press(start);
    }
    void DragBy(float l) {
        length = l;
        rig.DragTo(start + dir * l);
    }
    // Drags on in small steps until the bottom crease end lies past the right edge.
    void DragUntilCapped() {
        for (int i = 1; i < 400; ++i) {
            DragBy(0.25f * static_cast<float>(i));
            if (rig.V(6).x > W) return;
        }
        FAIL() << "the crease end never reached peak2";
    }

    SheetRig rig;
    Slice169& s = *rig.sheet;
    Vector3 start, dir;
    float length = 0;
};

TEST_F(Th1PastPeak2, TheEndIsCappedJustPastTheCornerThenTheCornerClimbsTheRightEdge) {
    DragUntilCapped();
    // The step that would carry V6 past W holds it 0.1 past the corner and
    // already draws the list of the passed corner.
    EXPECT_GT(rig.O(6).x + SlideX(s), W);
    EXPECT_FLOAT_EQ(rig.V(6).x, W + 0.1f);
    EXPECT_EQ(rig.V(6).y, -H);
    EXPECT_FALSE(s.isYOver1);
    EXPECT_EQ(s.triagles, kTH1Over1);
    EXPECT_EQ(rig.V(2), s.peak2);

    DragBy(length + 0.25f);
    EXPECT_TRUE(s.isYOver1);
    // V2 is carried up the right edge to where the crease crosses it ...
    EXPECT_VEC_NEAR(rig.V(2), s.peak2 + Vector3(0, SlideY(s) - s.Moved1, 0), 1e-4);
    EXPECT_EQ(rig.V(2).x, W);
    EXPECT_GT(rig.V(2).y, -H);
    EXPECT_NEAR(FromCutAlongU(s, rig.V(2)), s.magDiffP / 2, 1e-3);
    // ... and V6 is the mirror image of peak2: the tip of the folded strip.
    EXPECT_VEC_NEAR(rig.V(6), AcrossCrease(s, s.peak2), 1e-3);
    EXPECT_EQ(s.triagles, kTH1Over1);
    EXPECT_EQ(rig.V(14), rig.V(2));  // the back copy of the corner
    EXPECT_EQ(s.uvs[2], s.VerToUv(rig.V(2)));
    // The other end still slides on the left edge.
    EXPECT_FALSE(s.isYOver2);
    EXPECT_EQ(rig.V(7).x, -W);
}

TEST_F(Th1PastPeak2, DraggingBackLeavesCornerModeOneStepLate) {
    DragUntilCapped();
    for (int i = 0; i < 6; ++i) DragBy(length + 0.25f);
    ASSERT_TRUE(s.isYOver1);
    const float T = s.MovedDiffP1;
    // Back until the fold is shorter than the threshold.
    while (s.magDiffP >= T) DragBy(length - 0.25f);
    // The first step below it still runs corner mode, clamped onto the bottom line ...
    EXPECT_TRUE(s.isYOver1);
    EXPECT_EQ(rig.V(2).y, -H);
    EXPECT_EQ(rig.V(2).x, W);
    EXPECT_EQ(rig.V(6).y, -H);
    EXPECT_LT(rig.V(6).x, W);
    EXPECT_EQ(s.triagles, kTH1Normal);
    // ... the next one puts the corner back and slides V6 along the bottom again.
    DragBy(length - 0.25f);
    EXPECT_FALSE(s.isYOver1);
    EXPECT_VEC_NEAR(rig.V(2), Vector3(W - 0.001f, -H, 0), 1e-6);
    EXPECT_EQ(rig.V(6).y, -H);
    EXPECT_NEAR(rig.V(6).x, rig.O(6).x + SlideX(s), 1e-4);
    EXPECT_EQ(s.triagles, kTH1Normal);
}

TEST(CornerPassing, Th1BothEndsPastTheirCornersLeaveOneTriangleOfTheBigPart) {
    SheetRig rig;
    Slice169& s = *rig.sheet;
    rig.CutBetween({1, -12, 0}, {-9, -2, 0});
    ASSERT_EQ(s.casePos, C::TH1);
    const Vector3 start = Centroid(s.smallPartVertices);
    rig.PressAndDrag(start, AcrossCut(s, true) * 22.0f, 44);
    EXPECT_TRUE(s.isYOver1);
    EXPECT_TRUE(s.isYOver2);
    EXPECT_EQ(s.triagles, kTH1Over3);
    // The corners travel along their next edges, on the crease.
    EXPECT_EQ(rig.V(2).x, W);
    EXPECT_EQ(rig.V(1).y, H);
    EXPECT_NEAR(FromCutAlongU(s, rig.V(2)), s.magDiffP / 2, 1e-3);
    EXPECT_NEAR(FromCutAlongU(s, rig.V(1)), s.magDiffP / 2, 1e-3);
    EXPECT_VEC_NEAR(rig.V(6), AcrossCrease(s, s.peak2), 1e-3);
    EXPECT_VEC_NEAR(rig.V(7), AcrossCrease(s, s.peak1), 1e-3);
}

TEST(CornerPassing, Th1SmallFoldStopsWhenItsCornerWouldLeaveTheSheetAndResumes) {
    SheetRig rig;
    Slice169& s = *rig.sheet;
    rig.CutBetween({-3, -12, 0}, {-9, -4, 0});
    const Vector3 start = Centroid(s.smallPartVertices);
    const Vector3 dir = AcrossCut(s, true);
    rig.Press(start);
    std::vector<Vector3> last;
    float l = 0;
    bool stopped = false;
    for (int i = 1; i < 200 && !stopped; ++i) {
        last = s.vertices;
        l = 0.5f * static_cast<float>(i);
        rig.DragTo(start + dir * l);
        const Vector3 corner = s.peak0 + dir * l;  // where this drag would take it
        stopped = std::fabs(corner.x) > W || std::fabs(corner.y) > H;
    }
    ASSERT_TRUE(stopped);
    EXPECT_EQ(s.vertices, last);
    // The drag length stays the one drawn.
    EXPECT_VEC_NEAR(rig.V(0), s.peak0 + s.diffP, 1e-4);
    EXPECT_NEAR(s.VectorMove.x, s.diffP.x, 1e-6);
    EXPECT_NEAR(s.VectorMove.y, s.diffP.y, 1e-6);
    rig.DragTo(start + dir * (l + 3));
    EXPECT_EQ(s.vertices, last);
    rig.DragTo(start + dir * (l - 1.5f));  // back below the limit: the fold follows again
    EXPECT_NE(s.vertices, last);
    EXPECT_VEC_NEAR(rig.V(0), s.peak0 + s.diffP, 1e-4);
}

// A left strip whose top end lies nearer the right edge: the top crease end
// reaches peak3 first.
TEST(CornerPassing, Th5SmallPassesPeak3ThenFreezesAndResumesWhenDraggedBack) {
    SheetRig rig;
    Slice169& s = *rig.sheet;
    rig.CutBetween({-5, -12, 0}, {-3, 12, 0});
    ASSERT_EQ(s.casePos, C::TH5);
    const Vector3 start = Centroid(s.smallPartVertices);
    const Vector3 dir = AcrossCut(s, true);
    rig.Press(start);

    bool sawCorner = false, frozen = false;
    float l = 0;
    std::vector<Vector3> last;
    Vector2 lastMove;
    for (int i = 1; i < 200 && !frozen; ++i) {
        last = s.vertices;
        lastMove = s.VectorMove;
        l = 0.5f * static_cast<float>(i);
        rig.DragTo(start + dir * l);
        const float slide = l / (2 * s.moveDirection.x);  // of this drag, applied or not
        const float bottomEnd = rig.O(6).x + slide;
        if (bottomEnd > W) {
            frozen = true;
            break;
        }
        if (rig.O(7).x + slide > W) {
            SCOPED_TRACE(l);
            sawCorner = true;
            EXPECT_TRUE(s.isYOver1);
            EXPECT_FALSE(s.isYOver2);
            EXPECT_EQ(rig.V(3).x, W);  // peak3 slides down the right edge on the crease
            EXPECT_LE(rig.V(3).y, H);
            EXPECT_NEAR(FromCutAlongU(s, rig.V(3)), s.magDiffP / 2, 1e-3);
            EXPECT_VEC_NEAR(rig.V(7), AcrossCrease(s, s.peak3), 1e-3);
            EXPECT_EQ(s.triagles, kTH5Over1);
        } else {
            EXPECT_FALSE(s.isYOver1);
            EXPECT_EQ(s.triagles, kTH5Small);
        }
    }
    ASSERT_TRUE(sawCorner);
    ASSERT_TRUE(frozen);
    // Frozen: the last unfrozen shape stays, drawn with its own list, and the
    // offset is not refreshed.
    EXPECT_EQ(s.vertices, last);
    EXPECT_EQ(s.triagles, kTH5Over1);
    EXPECT_EQ(s.VectorMove, lastMove);
    rig.DragTo(start + dir * (l + 2));
    EXPECT_EQ(s.vertices, last);
    EXPECT_EQ(s.triagles, kTH5Over1);
    // Dragging back below the limit resumes the fold.
    rig.DragTo(start + dir * (l - 1.5f));
    EXPECT_NE(s.vertices, last);
    EXPECT_TRUE(s.isYOver1);
    EXPECT_VEC_NEAR(rig.V(0), s.peak0 + s.diffP, 1e-4);
    EXPECT_NEAR(FromCutAlongU(s, rig.V(3)), s.magDiffP / 2, 1e-3);
}

// A right strip cut exactly upright: the fold runs parallel to the top and
// bottom edges, so both crease ends reach the left corners on the same step.
TEST(CornerPassing, Th7UprightCutFreezesWhenBothEndsReachTheirCornersAtOnce) {
    SheetRig rig;
    Slice169& s = *rig.sheet;
    rig.CutBetween({5, 12, 0}, {5, -12, 0});
    ASSERT_EQ(s.casePos, C::TH7);
    const Vector3 start = Centroid(s.smallPartVertices);
    const Vector3 dir = AcrossCut(s, true);
    rig.Press(start);
    std::vector<Vector3> last;
    bool frozen = false;
    for (int i = 1; i < 100 && !frozen; ++i) {
        last = s.vertices;
        rig.DragTo(start + dir * (0.5f * static_cast<float>(i)));
        frozen = s.isYOver1;
        for (const Vector3& v : s.vertices) ASSERT_TRUE(engine::IsFinite(v));
        EXPECT_TRUE(std::isfinite(s.Moved1) && std::isfinite(s.Moved2));
    }
    ASSERT_TRUE(frozen);
    EXPECT_FALSE(s.isYOver2);
    EXPECT_EQ(rig.V(1), s.peak1);  // the corner of the first end, put on its corner
    for (size_t k = 0; k < 16; ++k)
        if (k != 1) {
            EXPECT_EQ(s.vertices[k], last[k]) << k;
        }
}

// A bottom cut end so near peak2 that its crease end passes the corner within
// the first unit of the fold: a release then undoes the fold, but the corner
// flag and the corner-mode list stay until the next fold step.
TEST(CornerPassing, AnUndoneFoldKeepsTheCornerFlagUntilTheNextStep) {
    SheetRig rig;
    Slice169& s = *rig.sheet;
    rig.CutBetween({8.8f, -12, 0}, {-9, -2, 0});
    ASSERT_EQ(s.casePos, C::TH1);
    ASSERT_LT(std::fabs(2 * (2 * W - s.disP1) * AcrossCut(s, true).x), 1.0f);  // T below one unit
    const Vector3 start = Centroid(s.smallPartVertices);
    const Vector3 dir = AcrossCut(s, true);
    rig.PressAndDrag(start, dir * 0.8f, 8);
    ASSERT_TRUE(s.isYOver1);
    const std::vector<int> cornerList = s.triagles;
    EXPECT_EQ(cornerList, kTH1Over1);
    rig.Release();
    EXPECT_EQ(s.vertices, s.verticesOriginal);
    EXPECT_TRUE(s.isYOver1);
    EXPECT_EQ(s.triagles, cornerList);
    EXPECT_FALSE(s.isChoosePart);

    // The next fold step finds V6 back on the bottom edge: the corner is reset.
    rig.PressAndDrag(start, dir * 0.1f, 1);
    EXPECT_FALSE(s.isYOver1);
    EXPECT_VEC_NEAR(rig.V(2), Vector3(W - 0.001f, -H, 0), 1e-6);
    EXPECT_EQ(s.triagles, kTH1Normal);
}

}  // namespace
}  // namespace crease::testing
