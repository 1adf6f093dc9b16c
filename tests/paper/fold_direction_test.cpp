// The fold direction is the cut's: for any cut a player can place it is a
// unit vector across the cut, pointing from the small part into the big one,
// and a drag along it folds the paper without losing or doubling any of it.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "paper/cut.h"
#include "paper/drag.h"
#include "paper/fold.h"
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

// A point on the border of the sheet, `t` of the way round it (0 … 1).
Vector3 OnBorder(const Sheet& s, float t) {
    const float W = s.widthRatio, H = s.heightRatio;
    const float run = t * 4 * (W + H);
    if (run < 2 * W) return {-W + run, -H, 0};               // bottom
    if (run < 2 * W + 2 * H) return {W, -H + run - 2 * W, 0};  // right
    if (run < 4 * W + 2 * H) return {W - (run - 2 * W - 2 * H), H, 0};  // top
    return {-W, H - (run - 4 * W - 2 * H), 0};                          // left
}

struct RandomCut {
    Sheet sheet;
    std::string name;
};

// Cuts between two random border points, each laid as a confirmation does.
std::vector<RandomCut> RandomCuts(int count) {
    std::mt19937 random(38);
    std::uniform_real_distribution<float> along(0, 1);
    std::vector<RandomCut> cuts;
    while (static_cast<int>(cuts.size()) < count) {
        Sheet s = play::NewSheet();
        const float ta = along(random), tb = along(random);
        s.point1 = OnBorder(s, ta);
        s.point2 = OnBorder(s, tb);
        // Both ends on one edge cut nothing off; the game's cut runs on to
        // the border on two edges.
        if (!CutLongEnough(s.point1, s.point2)) continue;
        const Vector3 mid = (s.point1 + s.point2) * 0.5f;
        if (std::fabs(std::fabs(mid.x) - s.widthRatio) < 1e-3f ||
            std::fabs(std::fabs(mid.y) - s.heightRatio) < 1e-3f)
            continue;
        SplitAlongCut(s);
        RememberConfirmedCut(s);
        cuts.push_back({s, "cut from " + std::to_string(ta) + " to " + std::to_string(tb) +
                               " of the way round, case TH" +
                               std::to_string(static_cast<int>(s.casePos) + 1)});
    }
    return cuts;
}

TEST(FoldDirection, IsAUnitVectorAcrossTheCutFromTheSmallPartIntoTheBigOne) {
    bool seen[kCutClassCount] = {};
    for (const RandomCut& c : RandomCuts(400)) {
        SCOPED_TRACE(c.name);
        const Sheet& s = c.sheet;
        seen[static_cast<int>(s.casePos)] = true;
        const Vector3 u = FoldDirection(s);
        EXPECT_NEAR(u.magnitude(), 1, 1e-5f);
        const Vector3 along = (s.point1 - s.point2).normalized();
        EXPECT_NEAR(Vector3::Dot(u, along), 0, 1e-5f) << "not across the cut";
        // Every corner of the small part lies behind the cut, every corner of
        // the big part ahead of it.
        for (const Vector3& v : s.smallPartVertices)
            EXPECT_LE(Vector3::Dot(v - s.point1, u), 1e-3f) << "a small-part corner ahead";
        for (const Vector3& v : s.bigPartVerteces)
            EXPECT_GE(Vector3::Dot(v - s.point1, u), -1e-3f) << "a big-part corner behind";
        EXPECT_GT(Vector3::Dot(Centre(s.bigPartVerteces) - Centre(s.smallPartVertices), u), 0);
    }
    for (int k = 0; k < kCutClassCount; ++k) EXPECT_TRUE(seen[k]) << "no cut of case TH" << k + 1;
}

TEST(FoldDirection, DraggingAlongItFoldsAndKeepsThePapersArea) {
    for (const RandomCut& c : RandomCuts(200)) {
        for (bool small : {true, false}) {
            SCOPED_TRACE(c.name + (small ? ", small part" : ", big part"));
            Sheet s = c.sheet;
            s.moveDirection = FoldDirection(s);
            const float sheet = 4 * s.widthRatio * s.heightRatio;
            ASSERT_NEAR(DrawnArea(s), sheet, 1e-3f * sheet) << "flat after the cut";
            // The small part moves along the direction, the big one against it.
            const Vector3 across = s.moveDirection * (small ? 1.0f : -1.0f);
            const Vector3 grip = Centre(small ? s.smallPartVertices : s.bigPartVerteces);
            Drag(s, play::Down(grip));
            Drag(s, play::Held(grip));
            for (int i = 1; i <= 20; ++i) {
                Drag(s, play::Held(grip + across * (0.1f * static_cast<float>(i))));
                ASSERT_NEAR(DrawnArea(s), sheet, 1e-3f * sheet) << "step " << i;
            }
            // The first steps of a fold are never refused: the part moved.
            EXPECT_GT(s.diffP.magnitude(), 0.5f) << "the part did not fold along the direction";
            EXPECT_GT(Vector3::Dot(s.diffP, across), 0) << "it folded the other way";
            Drag(s, play::Up(grip + across * 2.0f));
            EXPECT_NEAR(DrawnArea(s), sheet, 1e-3f * sheet) << "after the release";
        }
    }
}

// The direction is the cut's alone: the same cut with its ends swapped, as
// the split orders them, gives the same direction.
TEST(FoldDirection, DoesNotDependOnTheOrderTheCutWasDrawnIn) {
    for (const RandomCut& c : RandomCuts(100)) {
        SCOPED_TRACE(c.name);
        Sheet swapped = play::NewSheet();
        swapped.point1 = c.sheet.point2;
        swapped.point2 = c.sheet.point1;
        SplitAlongCut(swapped);
        const Vector3 a = FoldDirection(c.sheet), b = FoldDirection(swapped);
        EXPECT_NEAR(a.x, b.x, 1e-6f);
        EXPECT_NEAR(a.y, b.y, 1e-6f);
    }
}

TEST(FoldDirection, IsZeroWhileTheCutHasNoLength) {
    Sheet s = play::NewSheet();
    s.point1 = s.point2 = {3, 12, 0};
    EXPECT_EQ(FoldDirection(s), (Vector3{0, 0, 0}));
}

}  // namespace
}  // namespace paper
