#include "platform/navigation/ColliderSources.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

// The collider's frame as physics reads it: world position and rotation, and the product of the
// scales up the hierarchy applied in the object's own axes.
struct Frame {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;

    Vector3 Point(const Vector3& local) const { return position + rotation * Vector3::Scale(scale, local); }
};

Frame FrameOf(const Collider& collider) {
    const Transform& t = collider.transform();
    return {t.position(), t.rotation(), t.lossyScale()};
}

Vector3 Abs(const Vector3& v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

// The nearest body on the collider's object or above that physics counts (enabled, active).
const Rigidbody* NearestBody(const Collider& collider) {
    for (const Transform* t = &collider.transform(); t; t = t->parent()) {
        const auto* body = t->gameObject().GetComponent<Rigidbody>();
        if (body && body->isActiveAndEnabled()) return body;
    }
    return nullptr;
}

NavMeshBuildSource FromBox(const Frame& frame, const ShapeDescription& shape) {
    Vector3 corners[8];
    for (int i = 0; i < 8; ++i) {
        const Vector3 local{(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f};
        corners[i] = frame.Point(shape.center + Vector3::Scale(local, shape.size));
    }
    // Mirroring scales are fine: the corners are wound outwards whatever order they come in.
    return NavMeshBuildSource::BoxFromCorners(corners, NavMeshArea::Walkable);
}

NavMeshBuildSource FromSphere(const Frame& frame, const ShapeDescription& shape) {
    const Vector3 s = Abs(frame.scale);
    const float diameter = 2.0f * std::fabs(shape.radius) * std::max({s.x, s.y, s.z});
    return NavMeshBuildSource::Box(frame.Point(shape.center), {diameter, diameter, diameter});
}

// The capsule's own box: as long as the capsule along its axis, as wide as its caps across it.
NavMeshBuildSource FromCapsule(const Frame& frame, const ShapeDescription& shape) {
    const Vector3 s = Abs(frame.scale);
    const int axis = std::clamp(shape.direction, 0, 2);
    const float radius = std::fabs(shape.radius) * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    Vector3 size{2.0f * radius, 2.0f * radius, 2.0f * radius};
    size[axis] = std::max(std::fabs(shape.height) * s[axis], 2.0f * radius);
    return NavMeshBuildSource::Box(frame.Point(shape.center), size, frame.rotation);
}

// Physics scales meshes by the scale's size only, so a mirrored object keeps its triangles facing the
// same way; walkers need the faces physics stands them on, so the mesh is placed the same way.
NavMeshBuildSource FromMesh(const Frame& frame, const TriangleMesh& mesh) {
    const Frame unmirrored{frame.position, frame.rotation, Abs(frame.scale)};
    NavMeshBuildSource source;
    source.vertices.reserve(mesh.vertices().size());
    for (const Vector3& v : mesh.vertices())
        source.vertices.push_back(unmirrored.Point(v));
    // Both sides wind front faces clockwise, i.e. (b - a) x (c - a) points out of the front.
    source.indices = mesh.indices();
    return source;
}

}  // namespace

bool ColliderSources::IsStatic(const Collider& collider) {
    if (!collider.isActiveAndEnabled() || collider.isTrigger()) return false;
    const ShapeDescription shape = collider.Describe();
    // Physics never lets a mesh move with a body, so a mesh stays level geometry even under one.
    if (shape.kind == ShapeKind::Mesh) return shape.mesh != nullptr;
    const Rigidbody* body = NearestBody(collider);
    return !body || body->isKinematic();
}

void ColliderSources::AppendSource(const Collider& collider, std::vector<NavMeshBuildSource>& out) {
    const ShapeDescription shape = collider.Describe();
    const Frame frame = FrameOf(collider);
    switch (shape.kind) {
        case ShapeKind::Box:
            out.push_back(FromBox(frame, shape));
            break;
        case ShapeKind::Sphere:
            out.push_back(FromSphere(frame, shape));
            break;
        case ShapeKind::Capsule:
            out.push_back(FromCapsule(frame, shape));
            break;
        case ShapeKind::Mesh:
            if (shape.mesh && !shape.mesh->indices().empty()) out.push_back(FromMesh(frame, *shape.mesh));
            break;
    }
}

void ColliderSources::Collect(std::vector<NavMeshBuildSource>& out) {
    for (const Collider* collider : FindObjectsOfType<Collider>())
        if (IsStatic(*collider)) AppendSource(*collider, out);
}
