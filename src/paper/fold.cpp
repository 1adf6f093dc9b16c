// The fold step: the chosen part slides by D, the crease lies halfway, the
// other part's cut ends slide along their edges (or round a corner), and the
// strip between the cut and the crease shows the back of the paper.
#include "paper/fold.h"

#include <array>
#include <cmath>

#include "paper/fold_tables.h"

namespace paper {

using fold::Axis;
using fold::BranchRule;
using fold::CaseBranches;
using fold::CornerEvent;
using fold::CornerPair;
using fold::CreaseEnd;
using fold::kBranches;
using fold::kCornerCutCount;
using fold::kCornerCutEvents;
using fold::kStripEvents;
using fold::VertexList;

namespace {

std::vector<int> ToList(const fold::TriangleList& t) {
    return std::vector<int>(t.v.begin(), t.v.begin() + t.count);
}

float& At(Vector3& v, Axis a) {
    return a == Axis::X ? v.x : v.y;
}
float At(const Vector3& v, Axis a) {
    return a == Axis::X ? v.x : v.y;
}

// A divisor that never gets closer to zero than kMinEdgeComponent (zero counts
// as positive), so the slide along an edge the fold runs parallel to is long
// but finite.
float GuardedComponent(float c) {
    if (std::fabs(c) >= kMinEdgeComponent) return c;
    return c < 0 ? -kMinEdgeComponent : kMinEdgeComponent;
}

// Per-step quantities: u, the signed drag length and the two slide lengths.
struct StepGeometry {
    Vector3 u;
    float mag = 0;
    float W = 0, H = 0;
    float sx = 0, sy = 0;  // how far the crease moves along a horizontal / vertical edge

