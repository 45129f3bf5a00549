/*
 * Runs one combat agent: it keeps standing idle, combat and tactical behaviours, puts one of them
 * or a temporary override in charge, and turns its target point into movement. Awake prepares
 * references, ranges and mode settings; Start fills in missing behaviours and begins a cycle
 * coroutine that lets the behaviour think and then moves the agent. LateUpdate gives the behaviour
 * its frame step, or returns to a standing one once it has ended and been retired. Flags such as
 * engaging, isDodging and canOverrideBehaviour are shared by these paths and decide which action
 * may interrupt another.
 */
#include "ai/core/BaseScript.h"

#include <algorithm>

#include "ai/animation/AnimationScript.h"
#include "ai/behaviours/BehaviourFactory.h"
#include "ai/behaviours/CustomAIBehaviour.h"
#include "ai/behaviours/DynamicObject.h"
#include "ai/core/AIHooks.h"
#include "ai/core/ControllerScript.h"
#include "ai/cover/CoverFinderScript.h"
#include "ai/navigation/NavmeshInterface.h"
#include "ai/senses/SightLine.h"
#include "ai/senses/SoundScript.h"
#include "ai/senses/TargetScript.h"
#include "botmatch/MultiPlayerManager.h"
#include "menu/LevelSelectionNew.h"
#include "menu/MenuKeys.h"
#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Time.h"

