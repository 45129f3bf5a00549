/*
 * Answers the game's spatial questions by checking and normalizing the arguments, then passing
 * them to the query functions with the current world. The simpler queries forward to the general
 * ones: a linecast becomes a ray, a swept sphere a capsule. A query without a world, or with
 * arguments it cannot use, reports nothing found. Collision rules go to the layer table or, for
 * single pairs of colliders, to the world.
 */
#include "platform/physics/Physics.h"

#include <algorithm>

#include "platform/physics/LayerMatrix.h"
#include "platform/physics/PhysicsQueries.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

// Infinite reach is cut to 10 km: beyond any level, and short enough to keep distances precise.
constexpr float kFarthest = 10000.0f;

physics::QueryFilter Filter(int layerMask, QueryTriggerInteraction triggers) {
    physics::QueryFilter filter;
    filter.layerMask = layerMask;
    // The global setting is read at each call, so changing it affects the next query; an explicit
    // Collide overrides it.
    filter.triggers = triggers == QueryTriggerInteraction::Collide ||
                      (triggers == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
    return filter;
}

// The world to ask, synced first when asked to; nullptr when there is nothing to find.
PhysicsWorld* QueryWorld() {
    PhysicsWorld* world = PhysicsWorld::Find();
    // Has to come before the query reads any collider, or moved objects would be found at their
    // old places.
    if (world && Physics::autoSyncTransforms) world->SyncTransforms();
    return world;
}

bool Reach(const Vector3& direction, float maxDistance, Vector3& unit, float& reach) {
    unit = direction.normalized();
    // An infinite maxDistance becomes 10000, while a negative one passes through and is rejected
    // below.
    reach = std::min(maxDistance, kFarthest);
    // Refuses a direction with no length left after normalizing, since it leads nowhere; a reach
    // of 0 is still accepted.
    return unit.sqrMagnitude() > 0.0f && reach >= 0.0f;
}

}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    Vector3 unit;
    float reach = 0.0f;
    PhysicsWorld* world = QueryWorld();
    // Returning here leaves the caller's hit as it was, so it means something only when the result
    // is true.
    if (!world || !Reach(direction, maxDistance, unit, reach)) return false;
    return physics::RayFirst(*world, origin, unit, reach, Filter(layerMask, triggers), hit);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit ignored;
    return Raycast(origin, direction, ignored, maxDistance, layerMask, triggers);
}

int Physics::RaycastAll(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& hits,
                        float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    // Cleared before any early return, so hits from an earlier call never remain beside a count of
    // 0.
    hits.clear();
    Vector3 unit;
    float reach = 0.0f;
    PhysicsWorld* world = QueryWorld();
    if (!world || !Reach(direction, maxDistance, unit, reach)) return 0;
    return physics::RayAll(*world, origin, unit, reach, Filter(layerMask, triggers), hits);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction triggers) {
    const Vector3 span = end - start;
    // The unnormalized span supplies both direction and length: from (0, 0, 0) to (3, 4, 0) the
    // reach is 5. Equal end points give a zero direction and so no hit, and a segment longer than
    // kFarthest is cut there.
    return Raycast(start, span, hit, span.magnitude(), layerMask, triggers);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, int layerMask,
                       QueryTriggerInteraction triggers) {
    RaycastHit ignored;
    return Linecast(start, end, ignored, layerMask, triggers);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    // A sphere is a capsule whose two end centres coincide.
    return CapsuleCast(origin, origin, radius, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::CapsuleCast(const Vector3& point1, const Vector3& point2, float radius,
                          const Vector3& direction, RaycastHit& hit, float maxDistance, int layerMask,
                          QueryTriggerInteraction triggers) {
    Vector3 unit;
    float reach = 0.0f;
    PhysicsWorld* world = QueryWorld();
    // A radius of 0 is allowed; only negative ones are refused.
    if (!world || radius < 0.0f || !Reach(direction, maxDistance, unit, reach)) return false;
    return physics::SweepFirst(*world, point1, point2, radius, unit, reach, Filter(layerMask, triggers), hit);
}

int Physics::OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results,
                           int layerMask, QueryTriggerInteraction triggers) {
    results.clear();
    PhysicsWorld* world = QueryWorld();
    if (!world || radius < 0.0f) return 0;
    // Both end centres are the same point, which makes the tested capsule a sphere.
    return physics::Overlap(*world, center, center, radius, Filter(layerMask, triggers), &results);
}

bool Physics::CheckSphere(const Vector3& center, float radius, int layerMask,
                          QueryTriggerInteraction triggers) {
    return CheckCapsule(center, center, radius, layerMask, triggers);
}

bool Physics::CheckCapsule(const Vector3& start, const Vector3& end, float radius, int layerMask,
                           QueryTriggerInteraction triggers) {
    PhysicsWorld* world = QueryWorld();
    if (!world || radius < 0.0f) return false;
    // Only whether something overlaps matters here, so no list is passed and the count is compared
    // with 0.
    return physics::Overlap(*world, start, end, radius, Filter(layerMask, triggers), nullptr) > 0;
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    // The table stores which layers touch, the opposite of ignore. Layers outside 0..31 change
    // nothing.
    physics::SetLayersCollide(layer1, layer2, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    // A layer outside 0..31 counts as ignored, because LayersCollide returns false for it.
    return !physics::LayersCollide(layer1, layer2);
}

void Physics::IgnoreCollision(Collider& collider1, Collider& collider2, bool ignore) {
    if (PhysicsWorld* world = PhysicsWorld::Get()) world->SetIgnored(collider1, collider2, ignore);
}

bool Physics::GetIgnoreCollision(const Collider& collider1, const Collider& collider2) {
    PhysicsWorld* world = PhysicsWorld::Find();
    // Without a world no pair counts as ignored.
    return world && world->IsIgnored(collider1, collider2);
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->SyncTransforms();
}

void Physics::Reset() {
    gravity = Vector3(0.0f, -9.81f, 0.0f);
    queriesHitTriggers = false;
    autoSyncTransforms = false;
    // The settings above and the layer table live outside the world, so discarding the world alone
    // would carry them over into the next one.
    physics::ResetLayerMatrix();
    PhysicsWorld::Discard();
}