    float Component(Axis a) const { return At(u, a); }
    float Slide(Axis a) const { return a == Axis::X ? sx : sy; }
    float Half(Axis a) const { return a == Axis::X ? W : H; }
};

StepGeometry Geometry(const Sheet& s) {
    StepGeometry g;
    g.u = s.moveDirection;
    g.mag = s.magDiffP;
    g.W = s.widthRatio;
    g.H = s.heightRatio;
    g.sx = g.mag / (2 * GuardedComponent(g.u.x));
    g.sy = g.mag / (2 * GuardedComponent(g.u.y));
    return g;
}

Vector3 Corner(const Sheet& s, int k) {
    switch (k) {
        case 0:
            return s.peak0;
        case 1:
            return s.peak1;
        case 2:
            return s.peak2;
        default:
            return s.peak3;
    }
}

bool& Flag(Sheet& s, int slot) {
    switch (slot) {
        case 1:
            return s.isYOver1;
        case 2:
            return s.isYOver2;
        case 3:
            return s.isYOver3;
        default:
            return s.isYOver4;
    }
}
float& Threshold(Sheet& s, int slot) {  // T
    switch (slot) {
        case 1:
            return s.MovedDiffP1;
        case 2:
            return s.MovedDiffP2;
        case 3:
            return s.MovedDiffP3;
        default:
            return s.MovedDiffP4;
    }
}
float& CornerTravel(Sheet& s, int slot) {  // M
    switch (slot) {
        case 1:
            return s.Moved1;
        case 2:
            return s.Moved2;
        case 3:
            return s.Moved3;
        default:
            return s.Moved4;
    }
}

float CutDistance(const Sheet& s, int which) {
    return which == 1 ? s.disP1 : s.disP2;
}

// σ · (value − corner) > 0: the value lies past the corner in the direction of travel.
bool Beyond(float value, float corner, int travel) {
    return static_cast<float>(travel) * (value - corner) > 0;
}
bool Beyond(const Sheet& s, float value, const CornerEvent& e) {
    return Beyond(value, At(Corner(s, e.corner), e.axis), e.travel);
}

// T: the drag length at which the crease end reaches its corner.
float ReachLength(const Sheet& s, const StepGeometry& g, const CornerEvent& e) {
    const float dis = CutDistance(s, e.distance);
    const float along = e.towardMeasuredCorner ? dis : 2 * g.Half(e.axis) - dis;
    return 2 * (e.travel * along) * g.Component(e.axis);
}

void ComputeThresholds(Sheet& s, const StepGeometry& g, int c) {
    if (c < kCornerCutCount) {
        // M from the legs of the cut-off triangle.
        const CornerPair& p = kCornerCutEvents[static_cast<size_t>(c)];
        for (const CornerEvent* e : {&p.first, &p.second}) {
            const float own = CutDistance(s, e->distance);
            const float other = CutDistance(s, 3 - e->distance);
            const float legs =
                2 * g.Half(e->axis) * other / std::fmax(own, kMinCornerDistance) - other;
            Threshold(s, e->slot) = ReachLength(s, g, *e);
            CornerTravel(s, e->slot) = e->nextTravel * legs;
        }
        return;
    }
    for (const CornerPair& p : kStripEvents[static_cast<size_t>(c - kCornerCutCount)])
        for (const CornerEvent* e : {&p.first, &p.second}) {
            const float t = ReachLength(s, g, *e);
            Threshold(s, e->slot) = t;
            CornerTravel(s, e->slot) = t / (2 * GuardedComponent(g.Component(e->nextAxis)));
        }
}

bool Refused(const BranchRule& r, const Vector3& d) {
    return r.refusedSign * At(d, r.refusedAxis) > 0;
}

void Translate(Sheet& s, const VertexList& list) {
    for (int i = 0; i < list.count; ++i) {
        const auto k = static_cast<size_t>(list.v[static_cast<size_t>(i)]);
        s.vertices[k] = s.verticesOriginal[k] + s.diffP;
    }
}

void Slide(Sheet& s, const StepGeometry& g, int vertex, Axis axis) {
    const auto k = static_cast<size_t>(vertex);
    s.vertices[k] = s.verticesOriginal[k];
    At(s.vertices[k], axis) += g.Slide(axis);
}

void RecomputeUvs(Sheet& s, const VertexList& list) {
    for (int i = 0; i < list.count; ++i) {
        const auto k = static_cast<size_t>(list.v[static_cast<size_t>(i)]);
        s.uvs[k] = UvOf(s, s.vertices[k]);
    }
}

// The mirror image of the corner across the crease: the tip of the folded strip.
Vector3 MirroredCorner(Sheet& s, const StepGeometry& g, const CornerEvent& e) {
    return Corner(s, e.corner) + g.u * (g.mag - Threshold(s, e.slot));
}

// The crease's crossing with the corner's next edge.
Vector3 CarriedCorner(Sheet& s, const StepGeometry& g, const CornerEvent& e) {
    Vector3 q = s.verticesOriginal[static_cast<size_t>(e.corner)];
    At(q, e.nextAxis) += g.Slide(e.nextAxis) - CornerTravel(s, e.slot);
    return q;
}

// A crease end of a corner cut (small part chosen). Corner mode is decided
// from where this step's slide would put the end, so a step that carries it
// past its corner passes the corner at once: the shape depends on the drag
// alone, however few steps brought it there.
void CornerCutEnd(Sheet& s, const StepGeometry& g, const CornerEvent& e) {
    Vector3& ve = s.vertices[static_cast<size_t>(e.end)];
    Vector3& vk = s.vertices[static_cast<size_t>(e.corner)];
    const Vector3 K = Corner(s, e.corner);
    bool& flag = Flag(s, e.slot);
    const float slid =
        At(s.verticesOriginal[static_cast<size_t>(e.end)], e.axis) + g.Slide(e.axis);
    if (Beyond(s, slid, e)) {
        flag = true;
        ve = MirroredCorner(s, g, e);
        vk = CarriedCorner(s, g, e);
        for (Vector3* p : {&vk, &ve})  // neither may lie behind the corner on the next edge
            if (e.nextTravel * (At(*p, e.nextAxis) - At(K, e.nextAxis)) < 0)
                At(*p, e.nextAxis) = At(K, e.nextAxis);
        return;
    }
    if (flag) {
        vk = K + Vector3{e.resetDx, e.resetDy, 0};
        flag = false;
    }
    Slide(s, g, e.end, e.axis);
}

// The two crease ends of a strip. At most one end is past its corner; when
// the other would pass too (or the carried corner would run off its edge),
// the fold freezes.
StepOutcome StripEnds(Sheet& s, const StepGeometry& g, const CornerPair& p) {
    const CornerEvent& f = p.first;
    const CornerEvent& t = p.second;
    const float cf = At(s.verticesOriginal[static_cast<size_t>(f.end)], f.axis) + g.Slide(f.axis);
    const float ct = At(s.verticesOriginal[static_cast<size_t>(t.end)], t.axis) + g.Slide(t.axis);
    const bool fPast = Beyond(s, cf, f);
    const bool tPast = Beyond(s, ct, t);
    if (fPast || tPast) {
        const CornerEvent& passed = fPast ? f : t;
        const CornerEvent& other = fPast ? t : f;
        const bool otherPast = fPast && tPast;
        Vector3& vk = s.vertices[static_cast<size_t>(passed.corner)];
        bool& flag = Flag(s, passed.slot);
        if (!flag) {
            vk = Corner(s, passed.corner);
            flag = true;
        }
        const Vector3 q = CarriedCorner(s, g, passed);
        const bool offEdge = passed.freezesPastEdge &&
                             passed.nextTravel * At(q, passed.nextAxis) > g.Half(passed.nextAxis);
        if (otherPast || offEdge) return StepOutcome::EndFrame;
        Slide(s, g, other.end, other.axis);
        s.vertices[static_cast<size_t>(passed.end)] = MirroredCorner(s, g, passed);
        vk = q;
        return StepOutcome::Applied;
    }
    for (const CornerEvent* e : {&f, &t}) {
        bool& flag = Flag(s, e->slot);
        if (!flag) continue;
        s.vertices[static_cast<size_t>(e->corner)] =
            Corner(s, e->corner) + Vector3{e->resetDx, e->resetDy, 0};
        flag = false;
    }
    Slide(s, g, f.end, f.axis);
    Slide(s, g, t.end, t.axis);
    return StepOutcome::Applied;
}

StepOutcome CornerCutSmall(Sheet& s, const StepGeometry& g, const BranchRule& r, int c) {
    const CornerPair& p = kCornerCutEvents[static_cast<size_t>(c)];
    Translate(s, r.translated);
    CornerCutEnd(s, g, p.first);
    CornerCutEnd(s, g, p.second);
    CopyBackSide(s);
    const auto pastFirst =
        Beyond(s, At(s.vertices[static_cast<size_t>(p.first.end)], p.first.axis), p.first);
    const auto pastSecond =
        Beyond(s, At(s.vertices[static_cast<size_t>(p.second.end)], p.second.axis), p.second);
    TrianglesPastCorner(s, (pastFirst ? 1 : 0) + (pastSecond ? 2 : 0));
    RecomputeUvs(s, r.uvsRecomputed);
    return StepOutcome::Applied;
}

// The corner of the small triangle of a corner cut (TH1..TH4).
constexpr std::array<int, kCornerCutCount> kCutOffCorner{0, 1, 3, 2};

StepOutcome CornerCutBig(Sheet& s, const StepGeometry& g, const BranchRule& r, int c) {
    TrianglesOfPart(s, false);
    Translate(s, r.translated);
    s.vertices[10] = s.vertices[6];
    s.vertices[11] = s.vertices[7];
    // The crease runs parallel to the cut, so its two ends reach the small
    // triangle's corner together. Past it the whole triangle is folded over:
    // its ends rest on the corner (the part left has no area) and the back is
    // the triangle mirrored across the crease, riding on the big part's edge.
    const Vector3 K = s.verticesOriginal[static_cast<size_t>(kCutOffCorner[static_cast<size_t>(c)])];
    const float cornerDepth = Vector3::Dot(K - s.verticesOriginal[4], g.u);
    const bool passed = cornerDepth != 0 && g.mag * 0.5f / cornerDepth >= 1;
    if (passed) {
        s.vertices[4] = s.vertices[5] = K;
        s.vertices[8] = s.vertices[9] = K + g.u * (g.mag - 2 * cornerDepth);
    } else {
        for (const CreaseEnd& e : r.creaseEnds) Slide(s, g, e.vertex, e.axis);
        s.vertices[8] = s.vertices[4];
        s.vertices[9] = s.vertices[5];
    }
    RecomputeUvs(s, r.uvsRecomputed);
    return StepOutcome::Applied;
}

StepOutcome Strip(Sheet& s, const StepGeometry& g, const BranchRule& r, int c, bool small) {
    const CornerPair& p = kStripEvents[static_cast<size_t>(c - kCornerCutCount)][small ? 0 : 1];
    if (StripEnds(s, g, p) == StepOutcome::EndFrame) return StepOutcome::EndFrame;
    Translate(s, r.translated);
    CopyBackSide(s);
    if (Beyond(s, At(s.vertices[static_cast<size_t>(p.first.end)], p.first.axis), p.first))
        TrianglesPastCorner(s, p.first.movePos);
    else if (Beyond(s, At(s.vertices[static_cast<size_t>(p.second.end)], p.second.axis), p.second))
        TrianglesPastCorner(s, p.second.movePos);
    else if (small)
        TrianglesOfPart(s, true);
    else
        TrianglesOfPart(s, false);
    RecomputeUvs(s, r.uvsRecomputed);
    return StepOutcome::Applied;
}

}  // namespace

bool CornerLeavesSheet(const Sheet& s, const Vector3& corner, bool x, bool y) {
    const Vector3 p = corner + s.diffP;
    if (x && (p.x < -s.widthRatio || p.x > s.widthRatio)) return true;
    if (y && (p.y < -s.heightRatio || p.y > s.heightRatio)) return true;
    return false;
}

void CopyBackSide(Sheet& s) {
    if (s.vertices.size() < 16) return;
    for (size_t k = 0; k < 4; ++k) s.vertices[8 + k] = s.vertices[4 + k];  // cut ends
    for (size_t k = 0; k < 4; ++k) s.vertices[12 + k] = s.vertices[k];     // corners
}

void TrianglesOfPart(Sheet& s, bool smallPart) {
    if (!InRange(s.casePos)) return;
    const auto c = static_cast<size_t>(s.casePos);
    s.triagles = ToList(smallPart ? fold::kSmallPartTriangles[c] : fold::kBigPartTriangles[c]);
}

void TrianglesPastCorner(Sheet& s, int movePos) {
    if (!InRange(s.casePos) || movePos < 0 || movePos >= fold::kMovePosCount) return;
    const fold::TriangleList& t =
        fold::kOverPeakTriangles[static_cast<size_t>(s.casePos)][static_cast<size_t>(movePos)];
    if (t.count == 0) return;  // no list for this combination
    s.triagles = ToList(t);
}

Step FoldStep(Sheet& s, bool smallBranch) {
    Step step;
    if (!InRange(s.casePos) || s.vertices.size() < 16 || s.verticesOriginal.size() < 16 ||
        s.uvs.size() < 16) {
        step.outcome = StepOutcome::Skipped;
        return step;
    }
    const int c = static_cast<int>(s.casePos);
    const StepGeometry g = Geometry(s);
    if (!s.isUpdateOldDiff) ComputeThresholds(s, g, c);
    s.isUpdateOldDiff = true;
    const CaseBranches& branches = kBranches[static_cast<size_t>(c)];
    const BranchRule& r = smallBranch ? branches.small : branches.big;

    // A step that ends early leaves the triangle list as well as the vertices
    // as the last applied step left them: every list is set only once a step
    // has got past its tests.
    step.outcome = StepOutcome::EndFrame;
    if (Refused(r, s.diffP)) {
        s.startPos = s.currentPos;  // pulled back past the start: measure afresh from here
        return step;
    }
    if (c >= kCornerCutCount) {
        step.outcome = Strip(s, g, r, c, smallBranch);
        return step;
    }
    if (CornerLeavesSheet(s, s.verticesOriginal[static_cast<size_t>(r.stopCorner)], true, true))
        return step;
    step.cornerCase3Passed = s.casePos == CutClass::TH3;
    step.outcome = smallBranch ? CornerCutSmall(s, g, r, c) : CornerCutBig(s, g, r, c);
    return step;
}

Step FoldBy(Sheet& s, float magnitude, bool smallBranch) {
    const float appliedMag = s.magDiffP;
    const Vector3 appliedD = s.diffP;
    s.magDiffP = magnitude;
    s.diffP = s.moveDirection * magnitude;
    const Step step = FoldStep(s, smallBranch);
    if (step.outcome == StepOutcome::EndFrame) {
        // Nothing moved: the drag length stays the one the sheet shows, so a
        // release or the answer checker never sees a fold that was not drawn.
        s.magDiffP = appliedMag;
        s.diffP = appliedD;
    }
    return step;
}

void ApplyRelease(Sheet& s) {
    s.oldPos = s.currentPos;
    s.isCalculatorDiff = false;
    if (s.diffP.magnitude() >= kUndoLength) return;  // the fold stays; the next touch continues it
    s.startPos = s.currentPos;
    s.vertices = s.verticesOriginal;
    for (size_t i = 0; i < 8 && i < s.vertices.size() && i < s.uvs.size(); ++i)
        s.uvs[i] = UvOf(s, s.vertices[i]);
    // The sheet lies flat again, and so does the published offset.
    s.magDiffP = 0;
    s.diffP = {0, 0, 0};
    s.isChoosePart = false;
    s.isMovePoint = false;
    s.isUpdateOldDiff = false;
}

}  // namespace paper
