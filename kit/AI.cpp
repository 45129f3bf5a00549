// The kit character's life: waking, joining the registry, coming onto the mesh, and the commands of
// scene events.
#include "kit/AI.h"

#include <vector>

#include "kit/CharacterDamage.h"
#include "kit/NPCAttack.h"
#include "kit/NPCRegistry.h"
#include "kit/WaypointGroup.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "player/FPSPlayer.h"
#include "player/camera/CameraControl.h"
#include "player/motor/FPSRigidBodyWalker.h"

namespace {
constexpr int kSearchLayers = (1 << 0) | (1 << 10) | (1 << 11) | (1 << 13) | (1 << 20);
constexpr float kVoiceRange = 10.0f;
constexpr float kSpawnSettle = 0.1f;
constexpr float kAgentAcceleration = 60.0f;
constexpr float kHuntRange = 2048.0f;
constexpr float kCommandInterval = 0.5f;

// Adds a fully positional source whose volume falls linearly with distance up to kVoiceRange. It
// stays silent until a clip is played on it.
AudioSource& AddVoice(GameObject& object, float volume) {
    auto& source = object.AddComponent<AudioSource>();
    source.SetVolume(volume);
    source.spatialBlend = 1.0f;
    source.dopplerLevel = 0.0f;
    source.bypassEffects = true;
    source.maxDistance = kVoiceRange;
    source.rolloffMode = AudioRolloffMode::Linear;
    source.playOnAwake = false;
    return source;
}
}  // namespace

// Extends the base class's table with the two commands that can be sent by name; it is built once
// and shared by all characters.
const MessageTable& AI::Messages() const {
    static const MessageTable table(Behaviour::Messages(),
                                    {MessageEntry::Of("CommandNPC", &AI::CommandNPC),
                                     MessageEntry::Of("ChangeFaction", &AI::ChangeFaction)});
    return table;
}

// Runs on every enable, so it resets the state of the previous life and looks its references up
// again.
void AI::OnEnable() {
    startPosition = transform().position();
    timeout = 0.0f;
    attackedTime = -16.0f;
    attackFinished = true;
    turning = false;
    // Two clip lengths back, so the joke counts as over from the start: a 3 s clip gives -6, and
    // -6 + 3 is still below time 0.
    if (jokeFx) jokePlaying = -2.0f * jokeFx->length();
    // Sources are added only when missing; otherwise each enable would stack another pair on the
    // object.
    if (!footstepsFx) footstepsFx = &AddVoice(gameObject(), footStepVol);
    if (!vocalFx) vocalFx = &AddVoice(gameObject(), vocalVol);
    searchMask = kSearchLayers;
    if (!objectWithAnims) objectWithAnims = &transform();
    // The model is searched first, then the whole character.
    AnimatorComponent = objectWithAnims->gameObject().GetComponentInChildren<Animator>();
    if (!AnimatorComponent) AnimatorComponent = GetComponentInChildren<Animator>();
    // The player is found through the main camera's CameraControl; without one, the reference
    // keeps its earlier value.
    if (const Camera* main = Camera::main())
        if (const CameraControl* view = main->GetComponent<CameraControl>()) playerObj = view->playerObj;
    if (GameObject* player = playerObj.get()) {
        playerTransform = &player->transform();
        FPSWalker = player->GetComponent<FPSRigidBodyWalker>();
        if (const FPSPlayer* hub = player->GetComponent<FPSPlayer>())
            PlayerWeaponsComponent = hub->PlayerWeaponsComponent;
    }
    NPCAttackComponent = GetComponent<NPCAttack>();
    CharacterDamageComponent = GetComponent<CharacterDamage>();
    agent = GetComponent<NavMeshAgent>();
    // Emptied first, or a second enable would list each collider twice.
    colliders.clear();
    std::vector<Collider*> found;
    gameObject().GetComponentsInChildren(found, true);
    for (Collider* collider : found)
        colliders.emplace_back(collider);
    hits.reserve(16);
    attackRangeAmt = attackRange;
    SetAnimState(Idle);
    // A spawner starts its characters itself; one shown again after being hidden starts over on its own.
    if (!spawned || cameOnce) {
        // Routines of an earlier life are ended first, so that two behaviours never drive the
        // character at once.
        StopAllCoroutines();
        BeginSpawn();
    }
}

void AI::Start() {
    if (GameObject* manager = GameObject::Find(NPCRegistry::kObjectName)) {
        NPCMgrObj = manager;
        NPCRegistryComponent = manager->GetComponent<NPCRegistry>();
        if (NPCRegistry* registry = NPCRegistryComponent.get()) registry->RegisterNPC(this);
    }
    if (!agent) agent = GetComponent<NavMeshAgent>();
    // A draw above the chance removes the character: with 0.25, a draw of 0.6 destroys it and 0.1
    // keeps it.
    if (Random::value() > randomSpawnChance) Object::Destroy(&gameObject());
}

void AI::OnDisable() {
    // The engine keeps a disabled behaviour's routines: its watch, patrol and attack end here.
    StopAllCoroutines();
    // A stopped turn cannot clear this flag itself, and CommandNPC will not start a turn while it
    // is set.
    turning = false;
    if (NavMeshAgent* walker = agent.get(); walker && walker->isActiveAndEnabled()) walker->isStopped = true;
}

void AI::BeginSpawn() {
    StartCoroutine("SpawnNPC", SpawnNPC());
}

