// Classifying a cut into one of eight cases and splitting the sheet into the
// 16-vertex layout of two parts.
#include <cmath>
#include <utility>

#include "sheet/cut_cases.h"
#include "sheet/slice169.h"

namespace crease {

namespace {
bool InRange(Slice169::eCasePos c) {
    const int i = static_cast<int>(c);
    return i >= 0 && i < cut::kCaseCount;
}
const cut::CutCase& CaseOf(Slice169::eCasePos c) {
    return cut::kCutCases[static_cast<size_t>(c)];
}

std::vector<Vector3> Pick(const std::vector<Vector3>& v, const cut::IndexList& list) {
    std::vector<Vector3> out;
    out.reserve(static_cast<size_t>(list.count));
    for (int k = 0; k < list.count; ++k)
        out.push_back(v.at(static_cast<size_t>(list.v[static_cast<size_t>(k)])));
    return out;
}
}  // namespace

void Slice169::SplitAlongCut() {
    ClassSlicePosition();
    SortP1P2();
    CalculateDistance();
    UpdateMeshDataAfterSlice();
    UpdatePositionMoveVertercies();
}

void Slice169::RememberConfirmedCut() {
    oldPoint1 = point1;
    oldPoint2 = point2;
    verticesOriginal = vertices;
}

void Slice169::ClassSlicePosition() {
    using C = eCasePos;
    auto f = [&](const Vector3& p) { return RelationPointAndLine(p, point1, point2); };
    const float o = f({0, 0, 0});
    const float f0 = f(peak0), f1 = f(peak1), f2 = f(peak2), f3 = f(peak3);
    // s > 0: the corner lies on the centre's side of the cut; < 0: beyond it.
    const float s0 = f0 * o, s1 = f1 * o, s2 = f2 * o, s3 = f3 * o;
    const float f03 = f0 * f3;
    if (f03 > 0) {
        if (s1 < 0 && s2 > 0)
            casePos = C::TH2;
        else if (s1 > 0 && s2 < 0)
            casePos = C::TH4;
    } else if (f03 < 0 && s0 > 0 && s3 < 0) {
        if (s1 > 0 && s2 > 0)
            casePos = C::TH3;
        else if (s1 > 0 && s2 < 0)
            casePos = C::TH7;
        else if (s1 < 0 && s2 > 0)
            casePos = C::TH6;
    } else if (f03 < 0 && s0 < 0 && s3 > 0) {
        if (s1 > 0 && s2 > 0)
            casePos = C::TH1;
        else if (s1 > 0 && s2 < 0)
            casePos = C::TH8;
        else if (s1 < 0 && s2 > 0)
            casePos = C::TH5;
        else if (f0 * f1 > 0)
            casePos = C::TH5;
        else if (f0 * f1 < 0)
            casePos = C::TH6;
    } else if (o == 0) {
        // Through the centre: both sides are the same size, and the cut joins
        // two opposite edges. Its ends say which.
        ClassCentreCut();
    }
    // Otherwise (a corner on the cut) the case stays.
}

// A cut through the centre is a strip cut: the left strip when it joins the
// bottom and top edges, the top strip when it joins the left and right ones.
void Slice169::ClassCentreCut() {
    auto onEdge = [](float c, float edge) {
        return std::fabs(std::fabs(c) - edge) <= kBorderTolerance;
    };
    if (onEdge(point1.y, heightRatio) && onEdge(point2.y, heightRatio) && point1.y * point2.y < 0)
        casePos = eCasePos::TH5;
    else if (onEdge(point1.x, widthRatio) && onEdge(point2.x, widthRatio) &&
             point1.x * point2.x < 0)
        casePos = eCasePos::TH6;
}

bool Slice169::CutThroughCentre() const {
    return RelationPointAndLine({0, 0, 0}, point1, point2) == 0;
}

void Slice169::CalculateDistance() {
    swap = true;
    if (!InRange(casePos)) return;
    const Vector3 corners[4] = {peak0, peak1, peak2, peak3};
    const cut::CutCase& c = CaseOf(casePos);
    disP1 = Vector2::Distance(v3tov2(point1), v3tov2(corners[c.point1Corner]));
    disP2 = Vector2::Distance(v3tov2(point2), v3tov2(corners[c.point2Corner]));
}

void Slice169::UpdateMeshDataAfterSlice() {
    vertices = {peak0,  peak1,  peak2,  peak3,  point1, point2, point1, point2,
                point1, point2, point1, point2, peak0,  peak1,  peak2,  peak3};
    uvs = std::vector<Vector2>(16, Vector2{0, 0});  // the back side samples (0, 0)
    for (size_t i = 0; i < 8; ++i) uvs[i] = VerToUv(vertices[i]);
    // The new layout is flat: draw it as the whole sheet until a fold sets its
    // own list (a list of an earlier case would leave holes in this one), and
    // no crease end has passed a corner.
    triagles = {0, 1, 2, 2, 1, 3};
    isYOver1 = isYOver2 = isYOver3 = isYOver4 = false;
}

void Slice169::UpdatePositionMoveVertercies() {
    if (!InRange(casePos) || vertices.size() < 16) {
        smallPartVertices = {point1, point2};
        bigPartVerteces = {point1, point2};
        if (vertices.size() >= 8) {
            smallPartVertices = {vertices[4], vertices[5]};
            bigPartVerteces = {vertices[6], vertices[7]};
        }
        return;
    }
    const cut::CutCase& c = CaseOf(casePos);
    smallPartVertices = Pick(vertices, c.smallPart);
    bigPartVerteces = Pick(vertices, c.bigPart);
}

void Slice169::UpdateVerOfEdgeSliced() {
    if (!InRange(casePos) || vertices.size() < 16) return;
    const cut::CutCase& c = CaseOf(casePos);
    edgeSliced = Pick(vertices, isChooseSmallPart ? c.smallOutline : c.bigOutline);
}

}  // namespace crease
