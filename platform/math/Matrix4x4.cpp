/*
 * Builds affine and projection matrices, applies them to points and directions, and inverts them.
 * TRS is the common builder: it starts from Rotate, and Translate and LookAt are calls to it with
 * neutral parts filled in. Determinant and inverse share one set of 2x2 minors, worked out in
 * double and narrowed to float only at the end. Each operation returns a new value and leaves its
 * operands alone.
 */
#include "platform/math/Matrix4x4.h"

#include <cmath>

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    Matrix4x4 result = Rotate(rotation);
    // Scaling the columns equals multiplying by the scale matrix on the right, so scale acts
    // first, along the object's own axes. With scale (2, 1, 1) and a 90 degree turn about z, the
    // point (1, 0, 0) becomes (2, 0, 0) and then (0, 2, 0).
    for (int row = 0; row < 3; ++row) {
        result(row, 0) *= scale.x;
        result(row, 1) *= scale.y;
        result(row, 2) *= scale.z;
    }
    result(0, 3) = position.x;
    result(1, 3) = position.y;
    result(2, 3) = position.z;
    return result;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& offset) {
    return TRS(offset, Quaternion::identity, Vector3::one);
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& rotation) {
    // The formulas below hold only for unit quaternions; a near-zero one normalises to identity
    // and so yields the identity matrix.
    const Quaternion q = rotation.normalized();
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 result = identity;
    // Each column is the image of one axis: column 0 is where x goes, column 1 y and column 2 z.
    result(0, 0) = 1.0f - 2.0f * (yy + zz);
    result(1, 0) = 2.0f * (xy + wz);
    result(2, 0) = 2.0f * (xz - wy);
    result(0, 1) = 2.0f * (xy - wz);
    result(1, 1) = 1.0f - 2.0f * (xx + zz);
    result(2, 1) = 2.0f * (yz + wx);
    result(0, 2) = 2.0f * (xz + wy);
    result(1, 2) = 2.0f * (yz - wx);
    result(2, 2) = 1.0f - 2.0f * (xx + yy);
    return result;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& scale) {
    Matrix4x4 result = identity;
    result(0, 0) = scale.x;
    result(1, 1) = scale.y;
    result(2, 2) = scale.z;
    return result;
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
    // LookRotation normalises the direction itself, so the distance between the points does not
    // matter.
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one);
}

Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float zNear, float zFar) {
    // Half the field of view sets the scale: at 90 degrees focal is 1, and a point as high as it
    // is deep lands on the top edge. The clip planes must differ and aspect must not be zero,
    // since both are divided by.
    const float focal = 1.0f / std::tan(fovDegrees * Mathf::Deg2Rad * 0.5f);
    const float depth = zFar - zNear;
    // Starts from zeros, not identity: element (3, 3) must stay 0 for w to equal view z.
    Matrix4x4 result;
    result(0, 0) = focal / aspect;
    result(1, 1) = focal;
    // With planes at 1 and 3 these are 2 and -3: z = 1 gives -1 / 1 = -1, and z = 3 gives 3 / 3 =
    // 1. Depth is not linear between them: z = 2 gives 0.5.
    result(2, 2) = (zFar + zNear) / depth;
    result(2, 3) = -2.0f * zFar * zNear / depth;
    result(3, 2) = 1.0f;
    return result;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 result = identity;
    // Each axis is scaled to a width of 2, then shifted to centre on 0. For left 0 and right 800,
    // x becomes x * 0.0025 - 1. Opposite faces must differ. The bottom row stays that of identity,
    // so w remains 1 and depth is linear.
    result(0, 0) = 2.0f / (right - left);
    result(1, 1) = 2.0f / (top - bottom);
    result(2, 2) = 2.0f / (zFar - zNear);
    result(0, 3) = -(right + left) / (right - left);
    result(1, 3) = -(top + bottom) / (top - bottom);
    result(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return result;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    const Matrix4x4& a = *this;
    // For a TRS matrix this is 1 and the division changes nothing. Under Perspective it is view z,
    // so callers must keep points off the camera's own plane, where it is 0.
    const float w = a(3, 0) * p.x + a(3, 1) * p.y + a(3, 2) * p.z + a(3, 3);
    return MultiplyPoint3x4(p) / w;
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
            a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
            a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    const Matrix4x4& a = *this;
    // Column 3 is left out, but scale in the matrix still changes the vector's length.
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

namespace {

// The 2x2 minors of the top two rows (s) and the bottom two rows (c); the determinant and every
// cofactor of a 4x4 matrix are sums of their products (Laplace expansion by complementary minors).
struct Minors {
    // Indices 0..5 stand for the column pairs 01, 02, 03, 12, 13, 23, in both arrays. Entry i of
    // one therefore complements entry 5 - i of the other, which is how the determinant pairs them.
    double s[6];
    double c[6];
    double det;
};

Minors ComputeMinors(const Matrix4x4& a) {
    // The product of two floats is exact in double, so rounding starts only at the subtractions,
    // where nearly equal products cancel.
    auto e = [&a](int row, int column) { return static_cast<double>(a(row, column)); };
    Minors k{};
    k.s[0] = e(0, 0) * e(1, 1) - e(1, 0) * e(0, 1);
    k.s[1] = e(0, 0) * e(1, 2) - e(1, 0) * e(0, 2);
    k.s[2] = e(0, 0) * e(1, 3) - e(1, 0) * e(0, 3);
    k.s[3] = e(0, 1) * e(1, 2) - e(1, 1) * e(0, 2);
    k.s[4] = e(0, 1) * e(1, 3) - e(1, 1) * e(0, 3);
    k.s[5] = e(0, 2) * e(1, 3) - e(1, 2) * e(0, 3);
    k.c[0] = e(2, 0) * e(3, 1) - e(3, 0) * e(2, 1);
    k.c[1] = e(2, 0) * e(3, 2) - e(3, 0) * e(2, 2);
    k.c[2] = e(2, 0) * e(3, 3) - e(3, 0) * e(2, 3);
    k.c[3] = e(2, 1) * e(3, 2) - e(3, 1) * e(2, 2);
    k.c[4] = e(2, 1) * e(3, 3) - e(3, 1) * e(2, 3);
    k.c[5] = e(2, 2) * e(3, 3) - e(3, 2) * e(2, 3);
    k.det = k.s[0] * k.c[5] - k.s[1] * k.c[4] + k.s[2] * k.c[3] + k.s[3] * k.c[2] - k.s[4] * k.c[1] +
            k.s[5] * k.c[0];
    return k;
}

}  // namespace

float Matrix4x4::determinant() const {
    // Narrowing can turn a tiny determinant into 0 although inverse() still works: a uniform scale
    // of 1e-16 has determinant 1e-48, below float range, yet inverts to 1e16.
    return static_cast<float>(ComputeMinors(*this).det);
}

Matrix4x4 Matrix4x4::inverse() const {
    const Minors k = ComputeMinors(*this);
    // Only an exact zero is refused; a nearly singular matrix still inverts, into very large
    // elements.
    if (k.det == 0.0) return zero;
    auto e = [this](int row, int column) { return static_cast<double>((*this)(row, column)); };
    const double* s = k.s;
    const double* c = k.c;
    // The cofactors are already transposed here, so entries copy straight across by row and
    // column. The first two columns use the bottom-row minors, the last two the top-row ones.
    const double adjugate[4][4] = {
        {e(1, 1) * c[5] - e(1, 2) * c[4] + e(1, 3) * c[3], -e(0, 1) * c[5] + e(0, 2) * c[4] - e(0, 3) * c[3],
         e(3, 1) * s[5] - e(3, 2) * s[4] + e(3, 3) * s[3], -e(2, 1) * s[5] + e(2, 2) * s[4] - e(2, 3) * s[3]},
        {-e(1, 0) * c[5] + e(1, 2) * c[2] - e(1, 3) * c[1], e(0, 0) * c[5] - e(0, 2) * c[2] + e(0, 3) * c[1],
         -e(3, 0) * s[5] + e(3, 2) * s[2] - e(3, 3) * s[1], e(2, 0) * s[5] - e(2, 2) * s[2] + e(2, 3) * s[1]},
        {e(1, 0) * c[4] - e(1, 1) * c[2] + e(1, 3) * c[0], -e(0, 0) * c[4] + e(0, 1) * c[2] - e(0, 3) * c[0],
         e(3, 0) * s[4] - e(3, 1) * s[2] + e(3, 3) * s[0], -e(2, 0) * s[4] + e(2, 1) * s[2] - e(2, 3) * s[0]},
        {-e(1, 0) * c[3] + e(1, 1) * c[1] - e(1, 2) * c[0], e(0, 0) * c[3] - e(0, 1) * c[1] + e(0, 2) * c[0],
         -e(3, 0) * s[3] + e(3, 1) * s[1] - e(3, 2) * s[0],
         e(2, 0) * s[3] - e(2, 1) * s[1] + e(2, 2) * s[0]}};
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            result(row, column) = static_cast<float>(adjugate[row][column] / k.det);
        }
    }
    return result;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column)
            result(column, row) = (*this)(row, column);
    }
    return result;
}

// Order matters: Translate(5, 0, 0) * Scale(2, 2, 2) takes x = 1 to 7, while the reverse order
// takes it to 12.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0.0f;
            for (int i = 0; i < 4; ++i)
                sum += a(row, i) * b(i, column);
            result(row, column) = sum;
        }
    }
    return result;
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 16; ++i) {
        // There is no tolerance, so a matrix times its inverse may not equal identity. A NaN
        // element makes a matrix unequal even to itself.
        if (a.m[i] != b.m[i]) return false;
    }
    return true;
}
