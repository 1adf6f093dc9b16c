/*
 * Normalises vectors and measures angles in degrees. Both Angle overloads pass their dot product
 * and squared lengths to one helper, and the signed forms multiply that result by a sign.
 */
#include "engine/math.h"

#include <algorithm>

namespace engine {

Vector2 Vector2::normalized() const {
    const float m = magnitude();
    return m > 1e-5f ? *this / m : Vector2{};
}

Vector3 Vector3::normalized() const {
    const float m = magnitude();
    return m > 1e-5f ? *this / m : Vector3{};
}

namespace {
float AngleFromDot(float dot, float sqrU, float sqrV) {
    const float d = std::sqrt(sqrU * sqrV);
    if (d < 1e-15f) return 0.0f;
    // Rounding can push the quotient just past 1 for parallel vectors, where acos would return
    // NaN, hence the clamp.
    return std::acos(std::clamp(dot / d, -1.0f, 1.0f)) * kRad2Deg;
}
}  // namespace

float Angle(Vector2 u, Vector2 v) {
    return AngleFromDot(Vector2::Dot(u, v), u.sqrMagnitude(), v.sqrMagnitude());
}

float Angle(const Vector3& u, const Vector3& v) {
    return AngleFromDot(Vector3::Dot(u, v), u.sqrMagnitude(), v.sqrMagnitude());
}

float SignedAngle(Vector2 u, Vector2 v) {
    // A zero cross product counts as positive, so exactly opposite vectors give +180.
    const float s = (u.x * v.y - u.y * v.x) >= 0.0f ? 1.0f : -1.0f;
    return Angle(u, v) * s;
}

float SignedAngle(const Vector3& u, const Vector3& v, const Vector3& axis) {
    const float s = Vector3::Dot(axis, Vector3::Cross(u, v)) >= 0.0f ? 1.0f : -1.0f;
    return Angle(u, v) * s;
}

}  // namespace engine