// Lets the object settle, restarts the agent and then picks one behaviour: hunting comes first,
// then a patrol with a valid first waypoint, and otherwise standing watch.
Routine AI::SpawnNPC() {
    co_await WaitForSeconds(kSpawnSettle);
    NavMeshAgent* walker = agent.get();
    if (!walker) co_return;
    walker->SetEnabled(false);
    walker->SetEnabled(true);
    walker->speed = runSpeed;
    walker->acceleration = kAgentAcceleration;
    // An agent that is not on the mesh gets one more frame. The reference is tested again after
    // the wait because the agent may have gone meanwhile.
    if (!walker->isOnNavMesh()) {
        co_await NextFrame();
        // Still off the mesh: the character stays where it is, idle.
        if (!agent || !agent->isOnNavMesh()) co_return;
    }
    spawnTime = Time::time;
    // Set only once the mesh is reached; from then on, OnEnable restarts even a spawned character
    // by itself.
    cameOnce = true;
    StartCoroutine("PlayFootSteps", PlayFootSteps());
    // Only a separate model has a yaw of its own to update.
    if (objectWithAnims && objectWithAnims.get() != &transform())
        StartCoroutine("UpdateModelYaw", UpdateModelYaw());
    const WaypointGroup* route = waypointGroup.get();
    // The authored number starts at one: 1 gives index 0, while 0 gives -1, which fails the range
    // test below and leads to standing watch.
    const int first = firstWaypoint - 1;
    if (huntPlayer) {
        // Hunters join faction 2, which is hostile to faction 1, whatever faction was authored.
        factionNum = 2;
        TargetPlayer();
        attackRange = kHuntRange;
        // The current sight range was copied in OnEnable, so it has to be raised along with
        // attackRange.
        attackRangeAmt = attackRange;
        if (playerTransform)
            lastVisibleTargetPosition = playerTransform->position() + Vector3::up * PlayerEyeHeight();
        StartCoroutine("AttackTarget", AttackTarget());
        speedAmt = runSpeed;
        if (playerTransform) TravelToPoint(playerTransform->position());
    } else if (!standWatch && route && first >= 0 && first < static_cast<int>(route->wayPoints.size()) &&
               route->wayPoints[static_cast<std::size_t>(first)]) {
        curWayPoint = route->wayPoints[static_cast<std::size_t>(first)];
        speedAmt = runSpeed;
        // The first waypoint replaces the spawn position as the post.
        startPosition = curWayPoint->position();
        TravelToPoint(startPosition);
        StartCoroutine("Patrol", Patrol());
    } else {
        TravelToPoint(startPosition);
        StartCoroutine("StandWatch", StandWatch());
    }
}

// Only records the order: the new post, whether to run there, and a request to break off a turn.
// No travel starts here.
void AI::GoToPosition(const Vector3& position, bool runToPos) {
    startPosition = position;
    orderedMove = runToPos;
    cancelRotate = true;
}

void AI::ChangeFaction(int factionChange) {
    // The old target was chosen under the old faction and may now be a friend, so both references
    // to it are dropped.
    target = nullptr;
    TargetAIComponent = nullptr;
    factionNum = factionChange;
}

void AI::PlayVoice(const AudioClipRef& clip, float volume) {
    AudioSource* voice = vocalFx.get();
    if (!voice || !clip) return;
    // A slightly lowered random pitch keeps repeated lines from sounding identical.
    voice->SetPitch(Random::Range(0.94f, 1.0f));
    voice->PlayOneShot(clip, volume);
}

// Two half-second windows apply: talkedTime moves with each press, commandedTime only with an
// accepted one. Presses at 10.0, 10.3 and 10.6 raise jokeCount to 0, 1 and 2, but only the first
// and last toggle following.
void AI::CommandNPC() {
    if (factionNum != 1 || !followOnUse) return;
    // Presses in quick succession count toward the joke, whether or not they change anything.
    jokeCount = Time::time < talkedTime + kCommandInterval ? jokeCount + 1 : 0;
    talkedTime = Time::time;
    const float jokeLength = jokeFx ? jokeFx->length() : 0.0f;
    bool jokeOn = Time::time < jokePlaying + jokeLength;
    // The first press of a series counts as 0, so with jokeActivate at 33 the joke starts on the
    // 35th quick press.
    if (jokeCount > jokeActivate && jokeFx && !jokeOn) {
        PlayVoice(jokeFx, vocalVol);
        jokePlaying = Time::time;
        jokeCount = 0;
        jokeOn = true;
    }
    if (Time::time < commandedTime + kCommandInterval) return;
    commandedTime = Time::time;
    // A new command overrides an order left by GoToPosition.
    orderedMove = false;
    cancelRotate = false;
    const bool shooting = NPCAttackComponent && NPCAttackComponent->shooting;
    // No turn is started over a running attack or another turn.
    if (!shooting && !turning && playerTransform)
        StartRotateTowards(playerTransform->position(), 10.0f, 2.0f, false);
    followPlayer = !followPlayer;
    // Told to stay, the character takes the spot where it stands as its new post.
    if (!followPlayer) startPosition = transform().position();
    // The joke replaces only the spoken reply; the toggle above has already taken effect.
    if (jokeOn) return;
    if (followPlayer)
        PlayVoice(Random::value() < 0.5f ? followFx1 : followFx2, vocalVol);
    else
        PlayVoice(Random::value() < 0.5f ? stayFx1 : stayFx2, vocalVol);
}