namespace CombatAI {

namespace {
constexpr float kHearingReactionDelay = 0.1f;
// How far bots notice enemies (squared) in the open matches, and how far they roam.
constexpr float kAssaultNoticeDistance = 999999.0f;
// Notice distances are squared, so 180 reaches about 13.4 units.
constexpr float kFreeForAllNoticeDistance = 180.0f;
constexpr float kFreeForAllWander = 230.0f;
constexpr float kRoyaleNoticeDistance = 175.0f;
constexpr float kRoyaleCamperNoticeDistance = 230.0f;
constexpr float kRoyaleWander = 280.0f;
constexpr float kRoyaleRoamerShare = 0.75f;
constexpr float kRoyaleCamperWander = 55.0f;
constexpr float kRoyaleWanderDivisor = 155.0f;
// The Assault approach: squared distances to the player at which a soldier stops walking.
constexpr float kAssaultNearStop = 100.0f;
constexpr float kAssaultFarStop = 150.0f;
constexpr float kAssaultLateStop = 200.0f;
constexpr int kAssaultLastApproachLevel = 30;
constexpr float kDistanceCheckDelay = 1.5f;
constexpr float kRunawayFailDelay = 14.5f;
constexpr int kSniperLevelWithoutRunawayFail = 13;
// Also a squared distance: a target point that shifts by less than 0.00001 units does not cause a
// new path request.
constexpr float kMovedEnough = 1e-10f;
constexpr float kCorpseDelay = 1.5f;

// Open matches are the free-for-all and BR modes; there the mode overrules the agent's own AI type
// and idle setting.
bool OpenMatch() {
    const int mode = LevelSelectionNew::modeSelection;
    return mode == LevelSelectionNew::FREEFORALL || mode == LevelSelectionNew::BR;
}
}  // namespace

// Maps message names to methods, on top of the base class's table. Invoke and SendMessage find
// their methods by these strings, so renaming one here means renaming it at its callers too. The
// table is built once, on first use, and shared by all agents.
const MessageTable& BaseScript::Messages() const {
    static const MessageTable table(
        Behaviour::Messages(), {MessageEntry::Of("DelayedDistanceAllow", &BaseScript::DelayedDistanceAllow),
                                MessageEntry::Of("Retaliate", &BaseScript::Retaliate),
                                MessageEntry::Of("Runaway", &BaseScript::Runaway),
                                MessageEntry::Of("AlertAnim", &BaseScript::AlertAnim),
                                MessageEntry::Of("DelayedForceEnd", &BaseScript::DelayedForceEnd),
                                MessageEntry::Of("SetWaveSpawner", &BaseScript::SetWaveSpawner)});
    return table;
}

// The order matters: the component lookups come before ApplyModeSettings, which writes the notice
// distance into the target script. Fields already filled in are kept, and only empty ones are
// looked up on the object.
void BaseScript::Awake() {
    levelIndex = PlayerPrefs::GetInt(MenuKeys::SniperCurrentLevel);
    if (!myTargetScript) myTargetScript = GetComponent<TargetScript>();
    if (!animationScript) animationScript = GetComponent<AnimationScript>();
    if (!coverFinderScript) coverFinderScript = GetComponent<CoverFinderScript>();
    timeUntilNextDodge = Random::value() * timeBetweenLoSDodges;
    spareBehaviours.reserve(2);  // a dodge set aside at its first end allocates nothing mid-fight
    dodgeClearHeightCheckPos = Vector3(0, dodgingClearHeight, 0);
    // From here on this and meleeRange hold squared distances, so they can be compared with
    // sqrMagnitude without a square root. A configured 5 becomes 25. Code that reads them later
    // must not square them again.
    distFromTargetToSprint *= distFromTargetToSprint;
    meleeRange *= meleeRange;
    // An assigned navigation interface is used as it is; otherwise a plain one is added to the
    // object. Either way it must be initialised before it takes speeds or destinations.
    navI = navmeshInterfaceClass ? navmeshInterfaceClass
                                 : Ref<NavmeshInterface>(&gameObject().AddComponent<NavmeshInterface>());
    navI->Initialize(gameObject());
    // Idling is never faster than running: with a run speed of 3 and an idle speed of 4, the agent
    // idles at 3.
    if (runSpeed < idleSpeed) idleSpeed = runSpeed;
    ApplyModeSettings();
}

// Overwrites the agent's configured senses and sprint permission with the values of the mode being
// played. A missing target script skips the notice distance but not the other settings.
void BaseScript::ApplyModeSettings() {
    TargetScript* senses = myTargetScript.get();
    switch (LevelSelectionNew::modeSelection) {
        case LevelSelectionNew::ASSAULT:
            if (senses) senses->maxDistToNoticeTarget = kAssaultNoticeDistance;
            canSprint = false;
            isAssault = true;
            break;
        case LevelSelectionNew::SNIPER:
            // A sniper level's soldier notices nothing until a shot makes it retaliate.
            if (senses) senses->maxDistToNoticeTarget = 0.0f;
            break;
        case LevelSelectionNew::FREEFORALL:
            canSprint = true;
            if (senses) senses->maxDistToNoticeTarget = kFreeForAllNoticeDistance;
            wanderDiameter = kFreeForAllWander;
            break;
        case LevelSelectionNew::BR: {
            canSprint = true;
            // One draw settles the agent's role for the match: 0.6 makes a roamer that notices up
            // to 175, 0.8 a camper that notices up to 230. The isCamper flag later selects the
            // smaller wander range in GetWanderDiameter.
            const bool roamer = Random::value() <= kRoyaleRoamerShare;
            if (senses)
                senses->maxDistToNoticeTarget = roamer ? kRoyaleNoticeDistance : kRoyaleCamperNoticeDistance;
            if (!roamer) isCamper = true;
            wanderDiameter = kRoyaleWander;
            break;
        }
        default:
            canSprint = true;
            break;
    }
}

void BaseScript::Start() {
    // Remembered now, so a dodge or cover can hand the agent its own stopping distance back.
    if (navI) origAgentStoppingDist = navI->GetStoppingDistance();
    GetDefaultBehaviours();
    // Without a controller there is nobody to fight: the agent stays idle for good.
    ControllerScript* controller = ControllerScript::currentController.get();
    // The default behaviours are created before this check, so a disabled agent still owns them.
    if (!controller) {
        SetEnabled(false);
        return;
    }
    // Taken over before the cycle starts, because the line checks for dodging use this mask.
    layerMask = controller->layerMask;
    if (ControllerScript::pMode)
        StartCoroutine("PerformanceAICycle", PerformanceAICycle());
    else
        StartCoroutine("AICycle", AICycle());
    // In Assault the stopping distances count only after this delay; until then MoveAssault keeps
    // sending the agent towards the common target.
    if (LevelSelectionNew::modeSelection == LevelSelectionNew::ASSAULT)
        Invoke("DelayedDistanceAllow", kDistanceCheckDelay);
}

// Stops the timers and both cycle loops by name, whichever of the loops was started. Cancelling
// DelayedForceEnd also means that a runner disabled before its time is up does not lose the level.
void BaseScript::OnDisable() {
    CancelInvoke("DelayedDistanceAllow");
    CancelInvoke("Retaliate");
    CancelInvoke("DelayedForceEnd");
    StopCoroutine("AICycle");
    StopCoroutine("PerformanceAICycle");
}

// ---- Behaviours --------------------------------------------------------------------------------

BaseScript::AIBehaviour BaseScript::GetCombatBehaviourType() const {
    // Drawn anew on each call, so about half of the agents created in an open match use cover and
    // the others skirmish, whatever their AI type says.
    if (OpenMatch()) return Random::value() <= 0.5f ? AIBehaviour::Cover : AIBehaviour::Skirmish;
    switch (myAIType) {
        case AIType::Berserker:
            return AIBehaviour::GoToMoveTarget;
        case AIType::Tactical:
            return AIBehaviour::Cover;
        case AIType::Skirmish:
            return AIBehaviour::Skirmish;
        case AIType::Custom:
            break;
    }
    return AIBehaviour::Custom;
}

BaseScript::AIBehaviour BaseScript::GetIdleBehaviourType() const {
    if (OpenMatch()) return AIBehaviour::Wander;
    switch (myIdleBehaviour) {
        case IdleBehaviour::Search:
            return AIBehaviour::Search;
        case IdleBehaviour::Patrol:
            return AIBehaviour::Patrolling;
        case IdleBehaviour::Wander:
            return AIBehaviour::Wander;
        case IdleBehaviour::MoveToTransform:
            return AIBehaviour::MoveToTransform;
        case IdleBehaviour::Custom:
            break;
    }
    return AIBehaviour::Custom;
}

void BaseScript::GetDefaultBehaviours() {
    // A template's own standing behaviour (placed on the object) keeps its place.
    if (!combatBehaviour) combatBehaviour = GetNewBehaviour(GetCombatBehaviourType());
    // Combat and idle are filled separately, so a template may bring one of them and have the
    // other made here.
    if (!idleBehaviour) idleBehaviour = GetNewBehaviour(GetIdleBehaviourType());
}

// Reuses a behaviour of the same type that was set aside, and adds a new component only if there
// is none. Initiate runs in both cases, and madeAs records the type so that the behaviour can be
// matched when it is needed again. Returns null when no behaviour could be made for the type.
CustomAIBehaviour* BaseScript::GetNewBehaviour(AIBehaviour t) {
    CustomAIBehaviour* b = TakeSpareBehaviour(t);
    if (!b) b = AddBehaviour(gameObject(), t);
    if (!b) return nullptr;
    b->madeAs = int(t);
    b->Initiate();
    return b;
}

CustomAIBehaviour* BaseScript::TakeSpareBehaviour(AIBehaviour t) {
    for (std::size_t i = 0; i < spareBehaviours.size(); ++i) {
        CustomAIBehaviour* spare = spareBehaviours[i].get();
        // A reference may have become empty since it was stored, so empty entries are passed over.
        if (!spare || spare->madeAs != int(t)) continue;
        // Removed from the list before it is handed out, so the same behaviour cannot be given out
        // twice. Returning at once also avoids using the index after the erase has shifted the
        // entries.
        spareBehaviours.erase(spareBehaviours.begin() + std::ptrdiff_t(i));
        spare->Renew();
        return spare;
    }
    return nullptr;
}

// A behaviour drops out only when it has both ended and been retired. A standing behaviour that
// has ended but was not retired therefore still counts as active.
CustomAIBehaviour* BaseScript::ActiveBehaviour() const {
    CustomAIBehaviour* b = currentBehaviour.get();
    if (!b || (b->HasEnded() && b->IsRetired())) return nullptr;
    return b;
}

namespace {
// Standing behaviours are kept for later use and are ended without being retired.
bool IsStanding(const BaseScript& agent, const CustomAIBehaviour* b) {
    return b == agent.idleBehaviour.get() || b == agent.combatBehaviour.get() ||
           b == agent.tacticalBehaviour.get();
}

// Ends the behaviour in charge; one made for the moment (an override) goes with it.
void EndInCharge(BaseScript& agent, CustomAIBehaviour* b) {
    if (!b) return;
    b->OnEndBehaviour();
    if (!IsStanding(agent, b)) b->Retire();
}
}  // namespace

void BaseScript::SetIdleBehaviour(Ref<CustomAIBehaviour> b) {
    // Stored even while an override is locked in; the choice then takes effect the next time
    // SetBehaviour runs.
    idleBehaviour = b;
    if (canOverrideBehaviour) SetBehaviour();
}

void BaseScript::SetCombatBehaviour(Ref<CustomAIBehaviour> b) {
    combatBehaviour = b;
    if (CanTakeOverride()) SetBehaviour();
}

void BaseScript::SetTacticalBehaviour(Ref<CustomAIBehaviour> b) {
    tacticalBehaviour = b;
    // SetBehaviour picks the tactical behaviour only while engaging, so the agent is put into
    // combat first.
    if (!engaging) StartEngage();
    if (CanTakeOverride()) SetBehaviour();
}

// The former behaviour is ended only if overriding is allowed and it is not the one being set
// again. The new one is resumed in either case, and a null reference leaves the agent without a
// behaviour until LateUpdate picks one.
void BaseScript::SetCurrentBehaviour(Ref<CustomAIBehaviour> b) {
    CustomAIBehaviour* now = currentBehaviour.get();
    if (now && now != b.get() && canOverrideBehaviour) EndInCharge(*this, now);
    currentBehaviour = b;
    if (CustomAIBehaviour* next = b.get()) next->Resume();
}

// Chooses among the standing behaviours: while engaging, tactical comes before combat, and idle is
// the fallback when neither is set. The behaviour in charge is ended first, and if it was an
// override it is retired as well.
void BaseScript::SetBehaviour() {
    SetProperSpeed();
    EndInCharge(*this, currentBehaviour.get());
    Ref<CustomAIBehaviour> choice = idleBehaviour;
    if (engaging && tacticalBehaviour)
        choice = tacticalBehaviour;
    else if (engaging && combatBehaviour)
        choice = combatBehaviour;
    usingOverrideBehaviour = false;
    currentBehaviour = choice;
    if (CustomAIBehaviour* next = choice.get()) next->Resume();
}

// Puts a temporary behaviour in charge. With lockOut, canOverrideBehaviour stays false until
// something clears it, which LateUpdate does once the behaviour has ended and been retired. The
// result tells callers whether to undo flags they set beforehand.
bool BaseScript::SetOverrideBehaviour(Ref<CustomAIBehaviour> b, bool lockOut) {
    CustomAIBehaviour* next = b.get();
    if (!next) return false;
    if (!CanTakeOverride()) {
        // Refused: it must not linger on the agent.
        if (!IsStanding(*this, next)) next->Retire();
        return false;
    }
    usingOverrideBehaviour = true;
    EndInCharge(*this, currentBehaviour.get());
    canOverrideBehaviour = !lockOut;
    currentBehaviour = b;
    next->Resume();
    return true;
}

CustomAIBehaviour* BaseScript::SetOverrideBehaviour(AIBehaviour t, bool lockOut) {
    // Checked before the behaviour is made, so a refused request creates nothing that would have
    // to be retired.
    if (!CanTakeOverride()) return nullptr;
    CustomAIBehaviour* b = GetNewBehaviour(t);
    return SetOverrideBehaviour(Ref<CustomAIBehaviour>(b), lockOut) ? b : nullptr;
}

// Leaves the agent with no current behaviour on purpose: LateUpdate sees that, lifts the lock, and
// SetBehaviour clears usingOverrideBehaviour and picks a standing one.
void BaseScript::KillOverrideBehaviour() {
    if (!usingOverrideBehaviour) return;
    if (CustomAIBehaviour* b = currentBehaviour.get()) {
        b->OnEndBehaviour();
        b->Retire();
    }
    currentBehaviour = nullptr;
}

// ---- Engagement ----------------------------------------------------------------------------------

void BaseScript::SetMyTarget(Ref<Transform> currentEnemyTransform, Ref<Transform> losTarget) {
    targetTransform = currentEnemyTransform;
    losTargetTransform = losTarget;
}

void BaseScript::RemoveMyTarget() {
    targetTransform = nullptr;
    losTargetTransform = nullptr;
}

// The engaging flag must be set before SetBehaviour, which reads it to choose the combat
// behaviour. If an override is in charge and may not be replaced, the agent still counts as
// engaging and still gets its run speed.
void BaseScript::StartEngage() {
    if (OpenMatch()) {
        canSprint = false;
        isSprinting = false;
    }
    if (AnimationScript* anim = animationScript.get()) anim->SetEngaging(true);
    if (SoundScript* voice = GetComponent<SoundScript>()) voice->PlaySpottedAudio();
    engaging = true;
    if (CanTakeOverride()) SetBehaviour();
    SetSpeed(runSpeed);
}

void BaseScript::EndEngage() {
    // Gives back the sprint permission that StartEngage took away in open matches.
    if (OpenMatch()) canSprint = true;
    engaging = false;
    if (AnimationScript* anim = animationScript.get()) anim->SetEngaging(false);
    if (CanTakeOverride()) SetBehaviour();
}

// Reacts after a tenth of a second. The position is stored before the override is requested, so
// that the new behaviour finds it in place; a refused override still leaves the position updated.
Routine BaseScript::HearSound(Vector3 s) {
    co_await WaitForSeconds(kHearingReactionDelay);
    lastHeardNoisePos = s;
    SetOverrideBehaviour(AIBehaviour::InvestigateSound, false);
}

// The source and the distance are written before the behaviour is made, for the same reason as
// with sounds. The override is locked, so ordinary requests cannot interrupt the escape.
void BaseScript::WarnOfGrenade(Ref<Transform> t, float d) {
    if (!CanTakeOverride() || !shouldRunFromGrenades) return;
    transformToRunFrom = t;
    distToRunFromGrenades = d;
    SetOverrideBehaviour(AIBehaviour::RunFromGrenade, true);
}

// ---- Speeds --------------------------------------------------------------------------------------

void BaseScript::SetSpeed(float x) {
    currentSpeed = x;
    if (NavmeshInterface* nav = navI.get()) nav->SetSpeed(x);
}

void BaseScript::SetAlertSpeed() {
    SetSpeed(alertSpeed);
}

// Besides changing the speed, this sets isSprinting, which keeps CheckToSeeIfWeShouldDodge from
// starting a dodge.
void BaseScript::SetSprintSpeed() {
    SetSpeed(sprintSpeed);
    isSprinting = true;
}

void BaseScript::SetProperSpeed() {
    SetSpeed(engaging ? runSpeed : idleSpeed);
}

// Undoes a stopping distance changed by a behaviour, using the value remembered in Start.
void BaseScript::SetOrigStoppingDistance() {
    if (NavmeshInterface* nav = navI.get()) nav->SetStoppingDistance(origAgentStoppingDist);
}

// ---- The decision cycle ----------------------------------------------------------------------------

bool BaseScript::WaitsForLanding() const {
    if (!OpenMatch()) return false;
    const MultiPlayerManager* match = MultiPlayerManager::Instance.get();
    return match && !match->hasPlayerLanded;
}

Routine BaseScript::AICycle() {
    while (enabled()) {
        if (WaitsForLanding()) co_await WaitForSeconds(cycleTime);
        CyclePass();
        co_await WaitForSeconds(cycleTime);
    }
}

// The lighter loop chosen by pMode: its pass lets the behaviour think and moves the agent, but
// handles neither melee nor sprinting.
Routine BaseScript::PerformanceAICycle() {
    while (enabled()) {
        if (WaitsForLanding()) co_await WaitForSeconds(perfCycleTime);
        PerformanceCyclePass();
        co_await WaitForSeconds(perfCycleTime);
    }
}

// With no active behaviour this is the agent's own position, so the distance to it is 0 and no
// sprint starts.
Vector3 BaseScript::BehaviourTargetPoint() const {
    const CustomAIBehaviour* b = ActiveBehaviour();
    return b ? b->targetVector : transform().position();
}

// Needs a target: the pointer is used unchecked, so callers test targetTransform first.
float BaseScript::SqrDistanceToTarget() const {
    return (targetTransform->position() - transform().position()).sqrMagnitude();
}

void BaseScript::CyclePass() {
    if (CustomAIBehaviour* b = ActiveBehaviour()) b->AICycle();
    AnimationScript* anim = animationScript.get();
    if (!isDodging) {
        const float toPoint = (BehaviourTargetPoint() - transform().position()).sqrMagnitude();
        // A strike takes precedence over sprinting, and a running strike blocks both branches.
        // Both sides of the range test are squared.
        if (targetTransform && canMelee && !isMeleeing && SqrDistanceToTarget() < meleeRange) {
            isSprinting = false;
            if (anim) anim->StopSprinting();
            SetProperSpeed();
            StartCoroutine("Melee", Melee());
        } else if (!isMeleeing && toPoint > distFromTargetToSprint && canSprint && engaging) {
            if (anim) anim->StartSprinting();
            SetSprintSpeed();
        }
    }
    MoveAI();
    const float toPoint = (BehaviourTargetPoint() - transform().position()).sqrMagnitude();
    // Sprinting starts above the squared threshold and stops below it: with a threshold of 25, 26
    // starts a sprint, 24 ends it and exactly 25 changes nothing. An agent with neither a target
    // nor a fight stops sprinting at any distance.
    if (!targetTransform && !engaging) {
        isSprinting = false;
        if (anim) anim->StopSprinting();
    } else if (toPoint < distFromTargetToSprint && engaging && !isDodging) {
        if (anim) anim->StopSprinting();
        isSprinting = false;
        SetProperSpeed();
    }
}

void BaseScript::PerformanceCyclePass() {
    if (CustomAIBehaviour* b = ActiveBehaviour()) b->AICycle();
    MoveAI();
}

void BaseScript::Destination(const Vector3& v) {
    if (NavmeshInterface* nav = navI.get()) nav->SetDestination(v);
}

// Assault movement ignores the behaviour's target point. Agents walk to the target common to all
// and halt by being sent to their own position.
void BaseScript::MoveAssault() {
    const TargetScript* senses = myTargetScript.get();
    const Transform* common =
        TargetScript::commonTarget ? TargetScript::commonTarget->transform.get() : nullptr;
    const float d = senses ? senses->currentDistance : 0.0f;
    const int level = PlayerPrefs::GetInt(MenuKeys::CurrentLevel);
    // After level 30 the stop is not remembered: below 200 the agent halts, and it walks on as
    // soon as the distance grows again.
    if (level > kAssaultLastApproachLevel) {
        if (allowDistanceCheck && d < kAssaultLateStop)
            Destination(transform().position());
        else if (common)
            Destination(common->position());
        return;
    }
    // Up to level 30 the stop is final, and from then on no new destination is set here.
    if (isPointReached) return;
    if (allowDistanceCheck) {
        const bool keepsWalking = level == 2 || level == 4;
        // At a distance value of 120 a soldier of level 3 stops, while one of level 2 or 4 walks
        // on until the value is below 100.
        if (d < kAssaultNearStop || (d < kAssaultFarStop && !keepsWalking)) isPointReached = true;
    }
    if (isPointReached)
        Destination(transform().position());
    else if (common)
        Destination(common->position());
}

// Asks for a new path only when the target point has moved since the last pass. A static agent is
// sent to its own position, which holds it in place while its behaviour goes on choosing points.
void BaseScript::MoveAI() {
    CustomAIBehaviour* b = ActiveBehaviour();
    if (LevelSelectionNew::modeSelection == LevelSelectionNew::ASSAULT) {
        MoveAssault();
    } else if (enabled() && b && (b->targetVector - vectorLast).sqrMagnitude() >= kMovedEnough) {
        Destination(isStatic ? transform().position() : b->targetVector);
    }
    // Remembered in every mode, so the next pass compares against the latest point.
    if (b) vectorLast = b->targetVector;
}

// ---- Each frame ------------------------------------------------------------------------------------

void BaseScript::LateUpdate() {
    if (AIHooks::LevelCompleted()) {
        SetEnabled(false);
        return;
    }
    if (CustomAIBehaviour* b = ActiveBehaviour()) {
        b->EachFrame();
    } else {
        // The lock of a finished override is lifted here; without this the agent would go on
        // refusing new overrides.
        canOverrideBehaviour = true;
        SetBehaviour();
    }
    NavmeshInterface* nav = navI.get();
    // Standing on a navigation link starts parkour, and inParkour prevents a second start while
    // the crossing is under way.
    if (nav && nav->OnNavmeshLink() && !inParkour && canParkour) StartParkour();
    UpdateDodgeCountdown();
}

// The countdown pauses, rather than resetting, while the agent is busy, in cover or without a
// fight. If timeBetweenLoSDodges is 4, a draw of 0.25 sets the next check one second ahead.
void BaseScript::UpdateDodgeCountdown() {
    const NavmeshInterface* nav = navI.get();
    const bool onLink = nav && nav->OnNavmeshLink();
    if (inCover || ControllerScript::pMode || inParkour || isDodging || isMeleeing || isStaggered || onLink)
        return;
    if (!targetTransform || !shouldTryAndDodge || !engaging) return;
    if (timeUntilNextDodge >= 0.0f) {
        timeUntilNextDodge -= Time::deltaTime;
        return;
    }
    CheckToSeeIfWeShouldDodge();
    // Drawn again whether or not a dodge came of the check, so a blocked line is not tested every
    // frame.
    timeUntilNextDodge = Random::value() * timeBetweenLoSDodges;
}

void BaseScript::CheckToSeeIfWeShouldDodge() {
    if (!shouldTryAndDodge || !targetTransform || inCover || isDodging || isSprinting || isStaggered) return;
    const Vector3 from = transform().position();
    const Vector3 to = targetTransform->position();
    // A dodge needs a clear line to the target. The agent and its target are passed along with the
    // mask, as the ends of that line.
    if (!dodgeLine.IsClear(from, to, layerMask, &transform(), targetTransform.get())) return;
    // Unlike the sprint and melee ranges, minDistToDodge is kept unsquared and so is squared here.
    // A target at or within that distance is too close for a dodge.
    if ((to - from).sqrMagnitude() <= minDistToDodge * minDistToDodge) return;
    if (!CanTakeOverride()) return;
    if (!SetOverrideBehaviour(AIBehaviour::Dodging, true)) return;
    if (gameObject().activeInHierarchy()) StartCoroutine("WaitBetweenDodges", WaitBetweenDodges());
}

// Switches dodging off for the pause plus the length of the dodge itself, so the pause counts from
// about the end of the dodge. An agent that already has dodging switched off leaves at once, so
// its flag is not turned on by mistake.
Routine BaseScript::WaitBetweenDodges() {
    if (!shouldTryAndDodge) co_return;
    shouldTryAndDodge = false;
    co_await WaitForSeconds(timeBetweenLoSDodges + dodgingTime);
    shouldTryAndDodge = true;
}

// ---- Melee -----------------------------------------------------------------------------------------

Routine BaseScript::Melee() {
    // Set before the first wait, so the next cycle pass cannot start a second strike.
    isMeleeing = true;
    SetSpeed(0.0f);
    AnimationScript* anim = animationScript.get();
    if (anim) anim->StartCoroutine("StartMelee", anim->StartMelee());
    co_await WaitForSeconds(timeUntilMeleeDamageIsDealt);
    // The target may have gone or stepped back during the wind-up, so it is tested again, and
    // DealDamage measures the distance anew.
    if (targetTransform) DealDamage(meleeDamage, meleeRange, targetTransform->position());
    if (!anim) {
        // No body to end the strike: the agent strikes again after the melee pause.
        co_await WaitForSeconds(timeBetweenMelees);
        StopMelee();
    }
}

// Expects the range already squared, as meleeRange is after Awake. Damage is dealt in Assault
// only, through the target script found on the target or one of its parents.
void BaseScript::DealDamage(float damage, float squaredRange, const Vector3& enemyPos) {
    if ((enemyPos - transform().position()).sqrMagnitude() > squaredRange) return;
    if (LevelSelectionNew::modeSelection != LevelSelectionNew::ASSAULT || !targetTransform) return;
    if (TargetScript* victim = targetTransform->GetComponentInParent<TargetScript>())
        victim->ApplyDamage(damage);
}

void BaseScript::StopMelee() {
    SetProperSpeed();
    isMeleeing = false;
}

// ---- Special actions -----------------------------------------------------------------------------------

bool BaseScript::MayStartSpecialAction() const {
    const NavmeshInterface* nav = navI.get();
    const bool onLink = nav && nav->OnNavmeshLink();
    return !isDodging && !isMeleeing && !inParkour && !isStaggered && !onLink &&
           (!useAdvancedCover || !inCover);
}

void BaseScript::StaggerAgent() {
    if (!MayStartSpecialAction() || !CanTakeOverride()) return;
    // Raised before the override is requested and taken back if it is refused; otherwise the agent
    // would stay barred from dodges and special actions.
    isStaggered = true;
    if (!SetOverrideBehaviour(AIBehaviour::Stagger, false)) isStaggered = false;
}

void BaseScript::ThrowGrenade(const std::string& grenade, const Vector3& tPos, Ref<Transform> spawnPos) {
    // Simple AI skips the check for special actions, but still has to be allowed an override.
    if (!ControllerScript::isSimpleAI && !MayStartSpecialAction()) return;
    if (!CanTakeOverride()) return;
    grenadePrefab = grenade;
    targetPos = tPos;
    grenadeSpawn = spawnPos;
    // The throw borrows the stagger flag, which keeps dodges and other special actions out while
    // it lasts.
    isStaggered = true;
    if (!SetOverrideBehaviour(AIBehaviour::ThrowGrenade, false)) isStaggered = false;
}

void BaseScript::StartParkour() {
    if (!CanTakeOverride()) return;
    // A dodge is ended before the crossing begins, since the two must not steer the agent
    // together.
    if (isDodging) EndInCharge(*this, currentBehaviour.get());
    inParkour = true;
    if (!SetOverrideBehaviour(AIBehaviour::Parkour, true)) inParkour = false;
}

// Refuses while dodging, when the agent may not use such objects, or when a fight is required and
// there is none. The false result tells the caller that the agent will not come.
bool BaseScript::SetDynamicObject(Ref<Transform> movementTransform, const std::string& animation,
                                  const std::string& method, bool requireEngaging, float waitTime) {
    if (isDodging || (requireEngaging && !engaging) || !CanTakeOverride() || !canUseDynamicObject)
        return false;
    // The cast relies on this behaviour type being made as a DynamicObject. Its details are handed
    // over afterwards, once it is already in charge.
    auto* use = static_cast<DynamicObject*>(SetOverrideBehaviour(AIBehaviour::UseDynamicObject, true));
    if (!use) return false;
    use->StartDynamicObject(movementTransform, animation, method, requireEngaging, waitTime);
    return true;
}

// ---- Scripted orders
// ----------------------------------------------------------------------------------------

void BaseScript::SetMoveTarget(Ref<Transform> t) {
    isStatic = false;
    canEngage = false;
    if (TargetScript* senses = myTargetScript.get()) senses->maxDistToNoticeTarget = 0.0f;
    targetTransform = t;
}

void BaseScript::DoubleSpeeds() {
    sprintSpeed *= 2.0f;
    runSpeed *= 2.0f;
    idleSpeed *= 2.0f;
}

void BaseScript::SetRunTarget(Ref<Transform> t) {
    SetMoveTarget(t);
    DoubleSpeeds();
    // Must follow SetMoveTarget, which sets the notice distance to 0.
    if (TargetScript* senses = myTargetScript.get()) senses->maxDistToNoticeTarget = 0.1f;
}

void BaseScript::SetMoveWithDelayedRetaliate(Ref<Transform> t, float time) {
    isStatic = false;
    if (TargetScript* senses = myTargetScript.get()) senses->maxDistToNoticeTarget = 0.1f;
    keyTransform = t;
    // Replaces the whole patrol route with this single point.
    patrolNodes.assign(1, t);
    targetTransform = t;
    Invoke("Retaliate", time);
}

void BaseScript::Retaliate() {
    // Without a name this cancels all pending calls on the agent, including the distance check and
    // the runaway failure.
    CancelInvoke();
    SetCurrentBehaviour(combatBehaviour);
    // The agent holds its ground while it fights: MoveAI sends a static agent to its own position.
    isStatic = true;
    canSprint = false;
    if (TargetScript* senses = myTargetScript.get()) senses->maxDistToNoticeTarget = 9999.0f;
}

void BaseScript::Runaway() {
    isStatic = false;
    // A second shot must not make a runner faster still.
    if (!speedsDoubled) DoubleSpeeds();
    speedsDoubled = true;
    if (CustomAIBehaviour* combat = combatBehaviour.get()) {
        // Cleared before the behaviour is killed, so that SetCurrentBehaviour below does not end
        // it a second time.
        if (currentBehaviour.get() == combat) currentBehaviour = nullptr;
        combat->KillBehaviour();
    }
    // With no combat behaviour left, SetBehaviour falls back to idle even while the agent is
    // engaging, unless a tactical one is set.
    combatBehaviour = nullptr;
    SetCurrentBehaviour(idleBehaviour);
    canEngage = false;
    if (TargetScript* senses = myTargetScript.get()) senses->maxDistToNoticeTarget = 0.0f;
    keyTransform = escapeLocation;
    if (AnimationScript* anim = animationScript.get()) anim->ForceSprinting();
    const bool sparedLevel =
        LevelSelectionNew::modeSelection == LevelSelectionNew::SNIPER &&
        PlayerPrefs::GetInt(MenuKeys::SniperCurrentLevel) == kSniperLevelWithoutRunawayFail;
    // The level is lost after 14.5 seconds unless the runner is stopped. A second call leaves the
    // running timer alone, so further shots do not extend it; sniper level 13 starts no timer.
    if (!sparedLevel && !IsInvoking("DelayedForceEnd")) Invoke("DelayedForceEnd", kRunawayFailDelay);
}

void BaseScript::DelayedForceEnd() {
    if (AIHooks::forceLevelFail) AIHooks::forceLevelFail();
}

void BaseScript::AlertAnim() {
    if (AnimationScript* anim = animationScript.get()) anim->SetTrigger("Alert");
}

void BaseScript::ForceSit() {
    isStatic = true;
    if (AnimationScript* anim = animationScript.get()) anim->SetTrigger("Sitting");
}

void BaseScript::SetWaveSpawner(GameObject* w) {
    spawnerScript = w;
    // A null spawner clears the flag as well, and KillAI then reports the death to nobody.
    spawnerScriptExists = w != nullptr;
}

// ---- Death ------------------------------------------------------------------------------------------------

void BaseScript::KillAI() {
    // Disabling at the end makes this run once: a second call returns here, so a death is not
    // reported to the wave spawner twice.
    if (!enabled()) return;
    if (CustomAIBehaviour* b = combatBehaviour.get()) b->KillBehaviour();
    if (CustomAIBehaviour* b = idleBehaviour.get()) b->KillBehaviour();
    gameObject().SendMessage("OnAIDeath", {}, SendMessageOptions::DontRequireReceiver);
    // Losing an ally loses the level, but only in the scene named "Game". Allies are recognised by
    // "Ally" anywhere in the object's name.
    if (SceneManager::GetActiveScene().name == "Game" &&
        gameObject().name.find("Ally") != std::string::npos && AIHooks::forceLevelFail)
        AIHooks::forceLevelFail();
    // Campaign waves advance on their soldiers' deaths in every scene, "Game" too.
    if (spawnerScriptExists && spawnerScript)
        spawnerScript->SendMessage("AgentDied", {}, SendMessageOptions::DontRequireReceiver);
    const AnimationScript* anim = animationScript.get();
    // The objects are destroyed here only if there is a body. The body has its own delay, while
    // the agent object goes after 1.5 seconds in the campaign modes and without delay in the
    // others.
    if (anim && anim->myAIBodyTransform) {
        Object::Destroy(&anim->myAIBodyTransform->gameObject(), timeUntilBodyIsDestroyedAfterDeath);
        if (NavmeshInterface* nav = navI.get()) nav->DisableAgent();
        switch (LevelSelectionNew::modeSelection) {
            case LevelSelectionNew::ASSAULT:
                // Hides the first child at once, while the object itself stays for the corpse
                // delay.
                if (transform().childCount() > 0) transform().GetChild(0)->gameObject().SetActive(false);
                Object::Destroy(&gameObject(), kCorpseDelay);
                break;
            case LevelSelectionNew::SNIPER:
            case LevelSelectionNew::COVERSTRIKE:
                Object::Destroy(&gameObject(), kCorpseDelay);
                break;
            default:
                Object::Destroy(&gameObject());
                break;
        }
    }
    // The dead decide nothing more.
    SetEnabled(false);
}

// ---- Queries
// --------------------------------------------------------------------------------------------------

bool BaseScript::HaveCover() const {
    return currentCoverNodeScript || foundDynamicCover;
}

// Returns a copy, so changes to it do not reach the target script; without one the list is empty.
std::vector<int> BaseScript::GetEnemyTeamIDs() const {
    const TargetScript* senses = myTargetScript.get();
    return senses ? senses->enemyTeamsIDs : std::vector<int>{};
}

float BaseScript::GetWanderDiameter() const {
    if (LevelSelectionNew::modeSelection != LevelSelectionNew::BR) return wanderDiameter;
    // Campers use this fixed range instead of the wanderDiameter set for the mode.
    if (isCamper) return kRoyaleCamperWander;
    const MultiPlayerManager* match = MultiPlayerManager::Instance.get();
    const int remaining = match ? match->enemiesRemaining : 0;
    // Fifty or more remaining would make the divisor 0 or negative: it never drops below one share.
    const int shares = std::max(1, 1 - remaining / 50);
    return wanderDiameter / (kRoyaleWanderDivisor * float(shares));
}

// Falls back to the agent's own position when there is no target script or it has no eye
// transform.
Vector3 BaseScript::GetEyePos() const {
    const TargetScript* senses = myTargetScript.get();
    if (senses && senses->eyeTransform) return senses->eyeTransform->position();
    return transform().position();
}

}  // namespace CombatAI
