#pragma once
#include <string>
#include <vector>

#include "ai/senses/SightLine.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"

namespace CombatAI {

class AnimationScript;
class CoverFinderScript;
class CoverNodeScript;
class CustomAIBehaviour;
class NavmeshInterface;
class TargetScript;

/// The core of an agent (a campaign soldier or a match bot): its settings by mode, the behaviour in
/// charge and the standing ones, the decision cycle that moves it, melee, dodging, staggers and grenade
/// throws, the Sniper levels' scripted orders and death.
class BaseScript : public Behaviour {
public:
    enum class AIType { Berserker = 0, Tactical = 1, Custom = 2, Skirmish = 3 };
    enum class IdleBehaviour { Search = 1, Patrol = 2, Wander = 3, MoveToTransform = 4, Custom = 5 };
    enum class AIBehaviour {
        GoToMoveTarget = 0,
        Cover = 1,
        Search = 2,
        Dodging = 3,
        Patrolling = 4,
        Wander = 5,
        UseDynamicObject = 6,
        InvestigateSound = 7,
        Custom = 8,
        MoveToTransform = 9,
        RunFromGrenade = 10,
        Skirmish = 11,
        Parkour = 12,
        Stagger = 13,
        ThrowGrenade = 14
    };

    /// Battle royale only: this bot keeps near its spot (a quarter of them).
    bool isCamper = false;
    /// Set at wake in Assault.
    bool isAssault = false;
    Ref<AnimationScript> animationScript;
    Ref<CoverFinderScript> coverFinderScript;
    /// What the agent is engaging, and the point its line of sight is tested against.
    Ref<Transform> targetTransform;
    Ref<Transform> losTargetTransform;
    /// What blocks sight (the controller's, copied at start).
    int layerMask = 0;
    /// A navigation adapter set on the template; else one is added at wake.
    Ref<NavmeshInterface> navmeshInterfaceClass;
    Ref<NavmeshInterface> navI;
    /// The agent's own senses.
    Ref<TargetScript> myTargetScript;
    /// The navigation stopping distance the agent had at start.
    float origAgentStoppingDist = 0.0f;
    float sprintSpeed = 6.0f;
    float runSpeed = 5.0f;
    float alertSpeed = 4.0f;
    float idleSpeed = 3.0f;
    /// The speed the agent asks of navigation now.
    float currentSpeed = 0.0f;
    AIType myAIType = AIType::Tactical;
    IdleBehaviour myIdleBehaviour = IdleBehaviour::Wander;
    bool engaging = false;
    /// Whether the agent may react to targets and accept override behaviours.
    bool canEngage = true;
    /// Decision period (s).
    float cycleTime = 0.2f;
    float radiusToCallOffSearch = 5.0f;
    /// Where the last sound it reacted to came from.
    Vector3 lastHeardNoisePos;
    bool inCover = false;
    /// Cleared when a hit breaks the shields, set again when they are whole: the agent may fire from cover.
    bool shouldFireFromCover = true;
    Ref<CoverNodeScript> currentCoverNodeScript;
    Vector3 currentCoverNodePos;
    Vector3 currentCoverNodeFiringPos;
    float maxTimeInCover = 10.0f;
    float minTimeInCover = 5.0f;
    /// The agent holds its position.
    bool isStatic = false;
    bool foundDynamicCover = false;
    /// How near a combat agent with a clear line comes before it holds.
    float minDistToTargetIfNotInCover = 5.0f;
    bool useAdvancedCover = false;
    float dodgingSpeed = 6.0f;
    float dodgingTime = 0.5f;
    float dodgingClearHeight = 1.0f;
    Vector3 dodgeClearHeightCheckPos;
    float timeUntilNextDodge = 0.0f;
    float timeBetweenLoSDodges = 4.0f;
    bool shouldTryAndDodge = true;
    bool isDodging = false;
    float minDistToDodge = 5.0f;
    float closeEnoughToPatrolNodeDist = 5.0f;
    std::vector<Ref<Transform>> patrolNodes;
    float wanderDiameter = 50.0f;
    float distToChooseNewWanderPoint = 4.0f;
    /// Destination of the move-to behaviours (spawners, squads, scripted orders).
    Ref<Transform> keyTransform;
    bool canMelee = false;
    float meleeDamage = 100.0f;
    float timeBetweenMelees = 2.0f;
    /// Reach of a strike; squared at wake.
    float meleeRange = 2.0f;
    float timeUntilMeleeDamageIsDealt = 0.2f;
    bool isMeleeing = false;
    bool canSprint = false;
    /// Beyond this the agent sprints to its behaviour's point; squared at wake.
    float distFromTargetToSprint = 25.0f;
    /// Where a fleeing Sniper-level soldier runs.
    Ref<Transform> escapeLocation;
    float minSkirmishDistFromTarget = 7.0f;
    float maxSkirmishDistFromTarget = 20.0f;
    bool canCrossBehindTarget = true;
    float maxTimeToWaitAtEachSkirmishPoint = 3.0f;
    int levelIndex = 0;
    /// Decision period in performance mode (s).
    float perfCycleTime = 2.0f;
    Ref<CustomAIBehaviour> currentBehaviour;
    /// False while a locked override runs.
    bool canOverrideBehaviour = true;
    Ref<CustomAIBehaviour> idleBehaviour;
    Ref<CustomAIBehaviour> combatBehaviour;
    Ref<CustomAIBehaviour> tacticalBehaviour;
    bool usingOverrideBehaviour = false;
    /// The Assault approach is over: the soldier fights from where it stands.
    bool isPointReached = false;
    /// Set 1.5 s after start in Assault.
    bool allowDistanceCheck = false;
    /// The last point sent to navigation.
    Vector3 vectorLast;
    bool isSprinting = false;
    /// The grenade the agent is fleeing, and how far it runs from it.
    Ref<Transform> transformToRunFrom;
    float distToRunFromGrenades = 10.0f;
    bool shouldRunFromGrenades = true;
    bool usingDynamicObject = false;
    bool canUseDynamicObject = true;
    float timeUntilBodyIsDestroyedAfterDeath = 60.0f;
    bool inParkour = false;
    bool canParkour = false;
    /// Also set while throwing a grenade.
    bool isStaggered = false;
    float staggerSpeed = 4.0f;
    float staggerTime = 1.5f;
    float minDistRequiredToStagger = 2.0f;
    /// Template name of the grenade the agent throws.
    std::string grenadePrefab;
    Vector3 targetPos;
    Ref<Transform> grenadeSpawn;
    float grenadeDelay = 0.25f;
    float remainingAnimDelay = 0.25f;
    /// The wave spawner that made this agent (told of its death).
    Ref<GameObject> spawnerScript;
    bool spawnerScriptExists = false;

