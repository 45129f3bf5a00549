/*
 * Picks a place for an agent to hide from a target and a place to fire from. A search first
 * filters the scene's cover nodes, at random or by distance, and when none fits it falls back to
 * cover worked out from the geometry, either with a fan of rays or from navigation mesh vertices.
 * The advancing search uses nodes alone. Each success stores the chosen hiding position, which the
 * combat-range search uses to avoid picking the same place twice running. Results are returned
 * only; nothing here marks a node or spot as taken.
 */
#include "ai/cover/CoverFinderScript.h"

#include "ai/core/BaseScript.h"
#include "ai/core/ControllerScript.h"
#include "ai/cover/CoverNodeScript.h"
#include "ai/navigation/NavmeshInterface.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/physics/Physics.h"

namespace CombatAI {

// Needs the agent's navigation adapter and the controller's node list to be ready, since both are
// copied once here. The advance distance is squared in place, so this must run only once per
// object.
void CoverFinderScript::Start() {
    if (const BaseScript* agent = GetComponent<BaseScript>()) navI = agent->navI;
    // With static cover only, the mesh vertices are fetched once and kept; otherwise the mesh
    // search fetches them afresh each time.
    if (useOnlyStaticCover && shouldUseDynamicCover && navI) verts = navI->GetNavmeshVertices();
    minCoverDistSqrd = minCoverDistFromEnemy * minCoverDistFromEnemy;
    maxCoverDistSqrd = maxCoverDistFromEnemy * maxCoverDistFromEnemy;
    defendingDistSquared = defendingDist * defendingDist;
    minDistToAdvance *= minDistToAdvance;
    if (const ControllerScript* controller = ControllerScript::currentController.get()) {
        layerMask = controller->layerMask;
        coverNodeScripts = controller->coverNodeScripts;
    }
}

CoverData CoverFinderScript::FindCover(const Transform* target, const Transform* transformToDefend) {
    // Without a target there is nothing to hide from, and the default result reads as no cover
    // found.
    if (!target) return {};
    const Vector3 targetPos = target->position();
    if (currentCoverSeekMethod == CoverSeekMethods::RandomCover)
        return FindRandomCover(targetPos, transformToDefend);
    return FindCoverWithinCombatRange(targetPos, transformToDefend);
}

bool CoverFinderScript::Defends(const CoverNodeScript& node, const Transform* transformToDefend) const {
    // With nothing to defend, any node passes; otherwise it must lie strictly within the defending
    // distance of the defended transform.
    return !transformToDefend ||
           (node.GetPosition() - transformToDefend->position()).sqrMagnitude() < defendingDistSquared;
}

bool CoverFinderScript::SpotInUse(const Vector3& spot) const {
    const ControllerScript* controller = ControllerScript::currentController.get();
    return controller && controller->isDynamicCoverSpotCurrentlyUsed(spot);
}

CoverData CoverFinderScript::FindDynamicCover(const Vector3& targetPos, const Transform* transformToDefend) {
    // Performance mode turns the geometry search off, sparing its many physics queries, so an
    // agent there has only placed nodes to use.
    if (!shouldUseDynamicCover || ControllerScript::pMode) return {};
    if (dynamicCoverSelectionMode == DynamicCoverMethods::Raycasts)
        return FindDynamicCoverByRays(targetPos, transformToDefend);
    return FindDynamicCoverOnMesh(targetPos, transformToDefend);
}

// Prefers nodes whose distance to the target lies inside the combat band, and takes the nearest to
// the agent among them. Nodes outside the band are only a reserve for when no node inside it
// qualifies.
CoverData CoverFinderScript::FindCoverWithinCombatRange(const Vector3& targetPos,
                                                        const Transform* transformToDefend) {
    const Vector3 own = transform().position();
    CoverNodeScript* best = nullptr;
    bool bestInBand = false;
    float bestDist = maxDistToCover;
    for (const Ref<CoverNodeScript>& ref : coverNodeScripts) {
        CoverNodeScript* node = ref.get();
        if (!node || node->isOccupied() || node->coverNodeGroup != float(coverNodeGroup)) continue;
        // Skips nodes too close to the last chosen cover, so that a new search moves the agent
        // elsewhere.
        if ((node->GetPosition() - lastCoverPos).sqrMagnitude() <= minDistBetweenLastCoverSquared) continue;
        if (!Defends(*node, transformToDefend) || !node->ValidCoverCheck(targetPos)) continue;
        const float toTarget = (node->GetPosition() - targetPos).sqrMagnitude();
        const float toMe = (node->GetPosition() - own).sqrMagnitude();
        const bool inBand = toTarget > minCoverDistSqrd && toTarget < maxCoverDistSqrd;
        // The first node in the band wins whatever its distance, even past the starting limit. Say
        // an outside node at squared distance 25 is held: an inside node at 400 replaces it,
        // another inside at 100 replaces that, and later outside nodes are ignored.
        if (inBand && (!bestInBand || toMe < bestDist)) {
            best = node;
            bestInBand = true;
            bestDist = toMe;
        } else if (!inBand && !bestInBand && toMe < bestDist) {
            best = node;
            bestDist = toMe;
        }
    }
    if (!best) return FindDynamicCover(targetPos, transformToDefend);
    lastCoverPos = best->GetPosition();
    return CoverData(best->GetPosition(), best->GetSightNodePosition(), true, false, best);
}

// Collects every free, valid node and draws one. Unlike the combat-range search it ignores the
// node group, the distance band and the last cover used.
CoverData CoverFinderScript::FindRandomCover(const Vector3& targetPos, const Transform* transformToDefend) {
    candidates.clear();
    for (const Ref<CoverNodeScript>& ref : coverNodeScripts) {
        const CoverNodeScript* node = ref.get();
        if (node && !node->isOccupied() && node->ValidCoverCheck(targetPos) &&
            Defends(*node, transformToDefend))
            candidates.push_back(ref);
    }
    if (candidates.empty()) return FindDynamicCover(targetPos, transformToDefend);
    CoverNodeScript* node = candidates[std::size_t(Random::Range(0, int(candidates.size())))].get();
    lastCoverPos = node->GetPosition();
    return CoverData(node->GetPosition(), node->GetSightNodePosition(), true, false, node);
}

CoverData CoverFinderScript::FindAdvancingCover(const Vector3& targetPos,
                                                const Transform* transformToDefend) {
    const Vector3 reference = transformToDefend ? transformToDefend->position() : targetPos;
    const Vector3 own = transform().position();
    // A node must be closer to the reference than the agent is, by a margin taken in squared
    // units. At 10 units away with a squared margin of 9, the bound is 91, so nodes beyond about
    // 9.5 units are refused.
    const float bound = (own - reference).sqrMagnitude() - minDistToAdvance;
    float best = bound;
    CoverNodeScript* chosen = nullptr;
    for (const Ref<CoverNodeScript>& ref : coverNodeScripts) {
        CoverNodeScript* node = ref.get();
        if (!node || node->isOccupied()) continue;
        const float toReference = (node->GetPosition() - reference).sqrMagnitude();
        if (toReference < bound && (node->GetPosition() - own).sqrMagnitude() < best &&
            node->ValidCoverCheck(targetPos)) {
            chosen = node;
            best = toReference;
        }
    }
    if (!chosen) return {};
    lastCoverPos = chosen->GetPosition();
    return CoverData(chosen->GetPosition(), chosen->GetSightNodePosition(), true, false, chosen);
}

CoverData CoverFinderScript::FindDynamicCoverByRays(const Vector3& targetPos,
                                                    const Transform* transformToDefend) {
    Vector3 centre = transformToDefend ? transformToDefend->position() : transform().position();
    RaycastHit ground;
    // Drops the centre to the ground so the height offset below is measured from the floor, not
    // from the pivot. If no ground is hit, the original height is used.
    if (Physics::Raycast(centre, Vector3(0, -1, 0), ground, maxRayDist, layerMask)) centre = ground.point;
    centre.y += rayCastHeightOffGround;
    Vector3 toTarget = targetPos - centre;
    toTarget.y = 0.0f;
    const Vector3 up(0, 1, 0);
    // Starts a quarter turn to one side of the target and sweeps around the vertical axis. With a
    // step of 90 the loop casts four rays, at -90, 0, 90 and 180 degrees; the positive-step check
    // prevents an endless loop.
    Vector3 direction = Quaternion::AngleAxis(-90.0f, up) * toTarget.normalized();
    const Quaternion step = Quaternion::AngleAxis(float(angleBetweenCasts), up);
    const Vector3 fire(0, dynamicCoverNodeFireOffset, 0);
    for (int turned = 0; turned <= 359 && angleBetweenCasts > 0; turned += angleBetweenCasts) {
        RaycastHit hit;
        if (Physics::Raycast(centre, direction, hit, maxRayDist, layerMask) && !SpotInUse(hit.point)) {
            // Steps back from the wall along the ray so the agent stands in front of it, not
            // inside it.
            const Vector3 candidate = hit.point - direction * distFromWallToBe;
            // A linecast is true when something blocks it. The low point must be blocked from the
            // target and the raised point clear, so the agent can hide there and fire over the
            // top. The first such spot ends the sweep.
            if (Physics::Linecast(candidate, targetPos, layerMask) &&
                !Physics::Linecast(candidate + fire, targetPos, layerMask)) {
                lastCoverPos = candidate;
                return CoverData(candidate, candidate + fire, true, true, nullptr);
            }
        }
        direction = step * direction;
    }
    return {};
}

CoverData CoverFinderScript::FindDynamicCoverOnMesh(const Vector3& targetPos,
                                                    const Transform* transformToDefend) {
    if (!useOnlyStaticCover && navI) verts = navI->GetNavmeshVertices();
    const Vector3 lift(0, dynamicCoverNodeHeightOffset, 0);
    const Vector3 fire(0, dynamicCoverNodeFireOffset, 0);
    const Vector3 centre =
        (transformToDefend ? transformToDefend->position() : transform().position()) + lift;
    const Vector3 left = transform().right() * -dynamicCoverWidthNeededToHide;
    Vector3 hiding = Vector3::zero;
    Vector3 firing = Vector3::zero;
    float bestDist = dynamicCoverMaxDistFromMe * dynamicCoverMaxDistFromMe;
    for (Vector3& vertex : verts) {
        // Passes over about half the vertices at random, which cuts the physics queries and lets
        // repeated searches give different spots.
        if (Random::value() <= 0.5f) continue;
        const float toCentre = (vertex - centre).sqrMagnitude();
        const float toTarget = (vertex - targetPos).sqrMagnitude();
        if (toCentre <= minDistBetweenLastCover || toCentre >= bestDist) continue;
        if (toTarget <= minCoverDistSqrd || toTarget >= maxCoverDistSqrd) continue;
        const Vector3 raised = vertex + fire;
        // The raised point must see the target, otherwise the agent could not fire from here. It
        // comes before the other casts, so unsuitable vertices cost just one.
        if (Physics::Linecast(raised, targetPos, layerMask)) continue;
        vertex = vertex + lift;  // the list keeps the hiding height, as the scan always did
        RaycastHit wall;
        const Vector3 toward = (targetPos - vertex).normalized();
        // Something solid must stand between the vertex and the target, no farther away than the
        // allowed gap, to count as cover.
        if (!Physics::Raycast(vertex, toward, wall, maxDistBehindDynamicCover, layerMask) ||
            SpotInUse(vertex))
            continue;
        // The two directions can disagree, for instance when one end lies inside a collider. A
        // vertex that is blocked only outward serves as both hiding and firing position.
        if (!Physics::Linecast(targetPos, vertex, layerMask) &&
            Physics::Linecast(vertex, targetPos, layerMask)) {
            hiding = firing = vertex;
            bestDist = toCentre;
            if (useFirstDynamicCoverFound) break;
            continue;
        }
        // Otherwise tries a sidestep to the left, then to the right, relative to the agent's own
        // facing. The side point must be reachable from the vertex in a straight line and hidden
        // from the target; the agent then hides there and steps back to the vertex to fire.
        for (const Vector3& side : {vertex + left, vertex - left}) {
            if (!Physics::Linecast(side, vertex, layerMask) &&
                Physics::Linecast(side, targetPos, layerMask)) {
                hiding = side;
                firing = vertex;
                bestDist = toCentre;
                break;
            }
        }
    }
    // The zero vector stands for no spot found, as hiding is assigned only on success.
    if (hiding == Vector3::zero) return {};
    lastCoverPos = hiding;
    return CoverData(hiding, firing, true, true, nullptr);
}

}  // namespace CombatAI
