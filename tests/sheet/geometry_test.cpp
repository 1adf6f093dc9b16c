/*
 * Checks the sheet's plane geometry with numbers small enough to work out by hand: where lines
 * meet, where a line crosses the border, which side a point lies on, a cut's angle and which part
 * holds the pointer. The line and border tests call static functions with a local rectangle and
 * need no scene. The angle and part tests put a component in a bare world and set its cut ends
 * directly, since no stroke is drawn.
 */
#include <gtest/gtest.h>

#include "engine/world.h"
#include "sheet/slice169.h"
#include "sheet/small_sheet.h"

using crease::Slice169;
using engine::Vector2;
using engine::Vector3;

namespace {

// The value reported in both x and y when two lines have no single meeting point; the tests
// compare it exactly, without a tolerance.
constexpr float N = Slice169::kNoIntersection;

struct Sheet {
    float W, H;
    Vector3 p0() const { return {-W, -H, 0}; }
    Vector3 p1() const { return {-W, H, 0}; }
    Vector3 p2() const { return {W, -H, 0}; }
    Vector3 p3() const { return {W, H, 0}; }
    // The corners go in as top right, bottom right, bottom left, top left, and the expected
    // results follow the edges in that order: right, bottom, left, top.
    std::vector<Vector2> Cross(Vector2 a, Vector2 b) const {
        return Slice169::GetLineIntersection(a, b, p3(), p2(), p0(), p1(), W, H);
    }
};

void ExpectPoint(Vector2 got, Vector2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-4) << "x";
    EXPECT_NEAR(got.y, want.y, 1e-4) << "y";
}

TEST(LineIntersection, TwoPointForm) {
    ExpectPoint(Slice169::LineIntersection({0, 0}, {1, 1}, {0, 1}, {1, 0}), {0.5f, 0.5f});
    const Vector2 parallel = Slice169::LineIntersection({0, 0}, {1, 1}, {0, 1}, {1, 2});
    EXPECT_EQ(parallel.x, N);
    EXPECT_EQ(parallel.y, N);
    EXPECT_EQ(Slice169::LineIntersection({1, 1}, {1, 1}, {0, 1}, {1, 0}).x, N);  // A = B
}

TEST(LineIntersection, PointAndAngleForm) {
    ExpectPoint(Slice169::LineIntersection({0, 0}, 45.0f, {2, -5}, {2, 5}), {2, 2});
    // 90 degrees is not special-cased: an almost vertical line.
    const Vector2 v = Slice169::LineIntersection({1, 0}, 90.0f, {-5, 3}, {5, 3});
    EXPECT_NEAR(v.x, 1, 1e-3);
    EXPECT_NEAR(v.y, 3, 1e-3);
    EXPECT_EQ(Slice169::LineIntersection({0, 0}, 0.0f, {-1, 2}, {1, 2}).x, N);  // parallel
}

// The line runs through a and b, which need not lie on the border; first and second are the
// crossings in the order returned.
struct CrossingCase {
    const char* name;
    Vector2 a, b;
    Vector2 first, second;
};

class BorderCrossings : public ::testing::TestWithParam<CrossingCase> {};

TEST_P(BorderCrossings, InEdgeVisitOrder) {
    const CrossingCase c = GetParam();
    const Sheet s{2, 1};
    const auto r = s.Cross(c.a, c.b);
    // The size is two even for a line that misses the sheet, where both entries are (0, 0), so the
    // size alone does not tell a miss.
    ASSERT_EQ(r.size(), 2u);
    ExpectPoint(r[0], c.first);
    ExpectPoint(r[1], c.second);
}