    const MessageTable& Messages() const override;
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

    // Standing and override behaviours.
    void SetIdleBehaviour(Ref<CustomAIBehaviour> b);
    void SetCombatBehaviour(Ref<CustomAIBehaviour> b);
    void SetTacticalBehaviour(Ref<CustomAIBehaviour> b);
    void SetCurrentBehaviour(Ref<CustomAIBehaviour> b);
    /// Ends the behaviour in charge and installs the standing one that fits the engagement.
    void SetBehaviour();
    /// Whether an override would be accepted now.
    bool CanTakeOverride() const { return canEngage && canOverrideBehaviour; }
    /// Puts `b` in charge when accepted (true); a refused behaviour is destroyed.
    bool SetOverrideBehaviour(Ref<CustomAIBehaviour> b, bool lockOut);
    /// Creates the behaviour of `t` only when an override is accepted and puts it in charge.
    CustomAIBehaviour* SetOverrideBehaviour(AIBehaviour t, bool lockOut);
    void KillOverrideBehaviour();
    bool hasOverrideBehaviour() const { return !canOverrideBehaviour; }
    /// Adds the behaviour component of `t`, initiated; none for `Custom`.
    CustomAIBehaviour* GetNewBehaviour(AIBehaviour t);
    /// A spare of kind `t`, renewed, or none.
    CustomAIBehaviour* TakeSpareBehaviour(AIBehaviour t);
    /// Ended behaviours of the kinds kept for reuse, waiting for their next turn.
    std::vector<Ref<CustomAIBehaviour>> spareBehaviours;
    void GetDefaultBehaviours();
    AIBehaviour GetCombatBehaviourType() const;
    /// The idle behaviour type, or `Custom` when there is none.
    AIBehaviour GetIdleBehaviourType() const;
    /// The behaviour in charge, unless it has been ended and is going away.
    CustomAIBehaviour* ActiveBehaviour() const;

