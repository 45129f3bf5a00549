/*
 * Answers ray, sweep and overlap queries against the physics world. Each query walks Bullet's
 * broad phase for candidate objects, turns them into colliders, filters those by layer and trigger
 * flag, and only then runs an exact test. Bullet's object for a body stands for several colliders,
 * so the walk unfolds it into the body's solid children. Frames come from the library's current
 * transforms, not from the game objects, so a query sees the world as last synced or stepped.
 */
#include "platform/physics/PhysicsQueries.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace physics {
namespace {

// Uses the object's present layer rather than the synced copy in the collider's core.
bool Counts(const Collider& collider, const QueryFilter& filter) {
    return LayerMask::Contains(filter.layerMask, collider.gameObject().layer) &&
           (filter.triggers || !collider.isTrigger());
}

// Calls `visit` for each collider a library object stands for: itself, or a body's solid children.
template <class F>
void ForEachCollider(const btCollisionObject* object, F&& visit) {
    if (object->getUserIndex() == static_cast<int>(ObjectKind::Collider)) {
        auto* collider = static_cast<Collider*>(object->getUserPointer());
        if (collider->Core().Shape()) visit(*collider);
    } else if (object->getUserIndex() == static_cast<int>(ObjectKind::Body)) {
        // Triggers riding on the body are not among its children; they have collision objects of
        // their own, so no collider is visited through both.
        const auto& children = static_cast<Rigidbody*>(object->getUserPointer())->Core().children;
        for (std::size_t i = 0; i < children.size(); ++i)
            visit(*children[i]);
    }
}

// Walks the broad phase along a segment; `test` sees each candidate collider once.
template <class F>
struct SegmentWalk : btBroadphaseRayCallback {
    F& test;
    SegmentWalk(const btVector3& from, const btVector3& to, F& test) : test(test) {
        btVector3 direction = to - from;
        // The two points must differ, as a segment without length has no direction to normalise.
        direction.normalize();
        for (int i = 0; i < 3; ++i) {
            // An axis the segment does not move along gets a huge inverse instead of a division by
            // zero. From the origin to (0, 0, 5) the inverses are huge, huge and 1, and
            // m_lambda_max is 5.
            m_rayDirectionInverse[i] = direction[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        m_lambda_max = direction.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        ForEachCollider(static_cast<const btCollisionObject*>(proxy->m_clientObject), test);
        return true;
    }
};

template <class F>
struct BoxWalk : btBroadphaseAabbCallback {
    F& test;
    explicit BoxWalk(F& test) : test(test) {}
    bool process(const btBroadphaseProxy* proxy) override {
        ForEachCollider(static_cast<const btCollisionObject*>(proxy->m_clientObject), test);
        return true;
    }
};

// The nearest front face of a mesh along a segment given in the mesh's own unscaled space.
struct MeshRay : btTriangleRaycastCallback {
    btScalar best = 1.0f;
    btVector3 normal{0, 1, 0};
    int triangle = -1;
    // Back faces are dropped and the normal is reported as the triangle's winding gives it, not
    // flipped towards the ray.
    MeshRay(const btVector3& from, const btVector3& to)
        : btTriangleRaycastCallback(from, to, kF_FilterBackfaces | kF_KeepUnflippedNormal) {}
    btScalar reportHit(const btVector3& hitNormal, btScalar fraction, int, int triangleIndex) override {
        if (fraction < best) {
            best = fraction;
            normal = hitNormal;
            triangle = triangleIndex;
        }
        // Bullet takes the returned value as its new hit fraction, so triangles farther away are
        // skipped from then on.
        return fraction;
    }
};

bool RayMesh(const ColliderCore& core, const Pose& frame, const Vector3& origin, const Vector3& direction,
             float limit, float& distance, Vector3& normal, int& triangle) {
    const ShapeGeometry& g = core.geometry;
    if (!g.mesh || !g.mesh->Data().tree) return false;
    const Vector3 s = g.meshScale;
    // A mesh flattened on an axis has no inverse scale, so it cannot be hit by rays.
    if (s.x == 0.0f || s.y == 0.0f || s.z == 0.0f) return false;
    // Fractions along a segment survive the mesh's scale, so the ray goes into unscaled mesh space.
    const Vector3 from = ToLocal(frame, origin);
    // With limit 10 and scale 2, a ray along x from the mesh's origin ends at 10 in its frame and
    // at 5 unscaled. A triangle at 2.5 gives the fraction 0.5 and so the distance 5.
    const Vector3 to = ToLocal(frame, origin + direction * limit);
    const Vector3 inverse(1.0f / s.x, 1.0f / s.y, 1.0f / s.z);
    MeshRay ray(ToBt(Vector3::Scale(from, inverse)), ToBt(Vector3::Scale(to, inverse)));
    g.mesh->Data().tree->performRaycast(&ray, ray.m_from, ray.m_to);
    if (ray.triangle < 0) return false;
    distance = ray.best * limit;
    // Normals take the inverse scale, or they would tilt off the surface: under scale (2, 1, 1) a
    // normal along (1, 1, 0) becomes one along (0.5, 1, 0).
    normal = (frame.rotation * Vector3::Scale(FromBt(ray.normal), inverse)).normalized();
    triangle = ray.triangle;
    return true;
}

struct TriangleTouch : btTriangleCallback {
    Vector3 a;
    Vector3 b;
    float radius = 0.0f;
    bool found = false;
    // Bullet offers no way to stop this walk, so once something is found the remaining triangles
    // skip the costly distance test.
    void processTriangle(btVector3* corners, int, int) override {
        if (!found && DistanceSegmentTriangle(a, b, FromBt(corners[0]), FromBt(corners[1]),
                                              FromBt(corners[2])) <= radius)
            found = true;
    }
};

bool Touches(const ColliderCore& core, const Pose& frame, const Vector3& a, const Vector3& b, float radius) {
    // A segment with equal ends stands for a sphere. A distance of exactly the radius counts as
    // touching.
    if (core.geometry.kind != ShapeKind::Mesh) return DistanceToSegment(core.geometry, frame, a, b) <= radius;
    if (!core.meshShape) return false;
    TriangleTouch touch;
    // The frame holds no scale and meshShape hands out scaled triangles, so the radius can be used
    // here as it is.
    touch.a = ToLocal(frame, a);
    touch.b = ToLocal(frame, b);
    touch.radius = radius;
    const Vector3 pad(radius, radius, radius);
    core.meshShape->processAllTriangles(&touch, ToBt(Vector3::Min(touch.a, touch.b) - pad),
                                        ToBt(Vector3::Max(touch.a, touch.b) + pad));
    return touch.found;
}

bool RayCollider(const Collider& collider, const Vector3& origin, const Vector3& direction, float limit,
                 RaycastHit& hit) {
    const ColliderCore& core = collider.Core();
    const btTransform frame = core.WorldFrame();
    float distance = 0.0f;
    Vector3 normal;
    int triangle = -1;
    bool found = false;
    if (core.geometry.kind == ShapeKind::Mesh) {
        found = RayMesh(core, FromBt(frame), origin, direction, limit, distance, normal, triangle);
    } else {
        // Into the shape's frame with the basis alone: rays are the hottest query.
        const btMatrix3x3& basis = frame.getBasis();
        // A vector times a matrix in Bullet multiplies by the transpose, which for a rotation is
        // its inverse. The normal goes back out with the basis on the left.
        const Vector3 localOrigin = FromBt((ToBt(origin) - frame.getOrigin()) * basis);
        const Vector3 localDirection = FromBt(ToBt(direction) * basis);
        Vector3 localNormal;
        found = RayPrimitiveLocal(core.geometry, localOrigin, localDirection, limit, distance, localNormal);
        if (found) normal = FromBt(basis * ToBt(localNormal)).normalized();
    }
    // On a miss the caller's hit stays untouched.
    if (!found) return false;
    hit.point = origin + direction * distance;
    hit.normal = normal;
    hit.distance = distance;
    hit.collider = const_cast<Collider*>(&collider);
    hit.triangleIndex = triangle;
    return true;
}

struct ClosestSweep : btCollisionWorld::ConvexResultCallback {
    btVector3 point;
    btVector3 normal;
    bool hit = false;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override {
        // Ties keep the earlier result. Despite their names, the point and normal stored below are
        // used as world values, which is how Bullet fills them for these sweeps.
        if (result.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        point = result.m_hitPointLocal;
        normal = result.m_hitNormalLocal;
        hit = true;
        return m_closestHitFraction;
    }
};

}  // namespace

bool RayFirst(PhysicsWorld& world, const Vector3& origin, const Vector3& direction, float maxDistance,
              const QueryFilter& filter, RaycastHit& hit) {
    float limit = maxDistance;
    bool found = false;
    auto test = [&](Collider& collider) {
        RaycastHit candidate;
        if (!Counts(collider, filter) || !RayCollider(collider, origin, direction, limit, candidate)) return;
        hit = candidate;
        // Each hit shortens the ray for the colliders after it: once one is found at 7, the next
        // is tested only up to 7. The broad phase still walks the full length.
        limit = candidate.distance;
        found = true;
    };
    SegmentWalk walk(ToBt(origin), ToBt(origin + direction * maxDistance), test);
    world.Bt().getBroadphase()->rayTest(ToBt(origin), ToBt(origin + direction * maxDistance), walk);
    return found;
}

int RayAll(PhysicsWorld& world, const Vector3& origin, const Vector3& direction, float maxDistance,
           const QueryFilter& filter, std::vector<RaycastHit>& hits) {
    hits.clear();
    auto test = [&](Collider& collider) {
        RaycastHit candidate;
        // Unlike RayFirst this keeps the full distance for each collider, and a collider adds at
        // most one hit, its nearest.
        if (Counts(collider, filter) && RayCollider(collider, origin, direction, maxDistance, candidate))
            hits.push_back(candidate);
    };
    SegmentWalk walk(ToBt(origin), ToBt(origin + direction * maxDistance), test);
    world.Bt().getBroadphase()->rayTest(ToBt(origin), ToBt(origin + direction * maxDistance), walk);
    // The broad phase visits in no useful order. Equal distances fall back to the instance ID, so
    // that ties come out the same way each time.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance != b.distance ? a.distance < b.distance
                                        : a.collider->GetInstanceID() < b.collider->GetInstanceID();
    });
    return static_cast<int>(hits.size());
}

bool SweepFirst(PhysicsWorld& world, const Vector3& point1, const Vector3& point2, float radius,
                const Vector3& direction, float maxDistance, const QueryFilter& filter, RaycastHit& hit) {
    const Vector3 axis = point2 - point1;
    const float half = axis.magnitude() * 0.5f;
    const Vector3 center = (point1 + point2) * 0.5f;
    btSphereShape sphere(radius);
    // Bullet's capsule height leaves out the round caps, so it is the distance between the two
    // points.
    btCapsuleShape capsule(radius, 2.0f * half);
    // Points closer together than about 2e-6 are swept as a sphere, which also avoids deriving a
    // turn from an axis of almost no length.
    const bool isCapsule = half > 1e-6f;
    const btConvexShape& shape = isCapsule ? static_cast<const btConvexShape&>(capsule) : sphere;
    // Bullet's capsule stands along y, so it is turned from up onto the axis between the points.
    const btQuaternion turn =
        isCapsule ? ToBt(Quaternion::FromToRotation(Vector3::up, axis)) : btQuaternion::getIdentity();
    const btTransform from(turn, ToBt(center));
    const btTransform to(turn, ToBt(center + direction * maxDistance));
    btVector3 low;
    btVector3 high;
    // The bounds are taken around the origin because the broad phase adds them to each box it
    // meets, so a ray from the centre can stand in for the whole shape.
    shape.getAabb(btTransform(turn, btVector3(0, 0, 0)), low, high);

    btScalar best = 1.0f;
    bool found = false;
    auto test = [&](Collider& collider) {
        if (!Counts(collider, filter)) return;
        const ColliderCore& core = collider.Core();
        const btTransform frame = core.WorldFrame();
        // A collider the shape already overlaps at its start is not reported.
        if (Touches(core, FromBt(frame), point1, point2, radius)) return;
        ClosestSweep sweep;
        // Starting from the best fraction so far lets Bullet discard anything farther. It also
        // means the fraction alone cannot show a hit, hence the separate flag.
        sweep.m_closestHitFraction = best;
        // A compound child has no object of its own in the world, so the body's object is passed,
        // together with the child's own shape and frame.
        btCollisionObject* object = core.childIndex >= 0
                                        ? static_cast<btCollisionObject*>(&core.body->Core().body)
                                        : const_cast<btCollisionObject*>(&core.object);
        btCollisionWorld::objectQuerySingle(&shape, from, to, object, core.Shape(), frame, sweep, 0.0f);
        if (!sweep.hit || sweep.m_closestHitFraction >= best) return;
        best = sweep.m_closestHitFraction;
        hit.point = FromBt(sweep.point);
        hit.normal = FromBt(sweep.normal).normalized();
        // The fraction covers the whole sweep: 0.25 of a maximum distance of 8 is 2.
        hit.distance = best * maxDistance;
        hit.collider = &collider;
        hit.triangleIndex = -1;
        found = true;
    };
    SegmentWalk walk(ToBt(center), to.getOrigin(), test);
    world.Bt().getBroadphase()->rayTest(ToBt(center), to.getOrigin(), walk, low, high);
    return found;
}

int Overlap(PhysicsWorld& world, const Vector3& point1, const Vector3& point2, float radius,
            const QueryFilter& filter, std::vector<Collider*>* results) {
    if (results) results->clear();
    int count = 0;
    auto test = [&](Collider& collider) {
        // Without a result list the caller only learns whether anything overlaps, so testing ends
        // at the first match and the count is 0 or 1.
        if ((!results && count > 0) || !Counts(collider, filter)) return;
        const ColliderCore& core = collider.Core();
        if (!Touches(core, FromBt(core.WorldFrame()), point1, point2, radius)) return;
        ++count;
        if (results) results->push_back(&collider);
    };
    BoxWalk walk(test);
    const Vector3 pad(radius, radius, radius);
    // The broad search uses the segment's box grown by the radius: (0, 0, 0) to (0, 2, 0) with 0.5
    // covers (-0.5, -0.5, -0.5) to (0.5, 2.5, 0.5). Touches then rejects what lies only in its
    // corners.
    world.Bt().getBroadphase()->aabbTest(ToBt(Vector3::Min(point1, point2) - pad),
                                         ToBt(Vector3::Max(point1, point2) + pad), walk);
    return count;
}

}  // namespace physics
