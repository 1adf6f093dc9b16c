// Classifying a cut into one of eight cases, ordering and measuring its ends
// and splitting the sheet into the 16-vertex layout of two parts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "paper/cut.h"
#include "small_sheet.h"

namespace paper {
namespace {

using C = CutClass;

class CutSplit : public ::testing::Test {
  protected:
    void Cut(Vector3 a, Vector3 b) {
        s->point1 = a;
        s->point2 = b;
        SplitAlongCut(*s);
    }
    Sheet sheet = SmallSheet();
    Sheet* s = &sheet;
};

struct CaseRow {
    const char* name;
    Vector3 a, b;
    C expected;
    Vector3 point1, point2;  // after sorting
    float disP1, disP2;
};

class Classification : public CutSplit, public ::testing::WithParamInterface<CaseRow> {};

TEST_P(Classification, CaseOrderAndDistances) {
    const CaseRow r = GetParam();
    Cut(r.a, r.b);
    EXPECT_EQ(s->casePos, r.expected);
    EXPECT_EQ(s->point1, r.point1);
    EXPECT_EQ(s->point2, r.point2);
    EXPECT_NEAR(s->disP1, r.disP1, 1e-5);
    EXPECT_NEAR(s->disP2, r.disP2, 1e-5);
    EXPECT_TRUE(s->swap);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Classification,
    ::testing::Values(
        CaseRow{"TH1", {-1, -1, 0}, {-2, 0, 0}, C::TH1, {-1, -1, 0}, {-2, 0, 0}, 1, 1},
        CaseRow{"TH2", {-2, 0.5f, 0}, {-1, 1, 0}, C::TH2, {-2, 0.5f, 0}, {-1, 1, 0}, 0.5f, 1},
        CaseRow{"TH3", {1.5f, 1, 0}, {2, 0, 0}, C::TH3, {1.5f, 1, 0}, {2, 0, 0}, 0.5f, 1},
        CaseRow{"TH4", {2, -0.5f, 0}, {1, -1, 0}, C::TH4, {2, -0.5f, 0}, {1, -1, 0}, 0.5f, 1},
        CaseRow{"TH5", {-1.5f, -1, 0}, {-1, 1, 0}, C::TH5, {-1.5f, -1, 0}, {-1, 1, 0}, 0.5f, 1},
        CaseRow{
            "TH6", {2, 0.5f, 0}, {-2, 0.2f, 0}, C::TH6, {-2, 0.2f, 0}, {2, 0.5f, 0}, 0.8f, 0.5f},
        CaseRow{"TH7", {1, 1, 0}, {0.5f, -1, 0}, C::TH7, {1, 1, 0}, {0.5f, -1, 0}, 1, 1.5f},
        CaseRow{"TH8",
                {2, -0.5f, 0},
                {-2, -0.2f, 0},
                C::TH8,
                {2, -0.5f, 0},
                {-2, -0.2f, 0},
                0.5f,
                0.8f}),
    [](const auto& row) { return std::string(row.param.name); });

// A cut through the centre joins opposite edges: it is the strip case of
// those edges whatever the case before, with its ends in that case's order.
class CentreCut : public CutSplit, public ::testing::WithParamInterface<CaseRow> {};

TEST_P(CentreCut, IsTheStripOfTheEdgesItJoins) {
    const CaseRow r = GetParam();
    for (C before : {C::TH1, C::TH7, C::TH8}) {
        s->casePos = before;
        Cut(r.a, r.b);
        EXPECT_EQ(s->casePos, r.expected);
        EXPECT_EQ(s->point1, r.point1);
        EXPECT_EQ(s->point2, r.point2);
        EXPECT_NEAR(s->disP1, r.disP1, 1e-5);
        EXPECT_NEAR(s->disP2, r.disP2, 1e-5);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CentreCut,
    ::testing::Values(
        CaseRow{"Diagonal", {-1, -1, 0}, {1, 1, 0}, C::TH5, {-1, -1, 0}, {1, 1, 0}, 1, 3},
        CaseRow{"DiagonalReversed", {1, 1, 0}, {-1, -1, 0}, C::TH5, {-1, -1, 0}, {1, 1, 0}, 1, 3},
        CaseRow{"Upright", {0, 1, 0}, {0, -1, 0}, C::TH5, {0, -1, 0}, {0, 1, 0}, 2, 2},
        CaseRow{"Level", {2, 0, 0}, {-2, 0, 0}, C::TH6, {-2, 0, 0}, {2, 0, 0}, 1, 1},
        CaseRow{"Slanted", {-2, -0.5f, 0}, {2, 0.5f, 0}, C::TH6, {-2, -0.5f, 0}, {2, 0.5f, 0},
                1.5f, 0.5f}),
    [](const auto& row) { return std::string(row.param.name); });

// A cut ending on a corner is classed by the edges its ends lie on: from the
// left edge to the bottom-right corner it cuts off the bottom strip (the
// smaller side, away from the centre).
TEST_F(CutSplit, LeftEdgeToCornerPeak2IsTheBottomStrip) {
    Cut({-2, 0.5f, 0}, {2, -1, 0});
    EXPECT_EQ(s->casePos, C::TH8);
}

TEST_F(CutSplit, SixteenVertexLayout) {
    Cut({-1, -1, 0}, {-2, 0, 0});
    ASSERT_EQ(s->vertices.size(), 16u);
    ASSERT_EQ(s->uvs.size(), 16u);
    const auto& v = s->vertices;
    for (int k : {6, 8, 10}) EXPECT_EQ(v[4], v[static_cast<size_t>(k)]);
    for (int k : {7, 9, 11}) EXPECT_EQ(v[5], v[static_cast<size_t>(k)]);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(v[static_cast<size_t>(k)], v[static_cast<size_t>(k + 12)]);
    EXPECT_EQ(v[0], s->peak0);
    EXPECT_EQ(v[3], s->peak3);
    for (size_t k = 8; k < 16; ++k) EXPECT_EQ(s->uvs[k], (Vector2{0, 0}));
    EXPECT_EQ(s->uvs[4], UvOf(*s, s->point1));
    EXPECT_EQ(UvOf(*s, {0, 0, 0}), (Vector2{0.5f, 0.5f}));
}

TEST_F(CutSplit, OutlinesOfPartsAndOfTheChosenPart) {
    Cut({-1.5f, -1, 0}, {-1, 1, 0});  // TH5: the left strip
    EXPECT_EQ(s->smallPartVertices,
              (std::vector<Vector3>{s->point1, s->point2, s->peak1, s->peak0}));
    EXPECT_EQ(s->bigPartVerteces, (std::vector<Vector3>{s->point1, s->point2, s->peak3, s->peak2}));
    s->isChooseSmallPart = true;
    ChosenOutline(*s);
    ASSERT_EQ(s->edgeSliced.size(), 5u);
    EXPECT_EQ(s->edgeSliced.front(), s->edgeSliced.back());
    s->isChooseSmallPart = false;
    Cut({-1, -1, 0}, {-2, 0, 0});  // TH1
    ChosenOutline(*s);
    ASSERT_EQ(s->edgeSliced.size(), 6u);
    EXPECT_EQ(s->edgeSliced.front(), s->edgeSliced.back());
}

TEST_F(CutSplit, SplitLeavesTheTriangleList) {
    s->triagles = {0, 1, 2, 2, 1, 3};
    Cut({-1, -1, 0}, {-2, 0, 0});
    EXPECT_EQ(s->triagles, (std::vector<int>{0, 1, 2, 2, 1, 3}));
}

}  // namespace
}  // namespace paper
