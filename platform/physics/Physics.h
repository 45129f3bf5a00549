#pragma once
#include <vector>

#include "platform/math/Mathf.h"
#include "platform/math/Vector3.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/RaycastHit.h"

class Collider;

/// The game's questions to physics and its world-wide settings. Queries see colliders as physics last
/// synced them: at each fixed step, on SyncTransforms(), and when a collider is enabled or its shape
/// changes. Objects moved by game code since then are seen where they were, unless autoSyncTransforms.
///
/// Rules shared by every query: a layer mask (bit n = layer n) chooses the colliders; triggers are left
/// out unless the trigger rule says Collide (UseGlobal follows queriesHitTriggers, false by default); a
/// ray or swept shape does not report a collider that already holds its origin or start (an eye inside
/// its own head box sees out), and mesh colliders are hit on their front faces only. Directions need not
/// be unit length; a zero direction finds nothing. Results never allocate once the caller's buffers have
/// grown to their need.
struct Physics {
    /// Gravity in m/s² (default 9.81 down); read at every step.
    static inline Vector3 gravity{0.0f, -9.81f, 0.0f};
    /// Whether queries report triggers when asked with UseGlobal (default false).
    static inline bool queriesHitTriggers = false;
    /// When true, every query first syncs moved transforms (slower; default false).
    static inline bool autoSyncTransforms = false;

    /// Every layer.
    static constexpr int AllLayers = ~0;
    /// Layer 2, which default queries skip.
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    /// Every layer but 2: the default mask of queries.
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;

    /// The first collider along the ray within maxDistance; fills `hit`.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Whether anything lies along the ray within maxDistance.
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every collider along the ray, nearest first, one hit each, into `hits` (cleared first); the count.
    static int RaycastAll(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& hits,
                          float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// The first collider on the segment from start to end.
    static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
                         int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Whether anything lies on the segment from start to end.
    static bool Linecast(const Vector3& start, const Vector3& end, int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// A sphere swept from origin along direction: the first collider it touches. hit.distance is how far
    /// the centre moved, hit.point the touch point on the collider.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// A capsule (the centres of its end spheres at point1 and point2) swept along direction.
    static bool CapsuleCast(const Vector3& point1, const Vector3& point2, float radius,
                            const Vector3& direction, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                            int layerMask = DefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every collider touching or inside the sphere, into `results` (cleared first); the count.
    static int OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results,
                             int layerMask = AllLayers,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Whether any collider touches or lies inside the sphere.
    static bool CheckSphere(const Vector3& center, float radius, int layerMask = DefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Whether any collider touches or lies inside the capsule between the sphere centres start and end.
    static bool CheckCapsule(const Vector3& start, const Vector3& end, float radius,
                             int layerMask = DefaultRaycastLayers,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// Stops (or restores) contacts and trigger overlaps between two layers (0..31).
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    /// Whether two layers ignore each other.
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    /// Stops (or restores) contacts and trigger overlaps between two colliders, until one is destroyed
    /// (switching them off and on keeps the rule).
    static void IgnoreCollision(Collider& collider1, Collider& collider2, bool ignore = true);
    /// Whether two colliders ignore each other.
    static bool GetIgnoreCollision(const Collider& collider1, const Collider& collider2);

    /// Brings physics up to date with every transform moved since the last step.
    static void SyncTransforms();
    /// Back to the start-up settings (the engine calls this between tests).
    static void Reset();
};
