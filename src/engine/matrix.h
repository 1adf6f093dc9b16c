// A 4x4 affine matrix for transforms (row-major, column vectors).
#pragma once

#include "engine/math.h"

namespace engine {

struct Matrix4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix4 Identity() { return {}; }
    static Matrix4 Translation(const Vector3& t);
    static Matrix4 Scale(const Vector3& s);
    // Euler angles in degrees, applied z first, then x, then y.
    static Matrix4 RotationEuler(const Vector3& degrees);
    static Matrix4 TRS(const Vector3& t, const Vector3& eulerDegrees, const Vector3& s);

    Matrix4 operator*(const Matrix4& o) const;
    Vector3 MultiplyPoint(const Vector3& p) const;
    Vector3 MultiplyVector(const Vector3& v) const;
    Matrix4 Inverse() const;
};

}  // namespace engine
