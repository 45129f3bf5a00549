/*
 * Turns a placed node into two world positions, a hiding spot and a firing spot, and tests them
 * against a target with line casts. `Start` fills the positions first and picks the wall direction
 * next, because `FindFaceDir` reads both. The checks use these cached values, so a node moved
 * later needs `SetPositions` again.
 */
#include "ai/cover/CoverNodeScript.h"

#include <cmath>
#include "platform/core/Transform.h"

#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"

namespace CombatAI {

void CoverNodeScript::Start() {
    SetPositions();
    if (shouldAutoChooseDirection) AutoSetCoverDirection();
    FindFaceDir();
}

void CoverNodeScript::SetPositions() {
    const Transform& t = transform();
    myPosition = t.position();
    sightNodePosition = myPosition + t.forward() * SightNodeOffSet.x + t.up() * SightNodeOffSet.y +
                        t.right() * SightNodeOffSet.z;
}

void CoverNodeScript::AutoSetCoverDirection() {
    const Transform& t = transform();
    myPosition = t.position();
    closestDistSoFar = 999999.0f;
    Vector3 direction = t.forward();
    // The comparison below is strict, so of two walls equally near the earlier probe wins. With no
    // wall hit, the node's own forward stays.
    const Vector3 probes[] = {t.right(), t.right() * -1.0f, t.forward() * -1.0f, t.forward()};
    for (const Vector3& probe : probes) {
        RaycastHit hit;
        if (!Physics::Raycast(myPosition, probe, hit, Mathf::Infinity, layerMask)) continue;
        const float d2 = (hit.point - myPosition).sqrMagnitude();
        if (d2 < closestDistSoFar) {
            closestDistSoFar = d2;
            direction = probe;
        }
    }
    advancedCoverDirection = direction;
}

void CoverNodeScript::FindFaceDir() {
    Vector3 toSight = sightNodePosition - myPosition;
    toSight.y = 0.0f;
    const Vector3 across = Quaternion::AngleAxis(90.0f, Vector3(0, 1, 0)) * advancedCoverDirection;
    // Rounded to whole units, halves to even: a firing spot 0.4 to the side gives 0, one at -1.2
    // gives -1.
    faceDir = int(std::nearbyint(Vector3::Dot(toSight, across)));
}

bool CoverNodeScript::ValidCoverCheck(const Vector3& targetPos) const {
    return isActive && Physics::Linecast(myPosition, targetPos, layerMask) &&
           !Physics::Linecast(sightNodePosition, targetPos, layerMask);
}

bool CoverNodeScript::CheckForSafety(const Vector3& targetPos) const {
    // The vector runs from target to firing spot, so the angle is small when the target stands on
    // the side away from the wall. With a cone of 100 degrees, anything within 50 is unsafe
    // without a cast.
    if (isAdvancedCover &&
        Vector3::Angle(advancedCoverDirection, sightNodePosition - targetPos) <= angleForAdvancedCover * 0.5f)
        return false;
    return Physics::Linecast(myPosition, targetPos, layerMask);
}

void CoverNodeScript::ActivateNode(float t) {
    StartCoroutine("EnableThisNode", EnableThisNode(t));
}

Routine CoverNodeScript::EnableThisNode(float t) {
    co_await WaitForSeconds(t);
    isActive = true;
}

}  // namespace CombatAI
