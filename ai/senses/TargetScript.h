#pragma once
#include <optional>
#include <string>
#include <vector>

#include "ai/core/Target.h"
#include "ai/senses/SightLine.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Physics.h"

namespace CombatAI {

class BaseScript;

/// What makes an object a target and gives an agent its senses: registration with the scene's
/// controller (identifier and team), the enemies it knows of, sight (field of view, notice distance,
/// line of sight), target choice by distance and priority, losing targets out of sight, hearing shots
/// and shouts, and grenade warnings. On the player's camera it only builds the shared target that
/// Assault soldiers hunt; the player rig carries a second, registered one for the matches.
class TargetScript : public Behaviour {
public:
    /// Assault: squared distance from the eye to the shared target, refreshed each sight pass.
    float currentDistance = 0.0f;
    /// Noticing a target starts an engagement.
    bool canEngage = true;
    /// The shared target: the player, as the camera's senses built it.
    static std::optional<Target> commonTarget;
    bool isShootingScene = false;
    /// What others aim at (own transform unless set).
    Ref<Transform> targetObjectTransform;
    /// The point others test line of sight against.
    Ref<Transform> myLOSTarget;
    /// Divides this target's distance in others' choice; a negative value hides it from team queries.
    float targetPriority = 1.0f;
    Ref<BaseScript> myAIBaseScript;
    /// The object that takes this target's damage.
    Ref<GameObject> healthScriptHolder;
    int myUniqueID = 0;
    int myTeamID = 0;
    std::vector<int> alliedTeamsIDs;
    std::vector<int> enemyTeamsIDs;
    std::vector<Target> listOfCurrentlyNoticedTargets;
    int timeBeforeTargetExpiration = 15;
    /// Identifiers noticed so far (kept for dropped targets until every target is lost).
    std::vector<int> targetIDs;
    /// The candidates the controller handed over.
    std::vector<Target> enemyTargets;
    float timeBetweenTargetChecksIfEngaging = 7.0f;
    float timeBetweenTargetChecksIfNotEngaging = 12.0f;
    float timeBetweenLOSChecks = 0.5f;
    bool engaging = false;
    std::optional<Target> currentEnemyTarget;
    std::optional<Target> tempTarget;
    /// Allies within this distance of a spotted enemy hear the shout.
    float shoutDist = 50.0f;
    /// Deafness after reacting to a sound (s).
    float timeBetweenReactingToSounds = 15.0f;
    bool shouldReactToNewSound = true;
    float maxLineOfSightChecksPerFrame = 3.0f;
    Ref<Transform> eyeTransform;
    float effectiveFOV = 65.0f;
    /// Degrees.
    float myFieldOfView = 130.0f;
    bool debugFieldOfView = false;
    /// What blocks sight (the controller's).
    int layerMask = Physics::DefaultRaycastLayers;
    bool canAcceptDynamicObjectRequests = false;
    /// Compared with the squared distance; the agent's mode sets it.
    float maxDistToNoticeTarget = 9999.0f;
    /// False once the app quits, when targets leave without deregistering.
    bool isPlaying = true;
    std::vector<Vector3> lastKnownTargetPositions;
    float distToLoseAwareness = 35.0f;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationQuit() override { isPlaying = false; }

    /// The controller's new list of enemies: drops noticed targets no longer in it, then looks again.
    void UpdateEnemyAndAllyLists(const std::vector<Target>& e);
    void NoticeATarget(const Target& t);
    void ChooseTarget();
    void CheckIfWeStillHaveAwareness();
    /// One sight pass over the enemies; the field of view is ignored with `shouldCheck360Degrees`.
    void CheckForLOSAwareness(bool shouldCheck360Degrees);
    /// Tells allies near the current enemy where it is.
    void AlertAlliesOfEnemy_Shout();
    void HearSound(const Vector3& soundPos);
    void WarnOfGrenade(Ref<Transform> t, float d);
    /// Offers the agent a dynamic object; true when it takes it.
    bool UseDynamicObject(Ref<Transform> movementTransform, const std::string& animation,
                          const std::string& method, bool requireEngaging, float waitTime);
    /// Moves this target to another team and rebuilds everyone's enemies.
    void SetNewTeam(int newTeam);
    int GetUniqueID() const { return myUniqueID; }
    void SetUniqueId(int id) { myUniqueID = id; }
    const std::vector<int>& GetEnemyTeamIDs() const { return enemyTeamsIDs; }
    /// Hurts the player (when this is the player) and sends "Damage" to the holder.
    void ApplyDamage(float h);
    /// Leaves the registry while the object lives on.
    void RemoveThisTargetFromPLay();

    /// Routines of the agent's senses.
    Routine LoSLoop();
    Routine TargetSelectionLoop();
    Routine SetTimeUntilNextSound();

private:
    bool IsAgentActive() const;
    bool IsSelf(const Target& t) const;
    bool InClearSight(const Target& t);
    bool AlreadyNoticed(int id) const;
    static Vector3 SightPoint(const Target& t);
    bool registered = false;
    SightLine sight;
    // Whether each noticed target was in sight at the last awareness check (parallel to the list).
    std::vector<bool> noticedInSight;
};

}  // namespace CombatAI
