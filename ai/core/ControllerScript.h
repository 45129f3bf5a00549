#pragma once
#include <optional>
#include <span>
#include <vector>

#include "ai/core/Target.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Physics.h"

namespace CombatAI {

class CoverNodeScript;
class TacticalNavLink;

/// The one AI controller of a gameplay scene: the registry of everything agents can target (agents and
/// the player, each with an identifier and a team), the sound broadcast, the cover spots in use and the
/// parkour links. Agents reach it through `currentController`.
class ControllerScript : public Behaviour {
public:
    /// True in Assault, where soldiers only ever fight the player and the registry stays idle.
    static bool isSimpleAI;
    /// The controller of the running scene.
    static Ref<ControllerScript> currentController;
    /// The scene's performance mode (agents decide every 2 s instead of 0.2 s).
    static bool pMode;

    std::vector<Ref<CoverNodeScript>> coverNodeScripts;
    std::vector<Target> currentTargets;
    /// The last identifier given; identifiers only grow within a scene.
    int currentID = 0;
    std::vector<Vector3> currentDynamicCoverSpots;
    /// Distance within which two dynamic cover spots are the same spot (squared at wake).
    float minDistForDynamicCoverSimilarity = 3.0f;
    /// What blocks sight in this scene.
    int layerMask = Physics::DefaultRaycastLayers;
    bool usePerformanceMode = false;
    std::vector<Ref<TacticalNavLink>> parkourLinks;
    float maximumtDistForParkour = 3.0f;

    void Awake() override;

    /// Registers a target and answers its new identifier (counting from 1).
    int AddTarget(int teamID, Ref<Transform> transformToAdd, Ref<TargetScript> targetScript);
    /// Removes the target whose senses carry this identifier and rebuilds every enemy list.
    void RemoveTargetFromTargetList(int id);
    /// Hands every registered agent its enemies: everyone in free-for-all, else its enemy teams.
    void UpdateAllEnemiesEnemyLists();
    /// The registry in order.
    const std::vector<Target>& GetCurrentTargets() const { return currentTargets; }
    /// Fills `out` with the visible targets (priority 0 or more) of the given teams, in registry order.
    void GetCurrentTargetsWithIDs(std::span<const int> ids, std::vector<Target>& out) const;
    /// Their transforms.
    void GetCurrentAIsWithIDs(std::span<const int> ids, std::vector<Ref<Transform>>& out) const;
    /// Those transforms within `rad` of `origin`.
    void GetCurrentAIsWithinRadius(std::span<const int> ids, float rad, const Vector3& origin,
                                   std::vector<Ref<Transform>>& out) const;
    /// Whether any visible target of those teams is within `rad` of `origin`.
    bool TargetOnTeamsInRadius(std::span<const int> ids, float rad, const Vector3& origin) const;
    /// The nearest target whose squared distance to `eye` lies between 2 and `squaredLimit`; first of ties.
    std::optional<Target> GetClosestTarget(const Vector3& eye, float squaredLimit) const;

    /// Lets every target of `teams` within `radius` of `pos` hear it.
    void CreateSound(const Vector3& pos, float radius, std::span<const int> teams);
    /// The same for every target whatever its team.
    void CreateSound(const Vector3& pos, float radius);

    const std::vector<Ref<CoverNodeScript>>& GetCovers() const { return coverNodeScripts; }
    /// Whether another agent already took a dynamic cover spot this close to `spot`.
    bool isDynamicCoverSpotCurrentlyUsed(const Vector3& spot) const;
    void AddACoverSpot(const Vector3& spot);
    void RemoveACoverSpot(const Vector3& spot);

    void AddParkourLink(Ref<TacticalNavLink> link);
    /// The link nearest `p` (the first when none is nearer than 10^12); false when there are none.
    bool GetClosestParkourLink(const Vector3& p, Ref<TacticalNavLink>& linkObj) const;

    /// Moves every record with identifier `uI` to `newTeam` and rebuilds the enemy lists.
    void ChangeAgentsTeam(int uI, int newTeam) { ChangeAgentsTeam(uI, newTeam, true); }
    void ChangeAgentsTeam(int uI, int newTeam, bool shouldUpdateTargetListsNow);

    int GetLayerMask() const { return layerMask; }

private:
    static bool EveryoneIsAnEnemy();
    void HearAt(const Target& target, const Vector3& pos, float radius);

    std::vector<Target> scratchTargets;  // reused by every enemy-list rebuild
    bool rebuilding = false;
    bool rebuildAgain = false;
};

}  // namespace CombatAI