// For through_peak2 the slope is -1.5 / 2 = -0.75, so climbing 2 from y = -1 to the top moves x
// from 2 by -8/3, to -2/3.
INSTANTIATE_TEST_SUITE_P(
    Table, BorderCrossings,
    ::testing::Values(CrossingCase{"horizontal", {0, 0}, {1, 0}, {2, 0}, {-2, 0}},
                      CrossingCase{"vertical", {0.5f, 0}, {0.5f, 0.1f}, {0.5f, -1}, {0.5f, 1}},
                      // Through a corner: the corner, then the far end (not the corner twice).
                      CrossingCase{"through_peak2", {2, -1}, {0, 0.5f}, {2, -1}, {-2.0f / 3, 1}},
                      CrossingCase{"through_peak0_to_top", {-2, -1}, {-1, 1}, {-2, -1}, {-1, 1}},
                      CrossingCase{"diagonal_peak0_peak3", {-2, -1}, {2, 1}, {2, 1}, {-2, -1}},
                      CrossingCase{"diagonal_peak1_peak2", {-2, 1}, {2, -1}, {2, -1}, {-2, 1}},
                      CrossingCase{"misses_the_sheet", {0, 5}, {1, 5}, {0, 0}, {0, 0}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(BorderCrossingsTolerance, AcceptsJustOutsideButNotFurther) {
    const Sheet s{2, 1};
    // A vertical line just outside the right edge: its crossings with the top and
    // bottom edges lie outside by less than the tolerance.
    const auto inside = s.Cross({2.000004f, 0}, {2.000004f, 1});
    // ExpectPoint allows 1e-4, so this tells an accepted crossing from the (0, 0) of a miss, not
    // 2.000004 from 2.
    ExpectPoint(inside[0], {2.000004f, -1});
    const auto outside = s.Cross({2.001f, 0}, {2.001f, 1});
    ExpectPoint(outside[0], {0, 0});
    ExpectPoint(outside[1], {0, 0});
}

TEST(SideOfLine, RightIsPositive) {
    EXPECT_FLOAT_EQ(Slice169::RelationPointAndLine({1, 0, 0}, {0, 0, 0}, {0, 1, 0}), 1);
    EXPECT_FLOAT_EQ(Slice169::RelationPointAndLine({-1, 0, 0}, {0, 0, 0}, {0, 1, 0}), -1);
    EXPECT_FLOAT_EQ(Slice169::RelationPointAndLine({0, 5, 0}, {0, 0, 0}, {0, 1, 0}), 0);
}

TEST(CutAngle, UpwardDirectionFromZeroTo180) {
    engine::World w;
    auto* s = w.CreateObject("s")->AddComponent<Slice169>();
    s->point1 = {-2, 0, 0};
    s->point2 = {2, 0, 0};
    EXPECT_FLOAT_EQ(s->AngleSlice(), 0);
    // The angle follows the direction from point1 to point2, so swapping the ends of a level cut
    // turns 0 into 180.
    std::swap(s->point1, s->point2);
    EXPECT_FLOAT_EQ(s->AngleSlice(), 180);
    s->point1 = {0, -1, 0};
    s->point2 = {1, 0, 0};
    EXPECT_NEAR(s->AngleSlice(), 45, 1e-4);
    EXPECT_FLOAT_EQ(Slice169::GetMin({3, -1, 2}), -1);
}

class PointInPart : public ::testing::Test {
  protected:
    // The small part is the triangle (-2, -1), (-1, -1), (-2, 0), so its slanted side is x + y =
    // -2. The ends and the case are set before the update that splits the sheet.
    void SetUp() override {
        s = crease::testing::MakeSmallSheet(w);
        s->point1 = {-1, -1, 0};  // TH1: cuts off peak0
        s->point2 = {-2, 0, 0};
        s->casePos = Slice169::eCasePos::TH1;
        s->UpdateMeshDataAfterSlice();
    }
    engine::World w;
    Slice169* s = nullptr;
};

TEST_F(PointInPart, InsideEdgeAndOutline) {
    s->mousePos = {-1.8f, -0.8f, 0};
    EXPECT_TRUE(s->CheckRelationshipOfPointAndSmallPolygons());
    EXPECT_FALSE(s->CheckRelationshiOfPointAndBIgPolygons());
    s->mousePos = {1, 0.5f, 0};
    EXPECT_FALSE(s->CheckRelationshipOfPointAndSmallPolygons());
    EXPECT_TRUE(s->CheckRelationshiOfPointAndBIgPolygons());
    s->mousePos = {-1.5f, -1, 0};  // on the small part's bottom edge
    EXPECT_TRUE(s->CheckRelationshipOfPointAndSmallPolygons());
    s->mousePos = {-1, -1, 0};  // exactly on an outline point
    EXPECT_FALSE(s->CheckRelationshipOfPointAndSmallPolygons());
    // This point lies on the cut itself, as -1.5 - 0.5 = -2, and still counts as in the small
    // part.
    s->mousePos = {-1.5f, -0.5f, 7};  // z is ignored (and cleared)
    EXPECT_TRUE(s->CheckRelationshipOfPointAndSmallPolygons());
    EXPECT_EQ(s->mousePos.z, 0);
}

}  // namespace
