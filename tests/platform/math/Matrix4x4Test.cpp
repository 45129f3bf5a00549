/*
 * Checks 4x4 matrix maths by comparing results with independently known answers: quaternion
 * arithmetic, hand-picked points, or the identity matrix. MatrixNear compares whole matrices and
 * names the first element that differs, while VectorNear handles transformed points. The random
 * cases draw from a generator with static state, so the fixture seeds it before each test and
 * resets it afterwards. The later tests pin down the clip-space range and the +z view direction
 * that the projection and look-at builders share.
 */
#include <gtest/gtest.h>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Random.h"
#include "tests/platform/math/MathAssertions.h"

namespace {

::testing::AssertionResult MatrixNear(const Matrix4x4& actual, const Matrix4x4& expected, float tolerance) {
    // Elements are compared by absolute difference and the bound is inclusive, so a tolerance of 0
    // still accepts equal values. The index reported is the raw storage index, where row r, column
    // c is r + 4 * c.
    for (int i = 0; i < 16; ++i) {
        if (Mathf::Abs(actual.m[i] - expected.m[i]) > tolerance) {
            return ::testing::AssertionFailure()
                   << "element " << i << " is " << actual.m[i] << ", expected " << expected.m[i];
        }
    }
    return ::testing::AssertionSuccess();
}

class Matrix4x4Test : public ::testing::Test {
protected:
    // A fixed seed makes the random matrices the same on each run, so a failing case can be
    // reproduced. TearDown still runs after a failed ASSERT, which keeps this seed from leaking
    // into later tests.
    void SetUp() override { Random::InitState(1234); }
    void TearDown() override { Random::Reset(); }
};

TEST_F(Matrix4x4Test, StorageIsColumnMajor) {
    const Matrix4x4 t = Matrix4x4::Translate(Vector3(7, 8, 9));
    // Translation is column 3, and columns are stored one after another: row 0 of column 3 is 0 +
    // 4 * 3 = 12.
    EXPECT_EQ(t.m[12], 7.0f);
    EXPECT_EQ(t.m[13], 8.0f);
    EXPECT_EQ(t.m[14], 9.0f);
    EXPECT_EQ(t(0, 3), 7.0f);
    EXPECT_TRUE(VectorNear(t.GetPosition(), Vector3(7, 8, 9)));
}

TEST_F(Matrix4x4Test, TrsAgreesWithQuaternionTimesVector) {
    for (int i = 0; i < 200; ++i) {
        const Vector3 position = Random::insideUnitSphere() * 50.0f;
        const Quaternion rotation = Random::rotation();
        const Vector3 scale(Random::Range(0.1f, 3.0f), Random::Range(0.1f, 3.0f), Random::Range(0.1f, 3.0f));
        const Vector3 point = Random::insideUnitSphere() * 10.0f;
        const Matrix4x4 m = Matrix4x4::TRS(position, rotation, scale);
        // The order is scale, then rotate, then translate. Scaling after the rotation would shear
        // the result whenever the three scales differ.
        const Vector3 expected = position + rotation * Vector3::Scale(scale, point);
        ASSERT_TRUE(VectorNear(m.MultiplyPoint3x4(point), expected, 1e-3f));
        ASSERT_TRUE(VectorNear(m.MultiplyPoint(point), expected, 1e-3f));
        // A direction has no position, so the expected value is the same expression without the
        // translation.
        ASSERT_TRUE(VectorNear(m.MultiplyVector(point), rotation * Vector3::Scale(scale, point), 1e-3f));
    }
}

TEST_F(Matrix4x4Test, ProductAppliesRightOperandFirst) {
    const Matrix4x4 a = Matrix4x4::TRS(Vector3(1, 2, 3), Quaternion::Euler(10, 20, 30), Vector3(2, 2, 2));
    const Matrix4x4 b = Matrix4x4::TRS(Vector3(-4, 0, 1), Quaternion::Euler(-50, 5, 0), Vector3(1, 3, 1));
    const Vector3 p(0.5f, -1.0f, 2.0f);
    // Both factors carry a translation and a rotation, so swapping the operands would give a
    // different point.
    EXPECT_TRUE(VectorNear((a * b).MultiplyPoint(p), a.MultiplyPoint(b.MultiplyPoint(p)), 1e-4f));
    // Multiplying by identity involves just ones and zeros, so no rounding is allowed for.
    EXPECT_TRUE(MatrixNear(a * Matrix4x4::identity, a, 0.0f));
}

TEST_F(Matrix4x4Test, InverseUndoesAffineAndProjectiveMatrices) {
    for (int i = 0; i < 50; ++i) {
        const Matrix4x4 m = Matrix4x4::TRS(
            Random::insideUnitSphere() * 20.0f, Random::rotation(),
            Vector3(Random::Range(0.2f, 4.0f), Random::Range(0.2f, 4.0f), Random::Range(0.2f, 4.0f)));
        // Scales start at 0.2, which keeps the determinant away from zero. Both orders are
        // checked, so the result has to work as a left and as a right inverse.
        ASSERT_TRUE(MatrixNear(m * m.inverse(), Matrix4x4::identity, 1e-4f));
        ASSERT_TRUE(MatrixNear(m.inverse() * m, Matrix4x4::identity, 1e-4f));
    }
    const Matrix4x4 projection = Matrix4x4::Perspective(70.0f, 16.0f / 9.0f, 0.1f, 500.0f);
    // A projection's bottom row is not 0, 0, 0, 1, so an inverse that assumed an affine matrix
    // would fail here.
    EXPECT_TRUE(MatrixNear(projection * projection.inverse(), Matrix4x4::identity, 1e-4f));
    // A dense matrix with no special structure.
    Matrix4x4 dense;
    const float values[16] = {2, 1, 0, 3, -1, 4, 2, 0, 0.5f, 0, 3, 1, 1, -2, 1, 5};
    for (int i = 0; i < 16; ++i)
        dense.m[i] = values[i];
    EXPECT_TRUE(MatrixNear(dense * dense.inverse(), Matrix4x4::identity, 1e-5f));
    // For a pure scale the determinant is the product of the factors: 2 * 3 * 4 = 24.
    EXPECT_NEAR(Matrix4x4::Scale(Vector3(2, 3, 4)).determinant(), 24.0f, 1e-5f);
}

TEST_F(Matrix4x4Test, SingularMatrixInvertsToZero) {
    // Scaling y by 0 flattens space onto a plane, which cannot be undone. Callers get the zero
    // matrix back instead of infinities from dividing by a zero determinant.
    const Matrix4x4 flat = Matrix4x4::Scale(Vector3(1, 0, 1));
    EXPECT_EQ(flat.determinant(), 0.0f);
    EXPECT_TRUE(flat.inverse() == Matrix4x4::zero);
}

TEST_F(Matrix4x4Test, TransposeSwapsRowsAndColumns) {
    // The translation makes the matrix clearly asymmetric: the 1 at row 0, column 3 must move to
    // row 3, column 0.
    const Matrix4x4 m = Matrix4x4::TRS(Vector3(1, 2, 3), Quaternion::Euler(0, 90, 0), Vector3::one);
    const Matrix4x4 t = m.transpose();
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(t(r, c), m(c, r));
    }
    // A rotation's transpose is its inverse.
    const Matrix4x4 rotation = Matrix4x4::Rotate(Quaternion::Euler(30, 40, 50));
    EXPECT_TRUE(MatrixNear(rotation.transpose(), rotation.inverse(), 1e-5f));
}

