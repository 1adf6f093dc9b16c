/*
 * Builds, combines and inverts affine transforms acting on column vectors, so the right-hand
 * factor of a product applies first. The builders start from the identity that a new Matrix4 holds
 * and fill in only the entries they need. Inverse and the point and vector functions read only the
 * top three rows and take the bottom one to be 0, 0, 0, 1.
 */
#include "engine/matrix.h"

#include <cmath>

namespace engine {

Matrix4 Matrix4::Translation(const Vector3& t) {
    Matrix4 r;
    r.m[0][3] = t.x;
    r.m[1][3] = t.y;
    r.m[2][3] = t.z;
    return r;
}

Matrix4 Matrix4::Scale(const Vector3& s) {
    Matrix4 r;
    r.m[0][0] = s.x;
    r.m[1][1] = s.y;
    r.m[2][2] = s.z;
    return r;
}

Matrix4 Matrix4::RotationEuler(const Vector3& d) {
    const float x = d.x * kDeg2Rad, y = d.y * kDeg2Rad, z = d.z * kDeg2Rad;
    Matrix4 rx, ry, rz;
    rx.m[1][1] = std::cos(x);
    rx.m[1][2] = -std::sin(x);
    rx.m[2][1] = std::sin(x);
    rx.m[2][2] = std::cos(x);
    ry.m[0][0] = std::cos(y);
    ry.m[0][2] = std::sin(y);
    ry.m[2][0] = -std::sin(y);
    ry.m[2][2] = std::cos(y);
    rz.m[0][0] = std::cos(z);
    rz.m[0][1] = -std::sin(z);
    rz.m[1][0] = std::sin(z);
    rz.m[1][1] = std::cos(z);
    return ry * rx * rz;
}

// Scale acts first, then rotation, then translation: with t = (5, 0, 0), no rotation and s = (2,
// 2, 2), the point (1, 0, 0) lands at (7, 0, 0).
Matrix4 Matrix4::TRS(const Vector3& t, const Vector3& e, const Vector3& s) {
    return Translation(t) * RotationEuler(e) * Scale(s);
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
    Matrix4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += m[i][k] * o.m[k][j];
            r.m[i][j] = sum;
        }
    return r;
}

Vector3 Matrix4::MultiplyPoint(const Vector3& p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

// Leaves out the translation column, so directions and offsets turn and scale but do not shift.
Vector3 Matrix4::MultiplyVector(const Vector3& v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
            m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Matrix4 Matrix4::Inverse() const {
    // Affine inverse: invert the 3x3 part, then the translation.
    const float a = m[0][0], b = m[0][1], c = m[0][2];
    const float d = m[1][0], e = m[1][1], f = m[1][2];
    const float g = m[2][0], h = m[2][1], i = m[2][2];
    // Cofactors of the first row: they give the determinant and, divided by it, the first column
    // of the inverse.
    const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    const float det = a * A + b * B + c * C;
    Matrix4 r;
    // A uniform scale of 1e-7 has a determinant of about 1e-21 and ends here; the identity
    // returned drops the translation as well.
    if (std::fabs(det) < 1e-20f) return r;  // degenerate (zero scale): identity
    const float inv = 1.0f / det;
    r.m[0][0] = A * inv;
    r.m[0][1] = -(b * i - c * h) * inv;
    r.m[0][2] = (b * f - c * e) * inv;
    r.m[1][0] = B * inv;
    r.m[1][1] = (a * i - c * g) * inv;
    r.m[1][2] = -(a * f - c * d) * inv;
    r.m[2][0] = C * inv;
    r.m[2][1] = -(a * h - b * g) * inv;
    r.m[2][2] = (a * e - b * d) * inv;
    const Vector3 t{m[0][3], m[1][3], m[2][3]};
    // p' = Rp + t gives p = R^-1 p' - R^-1 t, so the 3x3 part must be fully inverted before it is
    // applied to t.
    const Vector3 it = r.MultiplyVector(t);
    r.m[0][3] = -it.x;
    r.m[1][3] = -it.y;
    r.m[2][3] = -it.z;
    return r;
}

}  // namespace engine
