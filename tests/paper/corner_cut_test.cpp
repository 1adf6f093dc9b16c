// Cuts with an end on a sheet corner (the keys' lines at 45 or 135 degrees
// through one): the cut is classed by the edges its ends lie on, folds
// without losing or doubling paper, and a cut that only grazes a corner is
// refused.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "paper/cut.h"
#include "paper/drag.h"
#include "paper/fold.h"
#include "paper/plane.h"
#include "sheet_play.h"
#include "support/drawn_area.h"

namespace paper {
namespace {

using crease::testing::DrawnArea;

Vector3 Centre(const std::vector<Vector3>& part) {
    Vector3 c;
    for (const Vector3& v : part) c = c + v;
    return c * (1.0f / static_cast<float>(part.size()));
}

struct CornerCut {
    const char* name;
    Vector3 a, b;  // the cut's ends on the border, one of them a corner (or nearly)
    CutClass expected;
};

// The keys' diagonals through (0, -3) and (0, 3), and corner-to-edge cuts
// drawn by hand, some a hair off the corner.
const CornerCut kCornerCuts[] = {
    {"45 through the bottom-left corner", {-9, -12, 0}, {9, 6, 0}, CutClass::TH8},
    {"135 through the bottom-right corner", {9, -12, 0}, {-9, 6, 0}, CutClass::TH8},
    {"135 through the top-left corner", {-9, 12, 0}, {9, -6, 0}, CutClass::TH6},
    {"45 through the top-right corner", {9, 12, 0}, {-9, -6, 0}, CutClass::TH6},
    {"bottom-left corner to the top edge", {-9, -12, 0}, {-3, 12, 0}, CutClass::TH5},
    {"top-right corner to the bottom edge", {9, 12, 0}, {4, -12, 0}, CutClass::TH7},
    {"a hair off the bottom-right corner", {9, -12 + 5e-6f, 0}, {-9, 5, 0}, CutClass::TH8},
    {"a hair off the top-left corner", {-9 + 5e-6f, 12, 0}, {2, -12, 0}, CutClass::TH5},
};

TEST(CornerCut, IsClassedByTheEdgesItsEndsLieOnAndFoldsWhole) {
    for (const CornerCut& c : kCornerCuts) {
        for (bool small : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (small ? ", small part" : ", big part"));
            Sheet s = play::NewSheet();
            s.point1 = c.a;
            s.point2 = c.b;
            s.casePos = CutClass::TH1;  // what an earlier cut left
            SplitAlongCut(s);
            RememberConfirmedCut(s);
            s.moveDirection = FoldDirection(s);
            EXPECT_EQ(s.casePos, c.expected);
            const float sheet = 4 * s.widthRatio * s.heightRatio;
            EXPECT_NEAR(DrawnArea(s), sheet, 1e-3f * sheet) << "flat after the cut";
            const Vector3 grip = Centre(small ? s.smallPartVertices : s.bigPartVerteces);
            // Across the cut, toward the other part, in small steps.
            const Vector3 other = Centre(small ? s.bigPartVerteces : s.smallPartVertices);
            Vector3 across = s.moveDirection;
            if (Vector3::Dot(across, other - grip) < 0) across = across * -1.0f;
            Drag(s, play::Down(grip));
            Drag(s, play::Held(grip));
            for (int i = 1; i <= 30; ++i) {
                Drag(s, play::Held(grip + across * (0.2f * static_cast<float>(i))));
                ASSERT_NEAR(DrawnArea(s), sheet, 1e-3f * sheet) << "step " << i;
            }
            EXPECT_GT(std::fabs(s.magDiffP), 1.0f) << "the part did not fold";
            Drag(s, play::Up(grip + across * 6.0f));
            EXPECT_NEAR(DrawnArea(s), sheet, 1e-3f * sheet) << "after the release";
        }
    }
}

TEST(CornerCut, AnEndAHairOffACornerIsPutOnIt) {
    Sheet s = play::NewSheet();
    s.point1 = {9, -12 + 5e-6f, 0};
    s.point2 = {-9, 5, 0};
    SplitAlongCut(s);
    const bool onCorner = s.point1 == s.peak2 || s.point2 == s.peak2;
    EXPECT_TRUE(onCorner);
}

// A drawn line that only grazes a corner gives a cut a few thousandths long:
// it is not taken, and the next press starts a new cut. Closer still, the
// line's two crossings are one point: a cut of no length, not taken either.
TEST(CornerCut, ACutThatOnlyGrazesACornerIsRefused) {
    for (const float off : {0.002f, 1e-5f}) {
        SCOPED_TRACE(off);
        Sheet s = play::NewSheet();
        const Vector3 near{9 - off, -12 + off, 0};
        CutDrawn d = DrawCut(s, play::Down(near), std::nullopt);
        EXPECT_TRUE(d.started);
        DrawCut(s, play::Held(near + Vector3{1, 1, 0}), std::nullopt);
        EXPECT_LT(Vector2::Distance(Flat(s.point1), Flat(s.point2)), kMinCutLength);
        d = DrawCut(s, play::Up(near + Vector3{1, 1, 0}), std::nullopt);
        EXPECT_FALSE(d.confirmed);
        EXPECT_FALSE(s.isSliced);
        if (off > 1e-3f) {
            EXPECT_TRUE(d.tooShort);
            EXPECT_FALSE(s.isClick);
        }
    }
    const Sheet s = play::NewSheet();
    EXPECT_FALSE(CutLongEnough(s.peak2, s.peak2));
    EXPECT_TRUE(CutLongEnough(s.peak0, s.peak3));
}

}  // namespace
}  // namespace paper
