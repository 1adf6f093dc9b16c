// Plane geometry of the sheet: line crossings, border crossings, the side of
// a line a point lies on, and whether a point lies inside a part. Single
// precision, as the answer checks expect.
#pragma once

#include <vector>

#include "paper/sheet.h"

namespace paper {

// What a crossing of parallel lines returns.
inline constexpr float kNoIntersection = 3.4028235e38f;
// How far outside the border a crossing may lie and still count as on it.
inline constexpr float kBorderTolerance = 0.00001f;

// The crossing of line AB with line CD.
Vector2 LineCrossing(Vector2 a, Vector2 b, Vector2 c, Vector2 d);
// The crossing of the line through a at `angle` degrees with line CD.
Vector2 LineCrossing(Vector2 a, float angle, Vector2 c, Vector2 d);

// The first two crossings of a line with the border of the sheet whose
// corners are given (right, bottom, left and top edge in turn); {0, 0} for a
// crossing not found.
std::vector<Vector2> BorderCrossings(Vector2 a, Vector2 b, Vector3 topRight, Vector3 bottomRight,
                                     Vector3 bottomLeft, Vector3 topLeft, float width,
                                     float height);
std::vector<Vector2> BorderCrossings(Vector2 a, float angle, Vector3 topRight, Vector3 bottomRight,
                                     Vector3 bottomLeft, Vector3 topLeft, float width,
                                     float height);

// Positive on one side of line AB, negative on the other, 0 on it.
float SideOfLine(const Vector3& p, const Vector3& a, const Vector3& b);

// Whether m lies inside the convex outline (the angles it subtends add up to a full turn).
bool InsideOutline(const Vector3& m, const std::vector<Vector3>& outline);

inline Vector2 Flat(const Vector3& v) {
    return {v.x, v.y};
}

}  // namespace paper
