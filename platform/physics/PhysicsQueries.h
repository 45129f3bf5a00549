#pragma once
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/physics/RaycastHit.h"

class Collider;
class PhysicsWorld;

// The queries behind Physics: broad-phase walks over the library's tree with exact per-shape tests.
namespace physics {

/// What every query shares: which colliders count, and how far to look.
struct QueryFilter {
    /// Layers that count.
    int layerMask = ~0;
    /// Whether triggers count.
    bool triggers = false;
};

/// The nearest hit of a ray (unit direction) within maxDistance.
bool RayFirst(PhysicsWorld& world, const Vector3& origin, const Vector3& direction, float maxDistance,
              const QueryFilter& filter, RaycastHit& hit);
/// Every collider hit by a ray, nearest first, into `hits`.
int RayAll(PhysicsWorld& world, const Vector3& origin, const Vector3& direction, float maxDistance,
           const QueryFilter& filter, std::vector<RaycastHit>& hits);
/// The nearest hit of a capsule (a sphere when point1 == point2) swept along a unit direction.
bool SweepFirst(PhysicsWorld& world, const Vector3& point1, const Vector3& point2, float radius,
                const Vector3& direction, float maxDistance, const QueryFilter& filter, RaycastHit& hit);
/// Colliders touching the capsule between point1 and point2; with `results` null, stops at the first and
/// answers 1.
int Overlap(PhysicsWorld& world, const Vector3& point1, const Vector3& point2, float radius,
            const QueryFilter& filter, std::vector<Collider*>* results);

}  // namespace physics
