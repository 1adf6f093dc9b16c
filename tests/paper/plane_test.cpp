// The sheet's plane geometry: line crossings, border crossings, the side of
// a line, the cut's angle and whether the pointer lies inside a part.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "paper/cut.h"
#include "paper/plane.h"
#include "small_sheet.h"

namespace paper {
namespace {

constexpr float N = kNoIntersection;

struct Border {
    float W, H;
    Vector3 p0() const { return {-W, -H, 0}; }
    Vector3 p1() const { return {-W, H, 0}; }
    Vector3 p2() const { return {W, -H, 0}; }
    Vector3 p3() const { return {W, H, 0}; }
    std::vector<Vector2> Cross(Vector2 a, Vector2 b) const {
        return BorderCrossings(a, b, p3(), p2(), p0(), p1(), W, H);
    }
};

void ExpectPoint(Vector2 got, Vector2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-4) << "x";
    EXPECT_NEAR(got.y, want.y, 1e-4) << "y";
}

TEST(LineIntersection, TwoPointForm) {
    ExpectPoint(LineCrossing({0, 0}, {1, 1}, {0, 1}, {1, 0}), {0.5f, 0.5f});
    const Vector2 parallel = LineCrossing({0, 0}, {1, 1}, {0, 1}, {1, 2});
    EXPECT_EQ(parallel.x, N);
    EXPECT_EQ(parallel.y, N);
    EXPECT_EQ(LineCrossing({1, 1}, {1, 1}, {0, 1}, {1, 0}).x, N);  // A = B
}

TEST(LineIntersection, PointAndAngleForm) {
    ExpectPoint(LineCrossing({0, 0}, 45.0f, {2, -5}, {2, 5}), {2, 2});
    // 90 degrees is not special-cased: an almost vertical line.
    const Vector2 v = LineCrossing({1, 0}, 90.0f, {-5, 3}, {5, 3});
    EXPECT_NEAR(v.x, 1, 1e-3);
    EXPECT_NEAR(v.y, 3, 1e-3);
    EXPECT_EQ(LineCrossing({0, 0}, 0.0f, {-1, 2}, {1, 2}).x, N);  // parallel
}

struct CrossingCase {
    const char* name;
    Vector2 a, b;
    Vector2 first, second;
};

class BorderCrossings : public ::testing::TestWithParam<CrossingCase> {};

TEST_P(BorderCrossings, InEdgeVisitOrder) {
    const CrossingCase c = GetParam();
    const Border s{2, 1};
    const auto r = s.Cross(c.a, c.b);
    ASSERT_EQ(r.size(), 2u);
    ExpectPoint(r[0], c.first);
    ExpectPoint(r[1], c.second);
}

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
    const Border s{2, 1};
    // A vertical line just outside the right edge: its crossings with the top and
    // bottom edges lie outside by less than the tolerance.
    const auto inside = s.Cross({2.000004f, 0}, {2.000004f, 1});
    ExpectPoint(inside[0], {2.000004f, -1});
    const auto outside = s.Cross({2.001f, 0}, {2.001f, 1});
    ExpectPoint(outside[0], {0, 0});
    ExpectPoint(outside[1], {0, 0});
}

TEST(SideOfLine, RightIsPositive) {
    EXPECT_FLOAT_EQ(SideOfLine({1, 0, 0}, {0, 0, 0}, {0, 1, 0}), 1);
    EXPECT_FLOAT_EQ(SideOfLine({-1, 0, 0}, {0, 0, 0}, {0, 1, 0}), -1);
    EXPECT_FLOAT_EQ(SideOfLine({0, 5, 0}, {0, 0, 0}, {0, 1, 0}), 0);
}

TEST(CutAngle, UpwardDirectionFromZeroTo180) {
    Sheet s = SmallSheet();
    s.point1 = {-2, 0, 0};
    s.point2 = {2, 0, 0};
    EXPECT_FLOAT_EQ(CutAngle(s), 0);
    std::swap(s.point1, s.point2);
    EXPECT_FLOAT_EQ(CutAngle(s), 180);
    s.point1 = {0, -1, 0};
    s.point2 = {1, 0, 0};
    EXPECT_NEAR(CutAngle(s), 45, 1e-4);
}

class PointInPart : public ::testing::Test {
  protected:
    void SetUp() override {
        s.point1 = {-1, -1, 0};  // TH1: cuts off peak0
        s.point2 = {-2, 0, 0};
        s.casePos = CutClass::TH1;
        LayOutParts(s);
    }
    Sheet s = SmallSheet();
};

TEST_F(PointInPart, InsideEdgeAndOutline) {
    s.mousePos = {-1.8f, -0.8f, 0};
    EXPECT_TRUE(PointerInSmallPart(s));
    EXPECT_FALSE(PointerInBigPart(s));
    s.mousePos = {1, 0.5f, 0};
    EXPECT_FALSE(PointerInSmallPart(s));
    EXPECT_TRUE(PointerInBigPart(s));
    s.mousePos = {-1.5f, -1, 0};  // on the small part's bottom edge
    EXPECT_TRUE(PointerInSmallPart(s));
    s.mousePos = {-1, -1, 0};  // exactly on an outline point
    EXPECT_FALSE(PointerInSmallPart(s));
    s.mousePos = {-1.5f, -0.5f, 7};  // z is ignored (and cleared)
    EXPECT_TRUE(PointerInSmallPart(s));
    EXPECT_EQ(s.mousePos.z, 0);
}

}  // namespace
}  // namespace paper
