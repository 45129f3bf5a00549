/*
 * Casts one ray along the whole segment and checks every hit, because the nearest may belong to
 * the looker itself.
 */
#include "ai/senses/SightLine.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace CombatAI {

namespace {
bool Under(const Transform& part, const Transform* owner) {
    return owner && part.IsChildOf(*owner);
}
}  // namespace

bool SightLine::IsClear(const Vector3& from, const Vector3& to, int layerMask, const Transform* looker,
                        const Transform* target) {
    const Vector3 line = to - from;
    const float length = line.magnitude();
    // Points that coincide give no direction to cast along and count as clear.
    if (length <= 0.0f) return true;
    Physics::RaycastAll(from, line, hits, length, layerMask, QueryTriggerInteraction::UseGlobal);
    for (const RaycastHit& hit : hits) {
        const Transform& part = hit.collider->transform();
        // A null looker or target exempts nothing, so its colliders block the line too.
        if (!Under(part, looker) && !Under(part, target)) return false;
    }
    return true;
}

}  // namespace CombatAI
