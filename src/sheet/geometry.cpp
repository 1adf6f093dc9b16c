// Plane geometry of the sheet: line crossings, border crossings, sides of a
// line and the point-in-part tests. Single-precision, as the rules expect.
#include <cmath>

#include "sheet/slice169.h"

namespace crease {

namespace {
constexpr Vector2 kNone{Slice169::kNoIntersection, Slice169::kNoIntersection};

bool IsNone(Vector2 v) {
    return v.x == kNone.x && v.y == kNone.y;
}

template <class Crossing>
std::vector<Vector2> BorderCrossings(Crossing crossing, Vector3 peak3, Vector3 peak2, Vector3 peak0,
                                     Vector3 peak1, float width, float height) {
    std::vector<Vector2> result(2, Vector2{0, 0});
    const Vector2 c[4] = {Slice169::v3tov2(peak3), Slice169::v3tov2(peak2), Slice169::v3tov2(peak0),
                          Slice169::v3tov2(peak1)};
    // Right, bottom, left and top edges; the right edge once more when fewer
    // than two crossings were found.
    const int edges[5][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {0, 1}};
    int stored = 0;
    for (int e = 0; e < 5 && stored < 2; ++e) {
        const Vector2 q = crossing(c[edges[e][0]], c[edges[e][1]]);
        if (!IsNone(q) && std::fabs(q.x) <= width + Slice169::kBorderTolerance &&
            std::fabs(q.y) <= height + Slice169::kBorderTolerance)
            result[static_cast<size_t>(stored++)] = q;
    }
    return result;
}
}  // namespace

Vector2 Slice169::LineIntersection(Vector2 A, Vector2 B, Vector2 C, Vector2 D) {
    const float a1 = B.y - A.y, b1 = A.x - B.x, c1 = a1 * A.x + b1 * A.y;
    const float a2 = D.y - C.y, b2 = C.x - D.x, c2 = a2 * C.x + b2 * C.y;
    const float det = a1 * b2 - a2 * b1;
    if (det == 0.0f) return kNone;
    return {(b2 * c1 - b1 * c2) / det, (a1 * c2 - a2 * c1) / det};
}

Vector2 Slice169::LineIntersection(Vector2 A, float angle, Vector2 C, Vector2 D) {
    const float m = std::tan(angle * 3.1415927f / 180.0f);
    const float a2 = D.y - C.y, b2 = C.x - D.x, c2 = a2 * C.x + b2 * C.y;
    const float k = A.x * m - A.y;
    const float det = a2 + b2 * m;
    if (det == 0.0f) return kNone;
    return {(c2 + b2 * k) / det, (c2 * m - a2 * k) / det};
}

std::vector<Vector2> Slice169::GetLineIntersection(Vector2 A, Vector2 B, Vector3 peak3,
                                                   Vector3 peak2, Vector3 peak0, Vector3 peak1,
                                                   float width, float height) {
    return BorderCrossings([&](Vector2 c, Vector2 d) { return LineIntersection(A, B, c, d); },
                           peak3, peak2, peak0, peak1, width, height);
}

std::vector<Vector2> Slice169::GetLineIntersection(Vector2 A, float angle, Vector3 peak3,
                                                   Vector3 peak2, Vector3 peak0, Vector3 peak1,
                                                   float width, float height) {
    return BorderCrossings([&](Vector2 c, Vector2 d) { return LineIntersection(A, angle, c, d); },
                           peak3, peak2, peak0, peak1, width, height);
}

float Slice169::RelationPointAndLine(const Vector3& P, const Vector3& A, const Vector3& B) {
    return (P.x - A.x) * (B.y - A.y) - (P.y - A.y) * (B.x - A.x);
}

float Slice169::AngleSlice() const {
    const Vector2 v = point1.y > point2.y ? v3tov2(point1 - point2) : v3tov2(point2 - point1);
    return engine::SignedAngle(Vector2{1, 0}, v);
}

float Slice169::GetMin(const std::vector<float>& f) {
    float m = f.at(0);
    for (float x : f)
        if (x < m) m = x;
    return m;
}

namespace {
// Sum of the angles the outline subtends at m: 360 inside a convex part.
bool AnglesAddUpToFullTurn(const Vector3& m, const std::vector<Vector3>& outline) {
    const size_t n = outline.size();
    if (n < 3) return false;
    float sum = 0;
    for (size_t i = 0; i + 1 < n; ++i) sum += engine::Angle(outline[i + 1] - m, outline[i] - m);
    sum += engine::Angle(outline[0] - m, outline[n - 1] - m);
    return sum > 359.0f && sum < 361.0f;
}
}  // namespace

bool Slice169::CheckRelationshipOfPointAndSmallPolygons() {
    UpdatePositionMoveVertercies();
    mousePos.z = 0;
    return AnglesAddUpToFullTurn(mousePos, smallPartVertices);
}

bool Slice169::CheckRelationshiOfPointAndBIgPolygons() {
    UpdatePositionMoveVertercies();
    mousePos.z = 0;
    return AnglesAddUpToFullTurn(mousePos, bigPartVerteces);
}

}  // namespace crease
