#pragma once
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/physics/RaycastHit.h"

class Animator;
class AudioSource;
class CapsuleCollider;
class CharacterDamage;
class Collider;
class FPSRigidBodyWalker;
class NavMeshAgent;
class NPCAttack;
class NPCRegistry;
class NPCSpawner;
class PlayerWeapons;
class Transform;
class WaypointGroup;

/// One of the kit's characters: a nav-mesh walker of a faction that stands watch, patrols waypoints or
/// follows the player, sees and hears targets (the player, his leaning head, characters of hostile
/// factions) and shoots them through its `NPCAttack`.
class AI : public Behaviour {
public:
    /// "AnimState" values of the character's animator.
    enum AnimState { Idle = 0, Walk = 1, Run = 2, Attack = 3 };
    /// The player's eye point stands this share of his capsule height above his centre.
    static constexpr float kPlayerEyeShare = 0.25f;
    /// How long an alert (being attacked, a heard target) lasts.
    static constexpr float kAlertTime = 6.0f;

    // References, found when enabled.
    Ref<GameObject> playerObj;
    Ref<Transform> playerTransform;
    Ref<GameObject> NPCMgrObj;
    Ref<GameObject> weaponObj;
    Ref<FPSRigidBodyWalker> FPSWalker;
    Ref<NPCAttack> NPCAttackComponent;
    Ref<CharacterDamage> CharacterDamageComponent;
    Ref<PlayerWeapons> PlayerWeaponsComponent;
    Ref<CharacterDamage> TargetCharacterDamageComponent;
    Ref<NPCSpawner> NPCSpawnerComponent;
    Ref<NPCRegistry> NPCRegistryComponent;
    /// The target character's AI; empty when the target is the player.
    Ref<AI> TargetAIComponent;
    Ref<NavMeshAgent> agent;
    /// Every collider of the character.
    std::vector<Ref<Collider>> colliders;

    // Animation.
    Ref<Animator> AnimatorComponent;
    float animSpeed = 1.0f;
    /// The model; the character's own transform when empty.
    Ref<Transform> objectWithAnims;
    bool animInit = false;
    bool animInitialized = false;

    /// Set by the spawner that made it.
    bool spawned = false;
    bool recycleNpcObjOnDeath = false;
    float randomSpawnChance = 1.0f;

    // Speeds and the model's yaw.
    float runSpeed = 6.0f;
    float walkSpeed = 1.0f;
    float walkAnimSpeed = 1.0f;
    float runAnimSpeed = 1.0f;
    float speedAmt = 0.0f;
    float lastRunTime = 0.0f;
    float idleYaw = 0.0f;
    float movingYaw = 0.0f;
    float yawAmt = 0.0f;

    /// 1 and 2 are hostile to each other, 3 to both.
    int factionNum = 1;
    bool ignoreFriendlyFire = false;
    bool playerAttacked = false;
    float attackedTime = -16.0f;

    // Behaviour.
    bool huntPlayer = false;
    bool patrolOnce = false;
    bool walkOnPatrol = true;
    bool standWatch = false;
    bool followPlayer = false;
    bool followOnUse = false;
    bool leadPlayer = false;
    bool orderedMove = false;
    bool playerFollow = false;
    float commandedTime = -16.0f;
    float talkedTime = -16.0f;

    // Waypoints (one-based first waypoint) and the post.
    Ref<Transform> curWayPoint;
    Ref<WaypointGroup> waypointGroup;
    int firstWaypoint = 1;
    bool countBackwards = false;
    float pickNextDestDist = 2.5f;
    Vector3 startPosition;
    float spawnTime = 0.0f;

    // Voice and steps.
    float vocalVol = 0.7f;
    AudioClipRef stayFx1, stayFx2, followFx1, followFx2, moveToFx1, moveToFx2, jokeFx, jokeFx2;
    int jokeActivate = 33;
    float jokePlaying = 0.0f;
    int jokeCount = 0;
    std::vector<AudioClipRef> tauntSnds;
    bool cancelAttackTaunt = false;
    float lastTauntTime = 0.0f;
    float tauntDelay = 2.0f;
    float tauntChance = 0.5f;
    float tauntVol = 0.7f;
    std::vector<AudioClipRef> alertSnds;
    float alertVol = 0.7f;
    bool alertTaunt = false;
    Ref<AudioSource> vocalFx;
    Ref<AudioSource> footstepsFx;
    std::vector<AudioClipRef> footSteps;
    float footStepVol = 0.5f;
    float walkStepTime = 1.0f;
    float runStepTime = 1.0f;
    /// Seconds between steps; -1 standing.
    float stepInterval = -1.0f;
    float stepTime = 0.0f;

