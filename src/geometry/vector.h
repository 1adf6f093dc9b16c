// Plain 2D and 3D vectors and the angle conventions the sheet's geometry
// relies on. Header-only and free of everything else, so that the paper core
// and the engine share one vector type.
#pragma once

#include <algorithm>
#include <cmath>

namespace geometry {

// Declared ahead because Vector2's converting constructor names it; that constructor's body has to
// wait until Vector3 is complete.
struct Vector3;

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2(const Vector3& v);  // drops z

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Exact comparison with no tolerance: results that differ by rounding are unequal, and a NaN
    // component makes a vector unequal even to itself.
    constexpr bool operator==(const Vector2&) const = default;

    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector2 normalized() const {
        const float m = magnitude();
        // A vector no longer than 1e-5 gives zero instead of a division by almost nothing, so
        // callers can't count on a unit result. Example: (3, 4) has length 5 and gives (0.6, 0.8).
        return m > 1e-5f ? *this / m : Vector2{};
    }
    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
};

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Conversion is implicit both ways, with z = 0 on the way up. In mixed sums and differences
    // the left operand decides the type: Vector3 + Vector2 keeps z, Vector2 + Vector3 drops it.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}

    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(const Vector3& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3& operator-=(const Vector3& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr bool operator==(const Vector3&) const = default;

    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector3 normalized() const {
        const float m = magnitude();
        return m > 1e-5f ? *this / m : Vector3{};
    }
    static float Dot(const Vector3& a, const Vector3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    // The order of the operands matters: x cross y gives (0, 0, 1), y cross x gives (0, 0, -1).
    // The signed angle below takes its sign from this.
    static Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
};

constexpr Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}
inline Vector2 operator*(float s, Vector2 v) {
    return v * s;
}
inline Vector3 operator*(float s, const Vector3& v) {
    return v * s;
}

inline constexpr float kPi = 3.14159265358979f;
// Angles in this header are in degrees, while the standard trigonometric functions work in
// radians, so results and arguments pass through these factors.
inline constexpr float kRad2Deg = 57.29578f;
inline constexpr float kDeg2Rad = 0.017453292f;

namespace detail {
// Takes squared lengths so that one root gives the product of both lengths. Example: (1, 0) and
// (1, 1) have dot 1 and squares 1 and 2, so the ratio is 1 / 1.414 = 0.707 and the angle 45.
inline float AngleFromDot(float dot, float sqrU, float sqrV) {
    const float d = std::sqrt(sqrU * sqrV);
    // Keeps 0 / 0 from giving NaN. The limit is on the product of the lengths, so two vectors of
    // length 1e-6 (product 1e-12) are still measured.
    if (d < 1e-15f) return 0.0f;
    // Rounding can push the ratio of parallel vectors slightly past 1, where acos would return
    // NaN; hence the clamp.
    return std::acos(std::clamp(dot / d, -1.0f, 1.0f)) * kRad2Deg;
}
}  // namespace detail

// Unsigned angle in degrees (0..180) between two vectors; 0 when either is
// (nearly) zero.
inline float Angle(Vector2 u, Vector2 v) {
    return detail::AngleFromDot(Vector2::Dot(u, v), u.sqrMagnitude(), v.sqrMagnitude());
}
inline float Angle(const Vector3& u, const Vector3& v) {
    return detail::AngleFromDot(Vector3::Dot(u, v), u.sqrMagnitude(), v.sqrMagnitude());
}
// Counter-clockwise from u to v is positive; a zero cross product counts as positive.
inline float SignedAngle(Vector2 u, Vector2 v) {
    // The sign is that of the cross product's z. From (1, 0) to (0, -1) it is -1, so the angle is
    // -90; exactly opposite vectors such as (1, 0) and (-1, 0) give 0 here and so +180.
    const float s = (u.x * v.y - u.y * v.x) >= 0.0f ? 1.0f : -1.0f;
    return Angle(u, v) * s;
}
inline float SignedAngle(const Vector3& u, const Vector3& v, const Vector3& axis) {
    // The axis says which side the turn is seen from: reversing it flips the sign unless the dot
    // product is zero. With axis (0, 0, 1) and flat vectors this agrees with the 2D overload.
    const float s = Vector3::Dot(axis, Vector3::Cross(u, v)) >= 0.0f ? 1.0f : -1.0f;
    return Angle(u, v) * s;
}

inline bool IsFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace geometry
