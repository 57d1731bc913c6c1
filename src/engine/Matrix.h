// A 4x4 matrix of the 3-D world (column vectors, column-major storage as OpenGL takes it): the
// camera's view and projection, and an object's pose.
#pragma once

#include <array>
#include <cmath>

#include "engine/Math.h"

namespace engine {

struct Matrix4x4 {
    // Starts as the identity, which the builders below rely on: they write only the cells that
    // differ. The translation sits in m[12], m[13] and m[14].
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // m[col * 4 + row]

    static constexpr Matrix4x4 Identity() { return {}; }
    constexpr float operator()(int row, int col) const { return m[col * 4 + row]; }
    constexpr float& operator()(int row, int col) { return m[col * 4 + row]; }

    // The right-hand matrix acts first on a point: (a * b) applied to p is a applied to the result
    // of b.
    constexpr Matrix4x4 operator*(const Matrix4x4& o) const {
        Matrix4x4 r;
        for (int c = 0; c < 4; ++c)
            for (int row = 0; row < 4; ++row) {
                float s = 0;
                for (int k = 0; k < 4; ++k)
                    s += (*this)(row, k) * o(k, c);
                // Written to a separate matrix because both operands are still being read; each
                // cell of r is overwritten, so its identity start does not show.
                r(row, c) = s;
            }
        return r;
    }
    // The point (w = 1) transformed and divided by w.
    Vector3 MultiplyPoint(Vector3 p) const {
        float x = (*this)(0, 0) * p.x + (*this)(0, 1) * p.y + (*this)(0, 2) * p.z + (*this)(0, 3);
        float y = (*this)(1, 0) * p.x + (*this)(1, 1) * p.y + (*this)(1, 2) * p.z + (*this)(1, 3);
        float z = (*this)(2, 0) * p.x + (*this)(2, 1) * p.y + (*this)(2, 2) * p.z + (*this)(2, 3);
        float w = (*this)(3, 0) * p.x + (*this)(3, 1) * p.y + (*this)(3, 2) * p.z + (*this)(3, 3);
        // Keeps the division finite for a point on the plane where w is 0, such as the camera's
        // own plane under Perspective. The result is then huge, and the sign of a tiny negative w
        // is lost.
        if (std::fabs(w) < 1e-12f) w = 1e-12f;
        return {x / w, y / w, z / w};
    }
    // The point with w = 1, without the division.
    Vector3 MultiplyPoint3x4(Vector3 p) const {
        // Ignores the bottom row, so it matches MultiplyPoint only where that row is 0, 0, 0, 1,
        // as in TRS, View and Ortho, but not in Perspective.
        return {(*this)(0, 0) * p.x + (*this)(0, 1) * p.y + (*this)(0, 2) * p.z + (*this)(0, 3),
                (*this)(1, 0) * p.x + (*this)(1, 1) * p.y + (*this)(1, 2) * p.z + (*this)(1, 3),
                (*this)(2, 0) * p.x + (*this)(2, 1) * p.y + (*this)(2, 2) * p.z + (*this)(2, 3)};
    }
    // Transforms a direction: column 3 is left out, so translation has no effect. Scale still
    // applies, so a unit vector may come back with another length.
    Vector3 MultiplyVector(Vector3 v) const {
        return {(*this)(0, 0) * v.x + (*this)(0, 1) * v.y + (*this)(0, 2) * v.z,
                (*this)(1, 0) * v.x + (*this)(1, 1) * v.y + (*this)(1, 2) * v.z,
                (*this)(2, 0) * v.x + (*this)(2, 1) * v.y + (*this)(2, 2) * v.z};
    }

