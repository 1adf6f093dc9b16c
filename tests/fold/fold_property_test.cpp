// Random cuts and drag paths over every case: no vertex ever becomes
// infinite, leaves the plane or runs off further than the fold can carry it.
//
// The bound: every vertex is a corner or cut end (within R = max(W, H) of the
// centre, times √2), moved by at most D (|magDiffP|), a mirror offset (at most
// |magDiffP| + |T|, |T| ≤ 10R) and a slide along an edge of at most
// (|magDiffP| + |T| + |M|) / (2m), where m is the smaller component of the fold
// direction, never taken below the guard's minimum. So
//     |x|, |y| ≤ (12R + |magDiffP|max) · (1 + 1/m).
#include <gtest/gtest.h>

#include "support/sample_cuts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "paper/fold.h"
#include "fold/sheet_rig.h"
#include "paper/cut_cases.h"
#include "support/drawn_area.h"

namespace crease::testing {
namespace {

using C = Slice169::eCasePos;

float SmallerComponent(const Vector3& u) {
    return std::max(std::min(std::fabs(u.x), std::fabs(u.y)), paper::kMinEdgeComponent);
}

using crease::testing::DrawnArea;

std::string Describe(const Slice169& s) {
    std::string out = "\n vertices:";
    for (size_t k = 0; k < s.vertices.size(); ++k)
        out += " " + std::to_string(k) + "(" + std::to_string(s.vertices[k].x) + ", " +
               std::to_string(s.vertices[k].y) + ")";
    out += "\n triangles:";
    for (int i : s.triagles) out += " " + std::to_string(i);
    out += "\n corner flags: " + std::to_string(s.isYOver1) + std::to_string(s.isYOver2) +
           std::to_string(s.isYOver3) + std::to_string(s.isYOver4) +
           ", fold direction (" + std::to_string(s.moveDirection.x) + ", " +
           std::to_string(s.moveDirection.y) + ")";
    return out;
}

struct Watch {
    bool paperArea = true;  // a fold along the cut's normal keeps the paper's area
    float maxMag = 0;
    float minComponent = 1;
    float worstRatio = 0;  // largest |coordinate| / bound seen

