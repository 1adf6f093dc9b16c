// Every cut case, with the small and the big part dragged across the cut
// through the sheet's dispatcher: translation, crease ends, back side, picture
// coordinates and the triangle list.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "fold/sheet_rig.h"
#include "paper/cut_cases.h"
#include "paper/fold.h"

namespace crease::testing {
namespace {

using C = Slice169::eCasePos;

struct FoldCase {
    const char* name;
    C casePos;
    Vector3 borderA, borderB;         // the cut's ends on the border (W = 9, H = 12)
    std::vector<int> smallTriangles;  // drawn while the small part is dragged (no corner passed)
    std::vector<int> bigTriangles;
};

const std::vector<FoldCase>& Cases() {
    static const std::vector<FoldCase> cases = {
        {"TH1",
         C::TH1,
         {-3, -12, 0},
         {-9, -4, 0},
         {6, 7, 1, 6, 1, 2, 2, 1, 3, 10, 11, 8, 8, 11, 9, 0, 5, 4},
         {0, 5, 4, 10, 11, 8, 8, 11, 9, 6, 7, 1, 6, 1, 2, 2, 1, 3}},
        {"TH2",
         C::TH2,
         {-9, 5, 0},
         {-2, 12, 0},
         {6, 7, 0, 0, 7, 3, 0, 3, 2, 10, 11, 8, 8, 11, 9, 1, 5, 4},
         {1, 5, 4, 10, 11, 8, 8, 11, 9, 6, 7, 0, 0, 7, 3, 0, 3, 2}},
        {"TH3",
         C::TH3,
         {3, 12, 0},
         {9, 4, 0},
         {6, 7, 2, 6, 2, 1, 0, 1, 2, 10, 11, 8, 8, 11, 9, 3, 5, 4},
         {3, 5, 4, 10, 11, 8, 8, 11, 9, 6, 7, 2, 6, 2, 1, 0, 1, 2}},
        {"TH4",
         C::TH4,
         {9, -5, 0},
         {2, -12, 0},
         {6, 7, 3, 3, 7, 0, 0, 1, 3, 10, 11, 8, 8, 11, 9, 2, 5, 4},
         {2, 5, 4, 10, 11, 8, 8, 11, 9, 6, 7, 3, 3, 7, 0, 0, 1, 3}},
        {"TH5",
         C::TH5,
         {-4, -12, 0},
         {-2, 12, 0},
         {6, 7, 2, 2, 7, 3, 10, 11, 9, 10, 9, 8, 0, 1, 4, 4, 1, 5},
         {0, 1, 4, 4, 1, 5, 10, 11, 9, 10, 9, 8, 6, 7, 2, 2, 7, 3}},
        {"TH6",
         C::TH6,
         {-9, 4, 0},
         {9, 6, 0},
         {6, 7, 0, 0, 7, 2, 10, 11, 9, 10, 9, 8, 1, 3, 4, 4, 3, 5},
         {1, 3, 4, 4, 3, 5, 10, 11, 9, 10, 9, 8, 6, 7, 0, 0, 7, 2}},
        {"TH7",
         C::TH7,
         {3, 12, 0},
         {5, -12, 0},
         {7, 1, 6, 7, 0, 1, 10, 11, 9, 10, 9, 8, 2, 4, 3, 2, 5, 4},
         {2, 4, 3, 2, 5, 4, 10, 11, 9, 10, 9, 8, 7, 1, 6, 7, 0, 1}},
        {"TH8",
         C::TH8,
         {9, -5, 0},
         {-9, -3, 0},
         {7, 3, 6, 7, 1, 3, 10, 11, 9, 10, 9, 8, 2, 0, 4, 0, 5, 4},
         {2, 0, 4, 0, 5, 4, 10, 11, 9, 10, 9, 8, 7, 3, 6, 7, 1, 3}},
    };
    return cases;
}

struct Param {
    int caseIndex;
    bool smallPart;
};

void PrintTo(const Param& p, std::ostream* os) {
    *os << Cases()[static_cast<size_t>(p.caseIndex)].name << (p.smallPart ? " small" : " big");
}

std::string ParamName(const ::testing::TestParamInfo<Param>& info) {
    return std::string(Cases()[static_cast<size_t>(info.param.caseIndex)].name) +
           (info.param.smallPart ? "_small" : "_big");
}

std::vector<Param> AllParams() {
    std::vector<Param> out;
    for (int c = 0; c < 8; ++c)
        for (bool small : {true, false}) out.push_back({c, small});
    return out;
}

std::vector<int> PartIndices(C c, bool small) {
    const paper::cut::CutCase& cc = paper::cut::kCutCases[static_cast<size_t>(c)];
    const paper::cut::IndexList& l = small ? cc.smallPart : cc.bigPart;
    return std::vector<int>(l.v.begin(), l.v.begin() + l.count);
}

class FoldEveryCase : public ::testing::TestWithParam<Param> {};

TEST_P(FoldEveryCase, DraggedPartSlidesAndTheStripFoldsOverShowingItsBack) {
    const FoldCase& fc = Cases()[static_cast<size_t>(GetParam().caseIndex)];
    const bool small = GetParam().smallPart;
    SheetRig rig;
    Slice169& s = *rig.sheet;
    rig.CutBetween(fc.borderA, fc.borderB);
    ASSERT_TRUE(s.isSliced);
    ASSERT_EQ(s.casePos, fc.casePos);

    const Vector3 press = Centroid(small ? s.smallPartVertices : s.bigPartVerteces);
    const Vector3 dir = AcrossCut(s, small);
    constexpr float kLength = 3.0f;
    rig.PressAndDrag(press, dir * kLength, 6);
    ASSERT_TRUE(s.isChoosePart);
    EXPECT_EQ(s.isChooseSmallPart, small);

    // D: the drag projected on the fold direction, 3 long and across the cut.
    const Vector3 D = s.diffP;
    EXPECT_NEAR(D.magnitude(), kLength, 1e-3);
    EXPECT_VEC_NEAR(D, dir * kLength, 1e-3);
    EXPECT_NEAR(s.VectorMove.x, D.x, 1e-6);
    EXPECT_NEAR(s.VectorMove.y, D.y, 1e-6);

    // The chosen part is translated by D and keeps its picture.
    const std::vector<int> moving = PartIndices(fc.casePos, small);
    for (int k : moving) {
        SCOPED_TRACE("moving vertex " + std::to_string(k));
        EXPECT_VEC_NEAR(rig.V(k), rig.O(k) + D, 1e-4);
        const Vector2 uvAtCut = paper::UvOf(s, rig.O(k));
        EXPECT_FLOAT_EQ(s.uvs[static_cast<size_t>(k)].x, uvAtCut.x);
        EXPECT_FLOAT_EQ(s.uvs[static_cast<size_t>(k)].y, uvAtCut.y);
    }

    // The other part's cut ends slide along their edges onto the cut line moved by D/2.
    const int creaseEnds[2] = {small ? 6 : 4, small ? 7 : 5};
    const int movedCutEnds[2] = {small ? 4 : 6, small ? 5 : 7};
    for (int k : creaseEnds) {
        SCOPED_TRACE("crease end " + std::to_string(k));
        const Vector3 d = rig.V(k) - rig.O(k);
        EXPECT_TRUE(d.x == 0.0f || d.y == 0.0f) << "left its edge";
        EXPECT_NEAR(FromCutAlongU(s, rig.V(k)), s.magDiffP / 2, 1e-3);
        EXPECT_NEAR(Vector3::Dot(rig.V(k) - rig.O(k), s.moveDirection), s.magDiffP / 2, 1e-3);
    }

    // The back quad is the mirror image, across the crease, of the strip between
    // the cut line and the crease; it carries no picture.
    for (int j = 0; j < 2; ++j) {
        SCOPED_TRACE("back copy " + std::to_string(j));
        EXPECT_VEC_NEAR(rig.V(movedCutEnds[j] + 4), AcrossCrease(s, rig.O(creaseEnds[j])), 1e-3);
        EXPECT_EQ(rig.V(creaseEnds[j] + 4), rig.V(creaseEnds[j]));
        EXPECT_VEC_NEAR(AcrossCrease(s, rig.V(creaseEnds[j])), rig.V(creaseEnds[j]), 1e-3);
    }
    for (size_t k = 8; k < 16; ++k) EXPECT_EQ(s.uvs[k], (Vector2{0, 0})) << k;
    for (const Vector3& v : s.vertices) EXPECT_EQ(v.z, 0.0f);

    EXPECT_EQ(s.triagles, small ? fc.smallTriangles : fc.bigTriangles);
    // The mesh got the same data.
    EXPECT_EQ(s.mesh->mesh.triangles(), s.triagles);
    EXPECT_EQ(s.mesh->mesh.vertices(), s.vertices);

    // A fold of 3 stays after the release.
    rig.Release();
    EXPECT_TRUE(s.isChoosePart);
    EXPECT_FALSE(s.isMoving);
    for (int k : moving) EXPECT_VEC_NEAR(rig.V(k), rig.O(k) + D, 1e-4);
}

TEST_P(FoldEveryCase, DragAwayFromTheOtherPartIsRefused) {
    const FoldCase& fc = Cases()[static_cast<size_t>(GetParam().caseIndex)];
    const bool small = GetParam().smallPart;
    SheetRig rig;
    Slice169& s = *rig.sheet;
    rig.CutBetween(fc.borderA, fc.borderB);
    const Vector3 press = Centroid(small ? s.smallPartVertices : s.bigPartVerteces);
    rig.PressAndDrag(press, AcrossCut(s, small) * -2.0f, 4);
    EXPECT_EQ(s.vertices, s.verticesOriginal);
    EXPECT_VEC_NEAR(s.startPos, rig.pointer, 1e-3);  // the measurement restarts at the pointer
    EXPECT_EQ(s.VectorMove, (Vector2{0, 0}));
}

INSTANTIATE_TEST_SUITE_P(Cases, FoldEveryCase, ::testing::ValuesIn(AllParams()), ParamName);

// In the cut layout every front triangle of the chosen part's list is wound
// clockwise as the camera sees it, and the back quad has no area yet.
TEST(FoldMeshLists, FrontTrianglesAreClockwiseAndTheBackQuadIsClosedRightAfterTheCut) {
    for (const FoldCase& fc : Cases()) {
        SheetRig rig;
        Slice169& s = *rig.sheet;
        rig.CutBetween(fc.borderA, fc.borderB);
        for (bool small : {true, false}) {
            SCOPED_TRACE(std::string(fc.name) + (small ? " small" : " big"));
            s.vertices = s.verticesOriginal;
            paper::TrianglesOfPart(s, small);
            ASSERT_EQ(s.triagles.size(), 18u);
            // TH1's own small-part list draws the same triangles as the one used
            // while dragging, in another order.
            const std::vector<int> th1Small = {6, 1,  2, 2, 1, 3, 10, 11, 8,
                                               8, 11, 9, 6, 7, 1, 0,  5,  4};
            EXPECT_EQ(s.triagles, !small                 ? fc.bigTriangles
                                  : fc.casePos == C::TH1 ? th1Small
                                                         : fc.smallTriangles);
            for (size_t t = 0; t < s.triagles.size(); t += 3) {
                const Vector3 a = rig.V(s.triagles[t]), b = rig.V(s.triagles[t + 1]),
                              c = rig.V(s.triagles[t + 2]);
                const float cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
                if (s.triagles[t] >= 8)
                    EXPECT_NEAR(cross, 0.0f, 1e-3);
                else
                    EXPECT_LT(cross, 0.0f) << "triangle " << t / 3;
            }
        }
    }
}

}  // namespace
}  // namespace crease::testing