    // Translation, then rotation, then scale (as an object's pose).
    static Matrix4x4 TRS(Vector3 t, Quaternion q, Vector3 s) {
        // Each of the first three columns is a rotated axis times its own scale, so scaling
        // happens along the object's axes before it turns. With t = (10, 0, 0), no rotation and
        // scale 2, the point (1, 0, 0) lands at (12, 0, 0). The formulas expect a unit quaternion.
        Matrix4x4 r;
        float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
        float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
        float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
        r(0, 0) = (1 - 2 * (yy + zz)) * s.x;
        r(1, 0) = 2 * (xy + wz) * s.x;
        r(2, 0) = 2 * (xz - wy) * s.x;
        r(0, 1) = 2 * (xy - wz) * s.y;
        r(1, 1) = (1 - 2 * (xx + zz)) * s.y;
        r(2, 1) = 2 * (yz + wx) * s.y;
        r(0, 2) = 2 * (xz + wy) * s.z;
        r(1, 2) = 2 * (yz - wx) * s.z;
        r(2, 2) = (1 - 2 * (xx + yy)) * s.z;
        r(0, 3) = t.x;
        r(1, 3) = t.y;
        r(2, 3) = t.z;
        return r;
    }
    // Right-handed view matrix looking down -z, as OpenGL expects: the world seen from a camera
    // at `eye` with rotation `q` (whose forward is +z, the game's convention).
    static Matrix4x4 View(Vector3 eye, Quaternion q) {
        // A camera's view undoes its pose, so the rotation is inverted here and the position
        // negated below.
        Matrix4x4 inv = TRS(Vector3::Zero(), q.Inverse(), Vector3::One());
        Matrix4x4 t;
        t(0, 3) = -eye.x;
        t(1, 3) = -eye.y;
        t(2, 3) = -eye.z;
        Matrix4x4 flip;  // the game looks along +z, OpenGL along -z
        flip(2, 2) = -1;
        // Read from the right: move the eye to the origin, undo the rotation, then mirror z. An
        // unrotated camera at (0, 0, -10) sees the world origin first at z = 10, then at z = -10,
        // ten units ahead for OpenGL. Translating after the rotation would need a rotated offset
        // instead of -eye.
        return flip * inv * t;
    }
    // Projects view space, where visible points have negative z, into OpenGL's -1..1 cube once
    // divided by w. zNear and zFar must differ, and zNear must be above 0.
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
        Matrix4x4 r;
        // The cotangent of half the vertical angle: 90 degrees gives 1, and a narrower angle gives
        // more, which magnifies.
        float f = 1.0f / std::tan(fovYDegrees * kDeg2Rad * 0.5f);
        // An aspect of 2 halves the x scale, so shapes keep their proportions on a wide screen. An
        // aspect of zero or less, as with an empty window, falls back to a square one.
        r(0, 0) = aspect > 0 ? f / aspect : f;
        r(1, 1) = f;
        // This and the next term send -zNear to -1 and -zFar to 1 after the divide. With planes at
        // 1 and 3 they are -2 and -3: z = -1 gives -1 / 1, and z = -3 gives 3 / 3.
        r(2, 2) = (zFar + zNear) / (zNear - zFar);
        r(2, 3) = 2 * zFar * zNear / (zNear - zFar);
        // Makes w equal to -z, the distance ahead of the camera, so dividing by it shrinks far
        // things.
        r(3, 2) = -1;
        // Clears the identity's 1, which would otherwise be added to that distance.
        r(3, 3) = 0;
        return r;
    }
    // Maps the given box to -1..1 on each axis without perspective; w stays 1. With left 0 and
    // right 800 the x scale is 0.0025 and the offset -1, so 0 goes to -1 and 800 to 1. The two
    // bounds of each axis must differ.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar) {
        Matrix4x4 r;
        r(0, 0) = 2 / (right - left);
        r(1, 1) = 2 / (top - bottom);
        // Negative because view space looks along -z: -zNear goes to -1 and -zFar to 1.
        r(2, 2) = -2 / (zFar - zNear);
        r(0, 3) = -(right + left) / (right - left);
        r(1, 3) = -(top + bottom) / (top - bottom);
        r(2, 3) = -(zFar + zNear) / (zFar - zNear);
        return r;
    }
    // General inverse; the identity for a singular matrix.
    Matrix4x4 Inverse() const;
};

inline Matrix4x4 Matrix4x4::Inverse() const {
    const auto& a = m;
    // Holds the adjugate, the transposed cofactors, in the same column-major layout as m. It stays
    // undivided until the determinant, which is built from it, is known.
    std::array<float, 16> inv{};
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] +
             a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
             a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] +
             a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
              a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
             a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] +
             a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] -
             a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] +
              a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] -
             a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] +
              a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] -
              a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] -
             a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Reuses finished cofactors: the first column of the matrix times the first row of the
    // adjugate is the determinant.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // The limit is absolute, not relative to the matrix's size. A uniform scale of 0.001 has
    // determinant 1e-9 and is inverted, while one of 1e-7 has 1e-21 and gives the identity.
    if (std::fabs(det) < 1e-20f) return Identity();
    Matrix4x4 r;
    for (int i = 0; i < 16; ++i)
        r.m[static_cast<size_t>(i)] = inv[static_cast<size_t>(i)] / det;
    return r;
}

}  // namespace engine