    void Check(const Slice169& s) {
        maxMag = std::max(maxMag, std::fabs(s.magDiffP));
        if (s.moveDirection.sqrMagnitude() > 0.5f)  // a fold direction has been read
            minComponent = std::min(minComponent, SmallerComponent(s.moveDirection));
        const float R = std::max(s.widthRatio, s.heightRatio);
        const float bound = (12 * R + maxMag) * (1 + 1 / minComponent);
        for (size_t k = 0; k < s.vertices.size(); ++k) {
            const Vector3& v = s.vertices[k];
            ASSERT_TRUE(engine::IsFinite(v)) << "vertex " << k;
            ASSERT_EQ(v.z, 0.0f) << "vertex " << k;
            ASSERT_LE(std::fabs(v.x), bound) << "vertex " << k;
            ASSERT_LE(std::fabs(v.y), bound) << "vertex " << k;
            worstRatio = std::max(worstRatio, std::max(std::fabs(v.x), std::fabs(v.y)) / bound);
        }
        for (const Vector2& uv : s.uvs) ASSERT_TRUE(std::isfinite(uv.x) && std::isfinite(uv.y));
        ASSERT_EQ(s.triagles.size() % 3, 0u);
        for (int t : s.triagles) ASSERT_TRUE(t >= 0 && t < static_cast<int>(s.vertices.size()));
        const float sheetArea = 4 * s.widthRatio * s.heightRatio;
        if (paperArea) {
            ASSERT_NEAR(DrawnArea(s), sheetArea, 1e-3f * sheetArea)
            << "case TH" << static_cast<int>(s.casePos) + 1
            << (s.isChooseSmallPart ? " small" : " big") << " part, drag " << s.magDiffP
            << Describe(s);
        }
        for (float f : {s.Moved1, s.Moved2, s.Moved3, s.Moved4, s.MovedDiffP1, s.MovedDiffP2,
                        s.MovedDiffP3, s.MovedDiffP4})
            ASSERT_TRUE(std::isfinite(f));
    }
};

// The offset published for the answer checker is the one drawn: the chosen
// part's cut end has moved by exactly VectorMove (nothing moved when no fold
// is in place).
void ExpectOffsetAsDrawn(const Slice169& s) {
    if (s.vertices.size() < 16 || s.verticesOriginal.size() < 16) return;
    const size_t k = s.isChooseSmallPart ? 4 : 6;
    const Vector3 moved = s.vertices[k] - s.verticesOriginal[k];
    ASSERT_NEAR(moved.x, s.VectorMove.x, 1e-3) << "case " << static_cast<int>(s.casePos);
    ASSERT_NEAR(moved.y, s.VectorMove.y, 1e-3) << "case " << static_cast<int>(s.casePos);
}

// A point inside the part as it lies now.
Vector3 InsidePart(const Slice169& s, bool small, std::mt19937& rng) {
    const paper::cut::CutCase& cc = paper::cut::kCutCases[static_cast<size_t>(s.casePos)];
    const paper::cut::IndexList& l = small ? cc.smallPart : cc.bigPart;
    std::uniform_real_distribution<float> w(0.05f, 1.0f);
    Vector3 p;
    float total = 0;
    for (int i = 0; i < l.count; ++i) {
        const float wi = w(rng);
        p += s.vertices[static_cast<size_t>(l.v[static_cast<size_t>(i)])] * wi;
        total += wi;
    }
    return p / total;
}

TEST(FoldProperties, RandomCutsAndDragsKeepEveryVertexFiniteFlatAndWithinReach) {
    SheetRig rig;
    std::mt19937 rng(20261222);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::uniform_real_distribution<float> zeroOne(0.0f, 1.0f);
    const float W = 9, H = 12;
    std::array<int, 16> folded{};  // trials with a fold step applied, per case and part
    int cornerEvents = 0;
    Watch watch;

    constexpr int kTrials = 4000;
    for (int trial = 0; trial < kTrials; ++trial) {
        rig.NewSheet();
        Slice169& s = *rig.sheet;
        watch.maxMag = 0;
        watch.minComponent = 1;

        Vector3 a{unit(rng) * W * 0.95f, unit(rng) * H * 0.95f, 0};
        Vector3 b{unit(rng) * W * 0.95f, unit(rng) * H * 0.95f, 0};
        switch (trial % 10) {
            case 0:
                b = {a.x, -a.y + (a.y > 0 ? -1.0f : 1.0f), 0};
                break;  // upright
            case 1:
                b = {-a.x + (a.x > 0 ? -1.0f : 1.0f), a.y, 0};
                break;  // level
            case 2:
                b = -a;
                break;  // through the centre
            case 3:
                a = {-4, 0, 0}, b = {4, 0, 0};
                break;  // level through the centre
            case 4:
                a = {-4.5f, -6, 0}, b = {4.5f, 6, 0};
                break;  // a diagonal, corner to corner
            default:
                break;
        }
        if ((b - a).magnitude() < 0.5f) continue;
        rig.Cut(a, b);
        if (!s.isSliced) continue;
        ASSERT_NO_FATAL_FAILURE(watch.Check(s));

        const int touches = 1 + trial % 3;
        bool everFolded = false;
        for (int t = 0; t < touches; ++t) {
            const bool small = zeroOne(rng) < 0.5f;
            Vector3 p = zeroOne(rng) < 0.9f ? InsidePart(s, small, rng)
                                            : Vector3{unit(rng) * W, unit(rng) * H, 0};
            rig.Press(p);
            ASSERT_NO_FATAL_FAILURE(watch.Check(s));
            const int frames = 3 + static_cast<int>(zeroOne(rng) * 12);
            for (int f = 0; f < frames; ++f) {
                const Vector3 u = s.moveDirection;
                const float r = zeroOne(rng);
                if (r < 0.6f)
                    p += u * (unit(rng) * 3.0f);
                else if (r < 0.9f)
                    p += Vector3{unit(rng), unit(rng), 0} * 2.0f;
                else
                    p += u * (unit(rng) * 15.0f);  // a flick
                rig.DragTo(p);
                ASSERT_NO_FATAL_FAILURE(watch.Check(s));
                ASSERT_NO_FATAL_FAILURE(ExpectOffsetAsDrawn(s));
                if (s.isChoosePart && s.vertices != s.verticesOriginal && s.vertices.size() == 16 &&
                    !everFolded) {
                    everFolded = true;
                    ++folded[static_cast<size_t>(s.casePos) * 2 + (s.isChooseSmallPart ? 0 : 1)];
                }
                if (s.isYOver1 || s.isYOver2 || s.isYOver3 || s.isYOver4) ++cornerEvents;
            }
            rig.Release();
            ASSERT_NO_FATAL_FAILURE(watch.Check(s));
            ASSERT_NO_FATAL_FAILURE(ExpectOffsetAsDrawn(s));
        }
    }
    for (size_t i = 0; i < folded.size(); ++i)
        EXPECT_GE(folded[i], 10) << "case TH" << i / 2 + 1 << (i % 2 ? " big" : " small");
    EXPECT_GT(cornerEvents, 100);
    RecordProperty("worst_ratio_to_bound", std::to_string(watch.worstRatio));
}

// The fold direction exactly along each axis, on every case and either part,
// with fold lengths from 0 to far past the sheet: the divisions are guarded.
TEST(FoldProperties, AFoldDirectionParallelToAnEdgeNeverMakesAVertexInfinite) {
    const auto& cuts = crease::testing::kOneCutPerCase;
    SheetRig rig;
    for (const auto& [pa, pb] : cuts) {
        rig.NewSheet();
        Slice169& s = *rig.sheet;
        rig.CutBetween(pa, pb);
        for (const Vector3 u :
             {Vector3{1, 0, 0}, Vector3{-1, 0, 0}, Vector3{0, 1, 0}, Vector3{0, -1, 0}})
            for (bool small : {true, false}) {
                SCOPED_TRACE(static_cast<int>(s.casePos));
                s.vertices = s.verticesOriginal;
                s.isUpdateOldDiff = false;
                s.isYOver1 = s.isYOver2 = s.isYOver3 = s.isYOver4 = false;
                s.isChooseSmallPart = small;
                Watch watch;
                watch.paperArea = false;  // the forced direction is not the cut's normal
                for (float mag = 0; mag <= 40; mag += 0.5f) {
                    s.moveDirection = u;
                    s.magDiffP = mag;
                    s.diffP = u * mag;
                    paper::FoldStep(s, small);
                    ASSERT_NO_FATAL_FAILURE(watch.Check(s));
                }
            }
    }
}

}  // namespace
}  // namespace crease::testing
