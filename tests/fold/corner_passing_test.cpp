// Crease ends that reach a sheet corner carry on along the next edge.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "fold/sheet_rig.h"
#include "support/drawn_area.h"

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
    // Drags on in small steps until the bottom crease end would slide past the right edge.
    void DragUntilPast() {
        for (int i = 1; i < 400; ++i) {
            DragBy(0.25f * static_cast<float>(i));
            if (rig.O(6).x + SlideX(s) > W) return;
        }
        FAIL() << "the crease end never reached peak2";
    }

    SheetRig rig;
    Slice169& s = *rig.sheet;
    Vector3 start, dir;
    float length = 0;
};

TEST_F(Th1PastPeak2, TheStepThatCarriesTheEndPastTheCornerTurnsItUpTheRightEdge) {
    DragUntilPast();
    // The very step that would carry V6 past W passes the corner.
    EXPECT_TRUE(s.isYOver1);
    for (int step = 0; step < 2; ++step) {
        // V2 is carried up the right edge to where the crease crosses it ...
        EXPECT_VEC_NEAR(rig.V(2), s.peak2 + Vector3(0, SlideY(s) - s.Moved1, 0), 1e-4);
        EXPECT_EQ(rig.V(2).x, W);
        EXPECT_GE(rig.V(2).y, -H);
        EXPECT_NEAR(FromCutAlongU(s, rig.V(2)), s.magDiffP / 2, 1e-3);
        // ... and V6 is the mirror image of peak2: the tip of the folded strip.
        EXPECT_VEC_NEAR(rig.V(6), AcrossCrease(s, s.peak2), 1e-3);
        EXPECT_EQ(s.triagles, kTH1Over1);
        EXPECT_EQ(rig.V(14), rig.V(2));  // the back copy of the corner
        EXPECT_EQ(s.uvs[2], paper::UvOf(s, rig.V(2)));
        // The other end still slides on the left edge.
        EXPECT_FALSE(s.isYOver2);
        EXPECT_EQ(rig.V(7).x, -W);
        DragBy(length + 0.25f);
    }
}

