// Classifying a cut into one of eight cases and splitting the sheet into the
// 16-vertex layout of two parts.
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
    }
    // Otherwise (a corner or the centre on the cut) the case stays.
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