    // Engagement (called by the senses).
    bool isCurrentlyActive() const { return enabled(); }
    void SetMyTarget(Ref<Transform> currentEnemyTransform, Ref<Transform> losTarget);
    void RemoveMyTarget();
    void StartEngage();
    void EndEngage();
    /// Routine "HearSound": goes to look where a sound came from, a moment after hearing it.
    Routine HearSound(Vector3 s);
    /// A grenade landed near this agent's cover: flee it.
    void WarnOfGrenade(Ref<Transform> t, float d);

    // Speeds.
    void SetSpeed(float x);
    void SetAlertSpeed();
    void SetSprintSpeed();
    void SetProperSpeed();
    void SetOrigStoppingDistance();
    float MaxSpeed() const { return runSpeed; }

    // Special actions.
    void StaggerAgent();
    void ThrowGrenade(const std::string& grenade, const Vector3& tPos, Ref<Transform> spawnPos);
    void StartParkour();
    bool SetDynamicObject(Ref<Transform> movementTransform, const std::string& animation,
                          const std::string& method, bool requireEngaging, float waitTime = 1.0f);
    void CheckToSeeIfWeShouldDodge();
    /// Melee damage reaches the player only in Assault, and only within reach.
    void DealDamage(float damage, float squaredRange, const Vector3& enemyPos);
    void StopMelee();

    // Scripted orders.
    void SetMoveTarget(Ref<Transform> t);
    void SetRunTarget(Ref<Transform> t);
    void SetMoveWithDelayedRetaliate(Ref<Transform> t, float time);
    void Retaliate();
    void Runaway();
    void AlertAnim();
    void ForceSit();
    void SetTargetObj(Ref<TargetScript> x) { myTargetScript = x; }
    /// The wave spawner that made this agent; it is told when the agent dies.
    void SetWaveSpawner(GameObject* w);

    /// Death: the behaviours end, the body stays a while, the object goes.
    void KillAI();

    // Queries.
    bool UsingDynamicObject() const { return usingDynamicObject; }
    bool HaveCover() const;
    bool IsEnaging() const { return engaging; }
    int GetLayerMask() const { return layerMask; }
    std::vector<int> GetEnemyTeamIDs() const;
    NavmeshInterface* GetAgent() const { return navI.get(); }
    float GetWanderDiameter() const;
    float GetDistToChooseNewWanderPoint() const { return distToChooseNewWanderPoint; }
    Vector3 GetEyePos() const;
    bool CanStartCommand() const { return !isStaggered && !isDodging && !inParkour && !usingDynamicObject; }
    /// The point the behaviour in charge is steering to (own position without one).
    Vector3 BehaviourTargetPoint() const;

    /// The decision cycle, every `cycleTime` (routine "AICycle"), and its light form every
    /// `perfCycleTime` (routine "PerformanceAICycle").
    Routine AICycle();
    Routine PerformanceAICycle();
    /// One pass of each cycle (without the waits).
    void CyclePass();
    void PerformanceCyclePass();
    /// Sends the agent where its behaviour (or the Assault approach) wants it.
    void MoveAI();

private:
    void ApplyModeSettings();
    void DelayedDistanceAllow() { allowDistanceCheck = true; }
    void DelayedForceEnd();
    void UpdateDodgeCountdown();
    bool MayStartSpecialAction() const;
    bool WaitsForLanding() const;
    Routine Melee();
    Routine WaitBetweenDodges();
    float SqrDistanceToTarget() const;
    void MoveAssault();
    void Destination(const Vector3& v);
    void DoubleSpeeds();
    bool speedsDoubled = false;
    SightLine dodgeLine;  // keeps its hit buffer between dodge checks
};

}  // namespace CombatAI
