#include "paper/cut.h"

#include <cmath>
#include <utility>

#include "paper/cut_cases.h"
#include "paper/plane.h"

namespace paper {

namespace {
constexpr float kTutorialBand = 1.0f;
constexpr float kCornerMargin = 0.1f;
constexpr float kOnEdgeTolerance = 0.01f;
constexpr float kSnapDistance = 0.3f;
constexpr float kSnapAngle = 5.0f;

const cut::CutCase& CaseOf(CutClass c) {
    return cut::kCutCases[static_cast<size_t>(c)];
}

std::vector<Vector3> Pick(const std::vector<Vector3>& v, const cut::IndexList& list) {
    std::vector<Vector3> out;
    out.reserve(static_cast<size_t>(list.count));
    for (int k = 0; k < list.count; ++k)
        out.push_back(v.at(static_cast<size_t>(list.v[static_cast<size_t>(k)])));
    return out;
}

bool InsideSheet(const Sheet& s, const Vector3& p) {
    return std::fabs(p.x) <= s.widthRatio && std::fabs(p.y) <= s.heightRatio;
}

// A cut through the centre is a strip cut: the left strip when it joins the
// bottom and top edges, the top strip when it joins the left and right ones.
void ClassifyCentreCut(Sheet& s) {
    auto onEdge = [](float c, float edge) {
        return std::fabs(std::fabs(c) - edge) <= kBorderTolerance;
    };
    if (onEdge(s.point1.y, s.heightRatio) && onEdge(s.point2.y, s.heightRatio) &&
        s.point1.y * s.point2.y < 0)
        s.casePos = CutClass::TH5;
    else if (onEdge(s.point1.x, s.widthRatio) && onEdge(s.point2.x, s.widthRatio) &&
             s.point1.x * s.point2.x < 0)
        s.casePos = CutClass::TH6;
}
// A cut with an end on a corner: that end lies on two edges, one of them
// opposite the edge of the other end. The strip off that pair of edges is the
// part away from the centre (its other end may lie on a corner too).
void ClassifyCornerCut(Sheet& s) {
    const float W = s.widthRatio, H = s.heightRatio;
    auto on = [](float c, float edge) { return std::fabs(c - edge) <= kBorderTolerance; };
    const Vector3 &a = s.point1, &b = s.point2;
    const bool bottomTop = (on(a.y, -H) && on(b.y, H)) || (on(a.y, H) && on(b.y, -H));
    const bool leftRight = (on(a.x, -W) && on(b.x, W)) || (on(a.x, W) && on(b.x, -W));
    if (bottomTop) {
        // Where the cut crosses y = 0: left of the centre cuts off the left strip.
        const float x0 = a.x + (b.x - a.x) * (0 - a.y) / (b.y - a.y);
        s.casePos = x0 < 0 ? CutClass::TH5 : CutClass::TH7;
    } else if (leftRight) {
        const float y0 = a.y + (b.y - a.y) * (0 - a.x) / (b.x - a.x);
        s.casePos = y0 < 0 ? CutClass::TH8 : CutClass::TH6;
    }
}
}  // namespace

CutDrawn DrawCut(Sheet& s, const Pointer& p, std::optional<float> tutorialLineY) {
    CutDrawn out;
    s.mousePos = p.position;
    if (tutorialLineY) {
        if (std::fabs(*tutorialLineY - s.mousePos.y) >= kTutorialBand) {
            // Not even a release counts; a press on the sheet is answered.
            out.refused = p.pressed && InsideSheet(s, s.mousePos);
            return out;
        }
        s.mousePos.y = *tutorialLineY;
    }
    if (p.held) {
        if (!s.isClick) {
            if (!InsideSheet(s, s.mousePos)) return out;
            out.started = true;
            s.isClick = true;
            s.startPos = s.mousePos;
        } else {
            out.extended = true;
            s.currentPos = s.mousePos;
            s.diffPos = s.currentPos - s.startPos;
            const auto r = BorderCrossings(Flat(s.startPos), Flat(s.currentPos), s.peak3, s.peak2,
                                           s.peak0, s.peak1, s.widthRatio, s.heightRatio);
            s.point1 = {r[0].x, r[0].y, 0};
            s.point2 = {r[1].x, r[1].y, 0};
            AlignCut(s);
        }
    }
    if (p.released && s.isClick && s.diffPos.magnitude() != 0.0f) {
        s.isClick = false;
        if (CutLongEnough(s.point1, s.point2)) {
            s.isSliced = true;
            out.confirmed = true;
        } else {
            out.tooShort = true;
        }
    }
    return out;
}

bool CutLongEnough(const Vector3& a, const Vector3& b) {
    return Vector2::Distance(Flat(a), Flat(b)) >= kMinCutLength;
}

void SlideCutEnd(Sheet& s, const Vector3& pointer) {
    const float W = s.widthRatio, H = s.heightRatio;
    s.currentMovePoint = pointer;
    Vector3& c = s.currentMovePoint;
    if (c.x > W) c.x = W - kCornerMargin;
    if (c.x < -W) c.x = -W + kCornerMargin;
    if (c.y > H) c.y = H - kCornerMargin;
    if (c.y < -H) c.y = -H + kCornerMargin;
    Vector3& end = s.isHitPoint1 ? s.point1 : s.point2;
    const Vector3 old = s.isHitPoint1 ? s.oldPoint1 : s.oldPoint2;
    if (std::fabs(old.x - W) <= kOnEdgeTolerance || std::fabs(old.x + W) <= kOnEdgeTolerance)
        end = {old.x, c.y, 0};
    else if (std::fabs(old.y - H) <= kOnEdgeTolerance || std::fabs(old.y + H) <= kOnEdgeTolerance)
        end = {c.x, old.y, 0};
    AlignCut(s);
}

void AlignCut(Sheet& s) {
    s.diffPos = s.point1 - s.point2;
}

void AnswerLine(const Sheet& s, Vector2 point, float angle, Vector3& start, Vector3& end) {
    // The corners follow from the size (the sheet's own start may not have run yet).
    const float W = s.widthRatio, H = s.heightRatio;
    const Vector3 p0{-W, -H, 0}, p1{-W, H, 0}, p2{W, -H, 0}, p3{W, H, 0};
    const auto r = BorderCrossings(point, angle, p3, p2, p0, p1, W, H);
    start = {r[0].x, r[0].y, 0};
    end = {r[1].x, r[1].y, 0};
}

float DistanceToLine(Vector2 p, const Vector3& a, const Vector3& b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    return std::fabs(dy * p.x - dx * p.y - dy * a.x + dx * a.y) / std::sqrt(dx * dx + dy * dy);
}

Snap SnapCut(Sheet& s, const AnswerLines& answer) {
    Snap out;
    const Vector3 v = s.point1.y > s.point2.y ? s.point1 - s.point2 : s.point2 - s.point1;
    const float a = -geometry::SignedAngle(v, {1, 0, 0}, {0, 0, 1});
    out.distance1 = DistanceToLine(answer.point1, s.point1, s.point2);
    out.distance2 = DistanceToLine(answer.point2, s.point1, s.point2);
    const float A = answer.angle;
    const bool angleMatches = std::fabs(a - A) < kSnapAngle ||
                              std::fabs(a - 180 - A) < kSnapAngle ||
                              std::fabs(a + 180 - A) < kSnapAngle;
    // Both tests use the distances of the cut as drawn; the second line wins.
    if (out.distance1 < kSnapDistance && angleMatches) {
        s.point1 = answer.line1Start;
        s.point2 = answer.line1End;
        out.snapped = true;
    }
    if (out.distance2 < kSnapDistance && angleMatches) {
        s.point1 = answer.line2Start;
        s.point2 = answer.line2End;
        out.snapped = true;
    }
    if (out.snapped) AlignCut(s);
    s.point1.z = 0;
    s.point2.z = 0;
    return out;
}

void SplitAlongCut(Sheet& s) {
    SnapEndsOntoCorners(s);
    ClassifyCut(s);
    OrderCutEnds(s);
    MeasureCutEnds(s);
    LayOutParts(s);
    PartOutlines(s);
}

void RememberConfirmedCut(Sheet& s) {
    s.oldPoint1 = s.point1;
    s.oldPoint2 = s.point2;
    s.verticesOriginal = s.vertices;
}

void SnapEndsOntoCorners(Sheet& s) {
    for (Vector3* end : {&s.point1, &s.point2})
        for (const Vector3& corner : {s.peak0, s.peak1, s.peak2, s.peak3})
            if (Vector2::Distance(Flat(*end), Flat(corner)) <= kCornerSnap) *end = corner;
}

void ClassifyCut(Sheet& s) {
    using C = CutClass;
    auto f = [&](const Vector3& p) { return SideOfLine(p, s.point1, s.point2); };
    const float o = f({0, 0, 0});
    const float f0 = f(s.peak0), f1 = f(s.peak1), f2 = f(s.peak2), f3 = f(s.peak3);
    // s > 0: the corner lies on the centre's side of the cut; < 0: beyond it.
    const float s0 = f0 * o, s1 = f1 * o, s2 = f2 * o, s3 = f3 * o;
    const float f03 = f0 * f3;
    if (o != 0 && (f0 == 0 || f1 == 0 || f2 == 0 || f3 == 0)) {
        // A corner on the cut: the cut ends there, on both of the corner's
        // edges, so it joins two opposite edges and cuts off a strip.
        ClassifyCornerCut(s);
    } else if (f03 > 0) {
        if (s1 < 0 && s2 > 0)
            s.casePos = C::TH2;
        else if (s1 > 0 && s2 < 0)
            s.casePos = C::TH4;
    } else if (f03 < 0 && s0 > 0 && s3 < 0) {
        if (s1 > 0 && s2 > 0)
            s.casePos = C::TH3;
        else if (s1 > 0 && s2 < 0)
            s.casePos = C::TH7;
        else if (s1 < 0 && s2 > 0)
            s.casePos = C::TH6;
    } else if (f03 < 0 && s0 < 0 && s3 > 0) {
        if (s1 > 0 && s2 > 0)
            s.casePos = C::TH1;
        else if (s1 > 0 && s2 < 0)
            s.casePos = C::TH8;
        else if (s1 < 0 && s2 > 0)
            s.casePos = C::TH5;
        else if (f0 * f1 > 0)
            s.casePos = C::TH5;
        else if (f0 * f1 < 0)
            s.casePos = C::TH6;
    } else if (o == 0) {
        // Through the centre: both sides are the same size, and the cut joins
        // two opposite edges. Its ends say which.
        ClassifyCentreCut(s);
    }
}

bool CutThroughCentre(const Sheet& s) {
    return SideOfLine({0, 0, 0}, s.point1, s.point2) == 0;
}

void OrderCutEnds(Sheet& s) {
    if (CutThroughCentre(s)) {
        // The ends lie opposite each other as seen from the centre, so the
        // turn between them says nothing: put them in the order of the strip case.
        const bool swapEnds = s.casePos == CutClass::TH5   ? s.point1.y > s.point2.y  // bottom, top
                              : s.casePos == CutClass::TH6 ? s.point1.x > s.point2.x  // left, right
                                                           : false;
        if (swapEnds) std::swap(s.point1, s.point2);
        return;
    }
    if (s.point2.x * s.point1.y - s.point2.y * s.point1.x < 0) std::swap(s.point1, s.point2);
}

void MeasureCutEnds(Sheet& s) {
    s.swap = true;
    if (!InRange(s.casePos)) return;
    const Vector3 corners[4] = {s.peak0, s.peak1, s.peak2, s.peak3};
    const cut::CutCase& c = CaseOf(s.casePos);
    s.disP1 = Vector2::Distance(Flat(s.point1), Flat(corners[c.point1Corner]));
    s.disP2 = Vector2::Distance(Flat(s.point2), Flat(corners[c.point2Corner]));
}

void LayOutParts(Sheet& s) {
    const Vector3 p1 = s.point1, p2 = s.point2;
    s.vertices = {s.peak0, s.peak1, s.peak2, s.peak3, p1,      p2,      p1,      p2,
                  p1,      p2,      p1,      p2,      s.peak0, s.peak1, s.peak2, s.peak3};
    s.uvs = std::vector<Vector2>(16, Vector2{0, 0});  // the back side samples (0, 0)
    for (size_t i = 0; i < 8; ++i) s.uvs[i] = UvOf(s, s.vertices[i]);
    // The new layout is flat: draw it as the whole sheet until a fold sets its
    // own list (a list of an earlier case would leave holes in this one), and
    // no crease end has passed a corner.
    s.triagles = {0, 1, 2, 2, 1, 3};
    s.isYOver1 = s.isYOver2 = s.isYOver3 = s.isYOver4 = false;
}

void PartOutlines(Sheet& s) {
    if (!InRange(s.casePos) || s.vertices.size() < 16) {
        s.smallPartVertices = {s.point1, s.point2};
        s.bigPartVerteces = {s.point1, s.point2};
        if (s.vertices.size() >= 8) {
            s.smallPartVertices = {s.vertices[4], s.vertices[5]};
            s.bigPartVerteces = {s.vertices[6], s.vertices[7]};
        }
        return;
    }
    const cut::CutCase& c = CaseOf(s.casePos);
    s.smallPartVertices = Pick(s.vertices, c.smallPart);
    s.bigPartVerteces = Pick(s.vertices, c.bigPart);
}

void ChosenOutline(Sheet& s) {
    if (!InRange(s.casePos) || s.vertices.size() < 16) return;
    const cut::CutCase& c = CaseOf(s.casePos);
    s.edgeSliced = Pick(s.vertices, s.isChooseSmallPart ? c.smallOutline : c.bigOutline);
}

bool PointerInSmallPart(Sheet& s) {
    PartOutlines(s);
    s.mousePos.z = 0;
    return InsideOutline(s.mousePos, s.smallPartVertices);
}

bool PointerInBigPart(Sheet& s) {
    PartOutlines(s);
    s.mousePos.z = 0;
    return InsideOutline(s.mousePos, s.bigPartVerteces);
}

float CutAngle(const Sheet& s) {
    const Vector2 v =
        s.point1.y > s.point2.y ? Flat(s.point1 - s.point2) : Flat(s.point2 - s.point1);
    return geometry::SignedAngle(Vector2{1, 0}, v);
}

Vector3 FoldDirection(const Sheet& s) {
    const Vector2 along = Flat(s.point1 - s.point2);
    const float length = along.magnitude();
    if (!(length > 0)) return {};
    // + 0.0f: a component that is zero is +0, never -0.
    return {-along.y / length + 0.0f, along.x / length + 0.0f, 0};
}

}  // namespace paper
