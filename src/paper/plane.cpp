#include "paper/plane.h"

#include <cmath>

namespace paper {

namespace {
constexpr Vector2 kNone{kNoIntersection, kNoIntersection};
constexpr float kSameCrossing = 1e-4f;  // two crossings this close are one

bool IsNone(Vector2 v) {
    return v.x == kNone.x && v.y == kNone.y;
}

template <class Crossing>
std::vector<Vector2> Crossings(Crossing crossing, Vector3 topRight, Vector3 bottomRight,
                               Vector3 bottomLeft, Vector3 topLeft, float width, float height) {
    std::vector<Vector2> result(2, Vector2{0, 0});
    const Vector2 c[4] = {Flat(topRight), Flat(bottomRight), Flat(bottomLeft), Flat(topLeft)};
    // Right, bottom, left and top edges; the right edge once more when fewer
    // than two crossings were found.
    const int edges[5][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {0, 1}};
    size_t stored = 0;
    for (int e = 0; e < 5 && stored < 2; ++e) {
        const Vector2 q = crossing(c[edges[e][0]], c[edges[e][1]]);
        if (IsNone(q) || std::fabs(q.x) > width + kBorderTolerance ||
            std::fabs(q.y) > height + kBorderTolerance)
            continue;
        // A line through a corner meets both of its edges there: that is one
        // end, and the other lies further on.
        if (stored == 1 && Vector2::Distance(q, result[0]) <= kSameCrossing) continue;
        result[stored++] = q;
    }
    // A line that only touches the sheet at a corner: a cut of no length there.
    if (stored == 1) result[1] = result[0];
    return result;
}
}  // namespace

Vector2 LineCrossing(Vector2 A, Vector2 B, Vector2 C, Vector2 D) {
    const float a1 = B.y - A.y, b1 = A.x - B.x, c1 = a1 * A.x + b1 * A.y;
    const float a2 = D.y - C.y, b2 = C.x - D.x, c2 = a2 * C.x + b2 * C.y;
    const float det = a1 * b2 - a2 * b1;
    if (det == 0.0f) return kNone;
    return {(b2 * c1 - b1 * c2) / det, (a1 * c2 - a2 * c1) / det};
}

Vector2 LineCrossing(Vector2 A, float angle, Vector2 C, Vector2 D) {
    const float m = std::tan(angle * 3.1415927f / 180.0f);
    const float a2 = D.y - C.y, b2 = C.x - D.x, c2 = a2 * C.x + b2 * C.y;
    // The line is y = m * x - k; substituting it into a2 * x + b2 * y = c2 gives x, then y.
    const float k = A.x * m - A.y;
    const float det = a2 + b2 * m;
    if (det == 0.0f) return kNone;
    return {(c2 + b2 * k) / det, (c2 * m - a2 * k) / det};
}

std::vector<Vector2> BorderCrossings(Vector2 A, Vector2 B, Vector3 topRight, Vector3 bottomRight,
                                     Vector3 bottomLeft, Vector3 topLeft, float width,
                                     float height) {
    return Crossings([&](Vector2 c, Vector2 d) { return LineCrossing(A, B, c, d); }, topRight,
                     bottomRight, bottomLeft, topLeft, width, height);
}

std::vector<Vector2> BorderCrossings(Vector2 A, float angle, Vector3 topRight, Vector3 bottomRight,
                                     Vector3 bottomLeft, Vector3 topLeft, float width,
                                     float height) {
    return Crossings([&](Vector2 c, Vector2 d) { return LineCrossing(A, angle, c, d); }, topRight,
                     bottomRight, bottomLeft, topLeft, width, height);
}

// The 2D cross product, ignoring z: with A (0, 0), B (0, 1) and P (1, 0) it is 1.
float SideOfLine(const Vector3& P, const Vector3& A, const Vector3& B) {
    return (P.x - A.x) * (B.y - A.y) - (P.y - A.y) * (B.x - A.x);
}

bool InsideOutline(const Vector3& m, const std::vector<Vector3>& outline) {
    const size_t n = outline.size();
    if (n < 3) return false;
    float sum = 0;
    for (size_t i = 0; i + 1 < n; ++i) sum += geometry::Angle(outline[i + 1] - m, outline[i] - m);
    // The closing edge, last corner to first; without it a square's centre would reach 270
    // degrees, not 360.
    sum += geometry::Angle(outline[0] - m, outline[n - 1] - m);
    return sum > 359.0f && sum < 361.0f;
}

}  // namespace paper