TEST_F(Matrix4x4Test, PerspectiveMapsTheFrustumToClipSpace) {
    const float near = 0.5f;
    const float far = 100.0f;
    const float aspect = 2.0f;
    const Matrix4x4 p = Matrix4x4::Perspective(90.0f, aspect, near, far);
    // The camera looks down +z: the centre of the near plane goes to depth -1, the far plane to +1.
    EXPECT_TRUE(VectorNear(p.MultiplyPoint(Vector3(0, 0, near)), Vector3(0, 0, -1)));
    // The tolerance is looser here than for the near plane.
    EXPECT_TRUE(VectorNear(p.MultiplyPoint(Vector3(0, 0, far)), Vector3(0, 0, 1), 1e-3f));
    // With a 90 degree vertical field the top edge at depth d is at y = d; the side at x = aspect * d.
    EXPECT_TRUE(
        VectorNear(p.MultiplyPoint(Vector3(0, 10, 10)), Vector3(0, 1, p.MultiplyPoint({0, 0, 10}).z)));
    // At depth 10 the half width is 2 * 10 = 20, so x = 20 lands exactly on the right edge.
    EXPECT_NEAR(p.MultiplyPoint(Vector3(20, 0, 10)).x, 1.0f, 1e-5f);
    EXPECT_EQ(p(3, 2), 1.0f);  // clip w is view z
}

TEST_F(Matrix4x4Test, OrthoMapsTheBoxToClipSpace) {
    // The arguments run left, right, bottom, top, near, far, as the two opposite corners below
    // show.
    const Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -3, 3, 1, 11);
    EXPECT_TRUE(VectorNear(o.MultiplyPoint(Vector3(-4, -3, 1)), Vector3(-1, -1, -1)));
    EXPECT_TRUE(VectorNear(o.MultiplyPoint(Vector3(4, 3, 11)), Vector3(1, 1, 1)));
    // Depth is linear here, unlike in a perspective matrix: z = 6 is midway between 1 and 11, so
    // it maps to 0.
    EXPECT_TRUE(VectorNear(o.MultiplyPoint(Vector3(0, 0, 6)), Vector3(0, 0, 0)));
}

TEST_F(Matrix4x4Test, LookAtPlacesAndAimsAnObject) {
    const Vector3 eye(3, 4, -5);
    const Vector3 target(-2, 1, 6);
    // The result places an object in the world, so it maps local space to world space. It is not
    // yet a view matrix.
    const Matrix4x4 m = Matrix4x4::LookAt(eye, target);
    EXPECT_TRUE(VectorNear(m.GetPosition(), eye));
    EXPECT_TRUE(VectorNear(m.MultiplyVector(Vector3::forward), (target - eye).normalized()));
    // Its inverse is the view matrix: the target ends up straight ahead on +z.
    const Vector3 inView = m.inverse().MultiplyPoint(target);
    // The offset (-5, -3, 11) has squared length 155, so the target should appear about 12.45
    // units ahead.
    EXPECT_TRUE(VectorNear(inView, Vector3(0, 0, Vector3::Distance(eye, target)), 1e-3f));
}

}  // namespace
