// The fold's mesh on the plain sheet: the stop test on a carried corner, the
// back side's copies and the triangle lists of passed corners.
#include <gtest/gtest.h>

#include <vector>

#include "paper/cut.h"
#include "paper/fold.h"
#include "sheet_play.h"

namespace paper {
namespace {

using C = CutClass;

TEST(StopTest, CornerLeavesSheetTestsTheCornerMovedByTheFold) {
    Sheet s = play::NewSheet();
    s.diffP = {1, 0, 0};
    EXPECT_TRUE(CornerLeavesSheet(s, {8.5f, 0, 0}, true, true));
    EXPECT_FALSE(CornerLeavesSheet(s, {8.5f, 0, 0}, false, true));
    EXPECT_FALSE(CornerLeavesSheet(s, {8.0f, 0, 0}, true, true));  // exactly on the edge is inside
    s.diffP = {0, -1, 0};
    EXPECT_TRUE(CornerLeavesSheet(s, {0, -11.5f, 0}, true, true));
    EXPECT_FALSE(CornerLeavesSheet(s, {0, -11.5f, 0}, true, false));
}

TEST(FoldMeshLists, BackSideCopiesFollowTheFrontVertices) {
    Sheet s = play::NewSheet();
    s.point1 = {-3, -12, 0};
    s.point2 = {-9, -4, 0};
    SplitAlongCut(s);
    ASSERT_EQ(s.vertices.size(), 16u);
    for (size_t k = 0; k < 8; ++k)
        s.vertices[k] = {static_cast<float>(k), -static_cast<float>(k), 0};
    CopyBackSide(s);
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(s.vertices[8 + k], s.vertices[4 + k]);
        EXPECT_EQ(s.vertices[12 + k], s.vertices[k]);
    }
}

TEST(FoldMeshLists, ACaseOutsideTheRangeLeavesTheListAlone) {
    Sheet s = play::NewSheet();
    const std::vector<int> before = s.triagles;
    s.casePos = static_cast<C>(9);
    TrianglesOfPart(s, true);
    TrianglesOfPart(s, false);
    TrianglesPastCorner(s, 1);
    EXPECT_EQ(s.triagles, before);
    s.casePos = C::TH5;
    TrianglesPastCorner(s, 0);  // strips have no list without a passed corner
    EXPECT_EQ(s.triagles, before);
    TrianglesPastCorner(s, 4);
    EXPECT_EQ(s.triagles,
              (std::vector<int>{0, 1, 4, 13, 8, 9, 9, 8, 11, 11, 8, 10, 2, 6, 7, 2, 7, 3}));
    // The back of a bottom-right corner cut whose bottom end has passed its
    // corner is a pentagon of three triangles; the small part is drawn once.
    s.casePos = C::TH4;
    TrianglesPastCorner(s, 2);
    EXPECT_EQ(s.triagles,
              (std::vector<int>{6, 0, 3, 0, 1, 3, 10, 12, 8, 8, 12, 11, 8, 11, 9, 2, 5, 4}));
}

}  // namespace
}  // namespace paper
