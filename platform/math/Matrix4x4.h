#pragma once
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

/// A 4x4 float matrix stored column-major (m[column * 4 + row]), as OpenGL uploads it, acting on
/// column vectors: M * v, and (A * B) * v == A * (B * v).
///
/// Camera conventions: view space is left-handed like the world (x right, y up, the camera looking
/// down +z). Perspective and Ortho map it to OpenGL clip space: x and y to -1..1, near plane to z = -1,
/// far plane to z = +1, and (for Perspective) clip w = view z. Because the camera faces +z there is no
/// axis flip: the view matrix is simply LookAt(eye, target, up).inverse().
struct Matrix4x4 {
    /// The sixteen elements, column after column.
    float m[16] = {};

    /// The zero matrix.
    constexpr Matrix4x4() = default;

    /// All zeros.
    static const Matrix4x4 zero;
    /// Ones on the diagonal.
    static const Matrix4x4 identity;

    /// Element at (row, column), both 0..3 (not range-checked).
    constexpr float& operator()(int row, int column) { return m[column * 4 + row]; }
    /// Element at (row, column), both 0..3 (not range-checked).
    constexpr float operator()(int row, int column) const { return m[column * 4 + row]; }

    /// Translation, then rotation, then scale as one matrix: T * R * S.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    /// A pure translation.
    static Matrix4x4 Translate(const Vector3& offset);
    /// A pure rotation.
    static Matrix4x4 Rotate(const Quaternion& rotation);
    /// A pure scale.
    static Matrix4x4 Scale(const Vector3& scale);
    /// Object-to-world matrix of something at `from` facing `to` with its up near `up` (see LookRotation).
    static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up = Vector3::up);
    /// Perspective projection: vertical field of view in degrees, width / height, and the two clip planes.
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);
    /// Orthographic projection of the view-space box [left, right] x [bottom, top] x [zNear, zFar].
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    /// The point transformed with the full matrix, divided by the resulting w (projections need this).
    Vector3 MultiplyPoint(const Vector3& point) const;
    /// The point transformed by the top three rows only (faster; right for TRS matrices).
    Vector3 MultiplyPoint3x4(const Vector3& point) const;
    /// The direction transformed by the upper-left 3x3 part (no translation).
    Vector3 MultiplyVector(const Vector3& vector) const;
    /// The translation part (column 3).
    constexpr Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }

    /// The determinant.
    float determinant() const;
    /// The inverse; the zero matrix when the determinant is exactly zero.
    Matrix4x4 inverse() const;
    /// Rows and columns swapped.
    Matrix4x4 transpose() const;
};

inline constexpr Matrix4x4 Matrix4x4::zero{};
inline constexpr Matrix4x4 Matrix4x4::identity = [] {
    Matrix4x4 result;
    result.m[0] = result.m[5] = result.m[10] = result.m[15] = 1.0f;
    return result;
}();

/// Matrix product: (a * b) applies b first.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
/// Exact element-wise equality.
bool operator==(const Matrix4x4& a, const Matrix4x4& b);
/// Negation of ==.
inline bool operator!=(const Matrix4x4& a, const Matrix4x4& b) {
    return !(a == b);
}
