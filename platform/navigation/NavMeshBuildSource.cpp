#include "platform/navigation/NavMeshTypes.h"

namespace {
// Corner indices of each face (bit 0: +x, bit 1: +y, bit 2: +z), as two triangles.
constexpr int kFaces[6][4] = {
    {0, 2, 6, 4}, {1, 5, 7, 3},  // -x, +x
    {0, 4, 5, 1}, {2, 3, 7, 6},  // -y, +y
    {0, 1, 3, 2}, {4, 6, 7, 5},  // -z, +z
};
}  // namespace

NavMeshBuildSource NavMeshBuildSource::Box(const Vector3& center, const Vector3& size,
                                           const Quaternion& rotation, NavMeshArea area) {
    Vector3 corners[8];
    for (int i = 0; i < 8; ++i) {
        Vector3 local{(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f};
        corners[i] = center + rotation * Vector3::Scale(local, size);
    }
    return BoxFromCorners(corners, area);
}

NavMeshBuildSource NavMeshBuildSource::BoxFromCorners(const Vector3 (&corners)[8], NavMeshArea area) {
    NavMeshBuildSource source;
    source.area = area;
    source.vertices.assign(corners, corners + 8);
    Vector3 middle;
    for (const Vector3& corner : corners)
        middle += corner * 0.125f;
    for (const auto& face : kFaces) {
        const int triangles[2][3] = {{face[0], face[1], face[2]}, {face[0], face[2], face[3]}};
        for (const auto& t : triangles) {
            const Vector3& a = corners[t[0]];
            const Vector3& b = corners[t[1]];
            const Vector3& c = corners[t[2]];
            // Clockwise seen from outside means the (b - a) x (c - a) normal points outwards.
            bool outward = Vector3::Dot(Vector3::Cross(b - a, c - a), (a + b + c) / 3.0f - middle) >= 0.0f;
            source.indices.insert(source.indices.end(), {t[0], outward ? t[1] : t[2], outward ? t[2] : t[1]});
        }
    }
    return source;
}