TEST_F(Th1PastPeak2, DraggingBackLeavesCornerModeOnTheSameStep) {
    DragUntilPast();
    for (int i = 0; i < 6; ++i) DragBy(length + 0.25f);
    ASSERT_TRUE(s.isYOver1);
    const float T = s.MovedDiffP1;
    // Back until the fold is shorter than the threshold: the corner is back
    // (just short of it, on the bottom edge) and V6 slides along the bottom again.
    while (s.magDiffP >= T) DragBy(length - 0.25f);
    EXPECT_FALSE(s.isYOver1);
    EXPECT_VEC_NEAR(rig.V(2), Vector3(W - 0.001f, -H, 0), 1e-6);
    EXPECT_EQ(rig.V(6).y, -H);
    EXPECT_LE(rig.V(6).x, W);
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

using crease::testing::DrawnArea;

// A corner cut and a drag across it that carries one or both crease ends
// past their corners (or, for the big part, the crease past the cut-off corner).
struct FlickCase {
    const char* name;
    Vector3 a, b;  // the cut's ends on the border
    bool small;
    float length;  // of the drag along the fold
};
const FlickCase kFlicks[] = {
    {"TH1 small, one corner", {1, -12, 0}, {-9, -6, 0}, true, 12},
    {"TH1 small, both corners", {1, -12, 0}, {-9, -2, 0}, true, 20},
    {"TH2 small, one corner", {-9, 6, 0}, {1, 12, 0}, true, 12},
    {"TH3 small, one corner", {-1, 12, 0}, {9, 6, 0}, true, 12},
    {"TH4 small, one corner", {9, -6, 0}, {-1, -12, 0}, true, 12},
    {"TH4 small, long cut", {9, 10, 0}, {-6, -12, 0}, true, 3},
    {"TH1 big, past the corner", {-5, -12, 0}, {-9, -8, 0}, false, 9},
    {"TH2 big, past the corner", {-9, 4, 0}, {-7, 12, 0}, false, 14},
    {"TH3 big, past the corner", {5, 12, 0}, {9, 7, 0}, false, 10},
    {"TH4 big, past the corner", {9, -9, 0}, {6, -12, 0}, false, 8},
};

// The same press and release, the drag given in one frame or in 80: the
// sheet ends in the same shape, and the paper keeps its area all the way.
TEST(CornerPassing, AFlickEndsInTheShapeOfASlowDrag) {
    for (const FlickCase& c : kFlicks) {
        SCOPED_TRACE(c.name);
        auto play = [&](int steps) {
            auto rig = std::make_unique<SheetRig>();
            Slice169& s = *rig->sheet;
            rig->CutBetween(c.a, c.b);
            const Vector3 start = Centroid(c.small ? s.smallPartVertices : s.bigPartVerteces);
            const Vector3 by = AcrossCut(s, c.small) * c.length;
            rig->Press(start);
            rig->DragTo(start);  // the measurement starts on the first held frame
            for (int i = 1; i <= steps; ++i) {
                rig->DragTo(start + by * (static_cast<float>(i) / static_cast<float>(steps)));
                EXPECT_NEAR(DrawnArea(s), 4 * W * H, 4e-3f * W * H) << "step " << i;
            }
            rig->Release();
            return rig;
        };
        const auto flick = play(1);
        const auto slow = play(80);
        const Slice169& f = *flick->sheet;
        const Slice169& s = *slow->sheet;
        ASSERT_TRUE(f.isChoosePart && s.isChoosePart);
        EXPECT_EQ(f.isChooseSmallPart, c.small);
        EXPECT_NEAR(f.magDiffP, s.magDiffP, 1e-4);
        EXPECT_TRUE(f.isYOver1 || f.isYOver2 || !c.small) << "no corner was passed";
        EXPECT_EQ(f.triagles, s.triagles);
        ASSERT_EQ(f.vertices.size(), s.vertices.size());
        for (size_t k = 0; k < f.vertices.size(); ++k) {
            SCOPED_TRACE("vertex " + std::to_string(k));
            EXPECT_VEC_NEAR(f.vertices[k], s.vertices[k], 2e-3);
        }
        EXPECT_NEAR(DrawnArea(f), 4 * W * H, 4e-3f * W * H);
    }
}

// Dragged far, the big part of a corner cut folds the whole cut-off triangle
// over: the part left of it has no area and its crease ends stay on the sheet.
TEST(CornerPassing, TheBigPartDraggedPastTheCutOffCornerFoldsTheWholeTriangle) {
    SheetRig rig;
    Slice169& s = *rig.sheet;
    rig.CutBetween({-9, 4, 0}, {-7, 12, 0});
    ASSERT_EQ(s.casePos, C::TH2);
    const Vector3 start = Centroid(s.bigPartVerteces);
    rig.PressAndDrag(start, AcrossCut(s, false) * 14.0f, 40);
    ASSERT_FALSE(s.isChooseSmallPart);
    EXPECT_GT(std::fabs(s.magDiffP), 10);
    // The crease ends rest on the cut-off corner, inside the sheet.
    EXPECT_VEC_NEAR(rig.V(4), s.peak1, 1e-5);
    EXPECT_VEC_NEAR(rig.V(5), s.peak1, 1e-5);
    // The back is the cut-off triangle mirrored across the crease.
    EXPECT_VEC_NEAR(rig.V(8), AcrossCrease(s, s.peak1), 1e-3);
    EXPECT_VEC_NEAR(rig.V(10), rig.O(6) + s.diffP, 1e-4);
    EXPECT_NEAR(DrawnArea(s), 4 * W * H, 1e-3f * 4 * W * H);
}

}  // namespace
}  // namespace crease::testing