    // Senses and combat.
    float shootRange = 15.0f;
    float attackRange = 30.0f;
    float listenRange = 30.0f;
    float shotDuration = 0.0f;
    float shootAnimSpeed = 1.0f;
    /// Current sight range.
    float attackRangeAmt = 30.0f;
    float sneakRangeMod = 0.4f;
    /// Degrees between the facing and the target within which it fires.
    float shootAngle = 3.0f;
    float delayShootTime = 0.35f;
    float randShotDelay = 0.75f;
    float eyeHeight = 0.4f;
    /// Layers 0, 10, 11, 13 and 20 (set when enabled).
    int searchMask = 0;

    // Target state.
    Ref<Transform> target;
    bool targetVisible = false;
    float lastVisibleTime = 0.0f;
    Vector3 targetPos;
    float targetRadius = 0.0f;
    float attackTime = -16.0f;
    bool attackFinished = true;
    bool turning = false;
    bool cancelRotate = false;
    bool followed = false;
    float targetDistance = 0.0f;
    Vector3 targetDirection;
    std::vector<RaycastHit> hits;
    bool sightBlocked = false;
    bool playerIsBehind = false;
    float targetEyeHeight = 0.0f;
    bool pursueTarget = false;
    Vector3 lastVisibleTargetPosition;
    float timeout = 0.0f;
    bool heardPlayer = false;
    bool heardTarget = false;
    bool damaged = false;
    bool damagedState = false;
    float lastDamageTime = 0.0f;
    RaycastHit attackHit;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    const MessageTable& Messages() const override;

    /// Starts the character's life on the mesh (also started by its spawner).
    Routine SpawnNPC();
    /// Starts `SpawnNPC` under its own name.
    void BeginSpawn();
    void GoToPosition(const Vector3& position, bool runToPos);
    /// Toggles following for a faction-1 character that follows on use.
    void CommandNPC();
    void ChangeFaction(int factionChange);

    // Movement.
    void TravelToPoint(const Vector3& position);
    void SetSpeed(float speed);
    void SearchTarget();
    /// The next waypoint index of a back-and-forth walk from `index`.
    int PickNextWaypoint(int index);
    Routine RotateTowards(Vector3 position, float rotationSpeed, float turnTimer, bool attacking);
    void StartRotateTowards(const Vector3& position, float rotationSpeed, float turnTimer, bool attacking);

    /// Looks for the current target (or the player) and sets `targetVisible`.
    void CanSeeTarget();

    // The player, his lean object and the target's eye point.
    float PlayerEyeHeight() const;
    Transform* LeanObject() const;
    bool TargetIsPlayer() const;
    bool TargetIsLeanObject() const;
    /// The target is the player, his lean object or an enabled character.
    bool TargetIsLiveAndEnabled() const;
    /// The character's eye point.
    Vector3 EyePoint() const;
    /// Aims at the player (eye height included).
    void TargetPlayer();
    /// Drops the target and every alert.
    void DropTarget();
    void SetAnimState(int state);

private:
    Routine StandWatch();
    Routine Patrol();
    Routine AttackTarget();
    Routine Shoot();
    Routine UpdateModelYaw();
    Routine PlayFootSteps();
    /// The wait before the next behaviour pass: none (the next frame) for the first, then 0.3 s.
    float PassDelay();
    void IgnorePlayerCollisionsOnce();
    /// Travel back to the post, follow the player or stop; shared by watch and patrol.
    void FollowPlayer();
    void HearPlayer(float distance);
    void HandleLeaning(float distance);
    bool ExamineHits();
    bool HitBelongsTo(const RaycastHit& hit, const Transform& owner) const;
    void PlayVoice(const AudioClipRef& clip, float volume);
    void AttackVoice();

    bool playerCollisionsIgnored = false;
    /// It has come onto the mesh once.
    bool cameOnce = false;
    bool behaviourStarted = false;
};
