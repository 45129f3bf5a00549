#include "platform/render/Frustum.h"

Frustum::Frustum(const Matrix4x4& m) {
    // Each plane is the last row of the matrix plus or minus one of the others (-w <= x, y, z <= w).
    for (int axis = 0; axis < 3; ++axis) {
        for (int side = 0; side < 2; ++side) {
            const float sign = side == 0 ? 1.0f : -1.0f;
            float* plane = planes[axis * 2 + side];
            for (int column = 0; column < 4; ++column)
                plane[column] = m(3, column) + sign * m(axis, column);
        }
    }
}

bool Frustum::Intersects(const Bounds& box) const {
    for (const auto& p : planes) {
        const float reach = box.extents.x * Mathf::Abs(p[0]) + box.extents.y * Mathf::Abs(p[1]) +
                            box.extents.z * Mathf::Abs(p[2]);
        const float side = p[0] * box.center.x + p[1] * box.center.y + p[2] * box.center.z + p[3];
        if (side + reach < 0.0f) return false;
    }
    return true;
}
