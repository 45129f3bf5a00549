#pragma once
#include <vector>

#include "ai/cover/CoverData.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace CombatAI {

class CoverNodeScript;
class NavmeshInterface;

/// Finds an agent a place hidden from a target with a firing spot in sight of it: among the level's
/// cover nodes, else by scanning the level (rays, or the navigation mesh's corners).
class CoverFinderScript : public Behaviour {
public:
    enum class CoverSeekMethods { RandomCover = 0, WithinCombatRange = 1, AdvanceTowardsTarget = 2 };
    enum class DynamicCoverMethods { NavmeshScan = 0, Raycasts = 1 };

    CoverSeekMethods currentCoverSeekMethod = CoverSeekMethods::WithinCombatRange;
    Vector3 lastCoverPos{100000, 100000, 100000};
    float minDistBetweenLastCover = 20.0f;
    float minDistBetweenLastCoverSquared = 10.0f;
    float minCoverDistFromEnemy = 10.0f;
    float maxCoverDistFromEnemy = 50.0f;
    float minCoverDistSqrd = 0.0f;
    float maxCoverDistSqrd = 0.0f;
    /// Bound on the squared distance from agent to node.
    float maxDistToCover = 9999.0f;
    /// Squared at start.
    float minDistToAdvance = 5.0f;
    std::vector<Ref<CoverNodeScript>> coverNodeScripts;
    DynamicCoverMethods dynamicCoverSelectionMode = DynamicCoverMethods::Raycasts;
    bool shouldUseDynamicCover = true;
    bool useFirstDynamicCoverFound = true;
    float dynamicCoverMaxDistFromMe = 15.0f;
    float dynamicCoverNodeHeightOffset = 0.3f;
    float dynamicCoverNodeFireOffset = 1.5f;
    float dynamicCoverWidthNeededToHide = 1.5f;
    float maxDistBehindDynamicCover = 5.0f;
    /// The mesh corners are taken once at start (else again at each scan).
    bool useOnlyStaticCover = true;
    float defendingDist = 20.0f;
    float defendingDistSquared = 400.0f;
    int layerMask = 0;
    std::vector<Vector3> verts;
    Ref<NavmeshInterface> navI;
    int coverNodeGroup = 0;
    int angleBetweenCasts = 10;
    float maxRayDist = 1000.0f;
    float rayCastHeightOffGround = 0.1f;
    float distFromWallToBe = 1.0f;

    void Start() override;

    CoverData FindCover(const Transform* target) { return FindCover(target, nullptr); }
    CoverData FindCover(const Transform* target, const Transform* transformToDefend);
    void ResetLastCoverPos() { lastCoverPos = Vector3(100000, 100000, 100000); }

    CoverData FindCoverWithinCombatRange(const Vector3& targetPos, const Transform* transformToDefend);
    CoverData FindRandomCover(const Vector3& targetPos, const Transform* transformToDefend);
    CoverData FindAdvancingCover(const Vector3& targetPos, const Transform* transformToDefend);
    CoverData FindDynamicCoverByRays(const Vector3& targetPos, const Transform* transformToDefend);
    CoverData FindDynamicCoverOnMesh(const Vector3& targetPos, const Transform* transformToDefend);

private:
    CoverData FindDynamicCover(const Vector3& targetPos, const Transform* transformToDefend);
    bool Defends(const CoverNodeScript& node, const Transform* transformToDefend) const;
    bool SpotInUse(const Vector3& spot) const;
    std::vector<Ref<CoverNodeScript>> candidates;  // kept between random searches
};

}  // namespace CombatAI
