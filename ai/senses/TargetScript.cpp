/*
 * Finds, keeps and ranks an agent's enemies, then hands the chosen one to its BaseScript. Outside
 * Assault the controller supplies the candidates; a sight pass adds visible ones to the noticed
 * lists, and a choice first drops the lost ones, then scores the rest and shouts to allies, whose
 * hearing starts a sight pass of their own. Two routines repeat the sight pass and the choice
 * while the agent is active. In Assault the same routines weigh only the distance to one static
 * target that the soldiers share. Noticed targets and their last known positions share an index,
 * so both lists must change together.
 */
#include "ai/senses/TargetScript.h"

#include <algorithm>

#include "ai/core/AIHooks.h"
#include "ai/core/BaseScript.h"
#include "ai/core/ControllerScript.h"
#include "menu/LevelSelectionNew.h"
#include "platform/core/StaticReset.h"
#include "platform/math/Random.h"

namespace CombatAI {

std::optional<Target> TargetScript::commonTarget;

namespace {
const bool registeredReset =
    (StaticReset::Register("CombatAI::TargetScript", [] { TargetScript::commonTarget.reset(); }), true);

// Targets this close (squared) crowd a free-for-all bot: it stops looking, and they count as at point blank.
constexpr float kPointBlankSquared = 4.0f;
// An Assault soldier gives up when the player is this many notice distances away.
constexpr float kAssaultGiveUpFactor = 4.8f;

bool InMode(int mode) {
    return LevelSelectionNew::modeSelection == mode;
}
bool InAssault() {
    return InMode(LevelSelectionNew::ASSAULT);
}
bool EveryoneIsAnEnemy() {
    return InMode(LevelSelectionNew::FREEFORALL) || InMode(LevelSelectionNew::BR);
}
// The shared target counts only while the player's camera is still there (it goes with its scene).
bool SharedTargetPresent() {
    return TargetScript::commonTarget && TargetScript::commonTarget->transform;
}
bool HasId(const std::vector<Target>& targets, int id) {
    return std::any_of(targets.begin(), targets.end(),
                       [id](const Target& t) { return t.uniqueIdentifier == id; });
}
}  // namespace

void TargetScript::Awake() {
    (void)registeredReset;
    if (!targetObjectTransform) targetObjectTransform = transform();
    // Soldiers check their line of fire to this point before each burst.
    if (!myLOSTarget) myLOSTarget = targetObjectTransform;
    // The camera leaves before registration, so `registered` stays false and destroying it asks
    // nothing of the controller.
    if (gameObject().name.find("Camera") != std::string::npos) {
        // The player's camera only stands for the player as the one target of the campaign's soldiers.
        commonTarget = Target(0, myUniqueID, targetObjectTransform, this);
        return;
    }
    if (!healthScriptHolder) healthScriptHolder = gameObject();
    ControllerScript* controller = ControllerScript::currentController.get();
    if (controller) layerMask = controller->GetLayerMask();
    // Assault soldiers measure the player from their eyes too, so every agent gets one.
    if (!eyeTransform) eyeTransform = targetObjectTransform;
    if (!myAIBaseScript) myAIBaseScript = GetComponent<BaseScript>();
    if (BaseScript* agent = myAIBaseScript.get()) agent->myTargetScript = this;
    if (!InAssault()) {
        if (controller) {
            registered = true;
            myUniqueID = controller->AddTarget(myTeamID, targetObjectTransform, this);
        }
        // Half the field, because the angle is measured from straight ahead to one side: 130
        // degrees gives 65 either way.
        effectiveFOV = myFieldOfView * 0.5f;
    }
}

void TargetScript::Start() {
    if (!myAIBaseScript) return;
    StartCoroutine("LoSLoop", LoSLoop());
    StartCoroutine("TargetSelectionLoop", TargetSelectionLoop());
}

void TargetScript::OnDestroy() {
    if (InAssault() || !registered || !isPlaying) return;
    if (ControllerScript* controller = ControllerScript::currentController.get())
        controller->RemoveTargetFromTargetList(myUniqueID);
}

bool TargetScript::IsAgentActive() const {
    const BaseScript* agent = myAIBaseScript.get();
    return agent && agent->isCurrentlyActive();
}

bool TargetScript::IsSelf(const Target& t) const {
    const Transform* where = t.transform.get();
    return t.targetScript == this || (where && &where->gameObject() == &gameObject());
}

// Without a live script or aiming point this reads `t.transform` directly, so callers must have
// checked it first.
Vector3 TargetScript::SightPoint(const Target& t) {
    const TargetScript* script = t.targetScript.get();
    const Transform* los = script ? script->myLOSTarget.get() : nullptr;
    return los ? los->position() : t.transform->position();
}

bool TargetScript::InClearSight(const Target& t) {
    const TargetScript* script = t.targetScript.get();
    const Transform* targetBody = script ? &script->transform() : &t.transform->root();
    return sight.IsClear(eyeTransform->position(), SightPoint(t), layerMask, &transform(), targetBody);
}

Routine TargetScript::LoSLoop() {
    // A random start within the first second makes it unlikely that agents starting together cast
    // their lines in the same frame.
    co_await WaitForSeconds(Random::Range(0.0f, 1.0f));
    for (;;) {
        // Asked before the agent's own state: a won level switches the agent off too.
        if (AIHooks::LevelCompleted()) {
            // The level is won: the soldiers stop looking for good.
            SetEnabled(false);
            co_return;
        }
        if (!IsAgentActive()) co_return;
        // Must come before the sight pass, whose Assault branch compares this value; at 30 units
        // it holds 900.
        if (InAssault() && SharedTargetPresent() && eyeTransform)
            currentDistance = (eyeTransform->position() - commonTarget->transform->position()).sqrMagnitude();
        CheckForLOSAwareness(false);
        co_await WaitForSeconds(timeBetweenLOSChecks);
    }
}

Routine TargetScript::TargetSelectionLoop() {
    co_await WaitForSeconds(Random::Range(0.0f, 1.0f));
    while (IsAgentActive()) {
        // The length is picked when the wait begins, so an engagement that starts midway does not
        // shorten it: a 12 second wait runs its course, and 7 applies from the next round.
        co_await WaitForSeconds(engaging ? timeBetweenTargetChecksIfEngaging
                                         : timeBetweenTargetChecksIfNotEngaging);
        ChooseTarget();
    }
}

void TargetScript::CheckForLOSAwareness(bool shouldCheck360Degrees) {
    BaseScript* agent = myAIBaseScript.get();
    if (!agent) return;
    if (InAssault()) {
        // Assault soldiers engage the player by distance alone, without looking.
        if (SharedTargetPresent() && currentDistance < maxDistToNoticeTarget && canEngage && !engaging) {
            const TargetScript* player = commonTarget->targetScript.get();
            agent->SetMyTarget(commonTarget->transform, player ? player->myLOSTarget : Ref<Transform>());
            agent->StartEngage();
            engaging = true;
        }
        return;
    }
    const Transform* eye = eyeTransform.get();
    if (!eye) return;
    const bool allAround =
        shouldCheck360Degrees || InMode(LevelSelectionNew::SNIPER) || InMode(LevelSelectionNew::FREEFORALL);
    const bool crowdStopsLooking = EveryoneIsAnEnemy();
    for (std::size_t i = 0; i < enemyTargets.size(); ++i) {
        const Target t = enemyTargets[i];
        if (t.uniqueIdentifier == myUniqueID || t.targetScript == this || !t.transform) continue;
        const Vector3 toTarget = t.transform->position() - eye->position();
        if (!allAround && Vector3::Angle(eye->forward(), toTarget) >= effectiveFOV) continue;
        const float d2 = toTarget.sqrMagnitude();
        // A squared distance against the limit as it stands: the default 9999 reaches just under
        // 100 units, and a target exactly at the limit is already out.
        if (d2 >= maxDistToNoticeTarget) continue;
        // This ends the whole pass, so the result depends on list order: enemies before the close
        // one have been handled, those after it wait for a later pass.
        if (crowdStopsLooking && d2 < kPointBlankSquared) return;
        // A target noticed before is not noticed again, so its line need not be cast.
        if (AlreadyNoticed(t.uniqueIdentifier)) continue;
        if (InClearSight(t)) NoticeATarget(t);
    }
}

bool TargetScript::AlreadyNoticed(int id) const {
    return std::find(targetIDs.begin(), targetIDs.end(), id) != targetIDs.end();
}

void TargetScript::NoticeATarget(const Target& t) {
    if (AlreadyNoticed(t.uniqueIdentifier)) return;
    const Target noticed = t;  // `t` may live in a list the choice below rebuilds
    lastKnownTargetPositions.push_back(noticed.transform ? noticed.transform->position() : Vector3::zero);
    listOfCurrentlyNoticedTargets.push_back(noticed);
    targetIDs.push_back(noticed.uniqueIdentifier);
    // The choice reads the lists just extended, and it comes before StartEngage so that the
    // agent's target is settled when the engagement begins.
    ChooseTarget();
    BaseScript* agent = myAIBaseScript.get();
    if (agent && canEngage && !engaging) {
        agent->StartEngage();
        engaging = true;
    }
}

void TargetScript::ChooseTarget() {
    BaseScript* agent = myAIBaseScript.get();
    if (!agent) return;
    if (InAssault()) {
        // The factor multiplies a squared distance, so the soldier gives up at about 2.2 times the
        // notice range. With a limit of 9999 he engages within about 100 units and lets go beyond
        // roughly 219; in between, the current state holds, which keeps him from flickering at a
        // single border.
        if (SharedTargetPresent() && currentDistance > maxDistToNoticeTarget * kAssaultGiveUpFactor &&
            engaging) {
            agent->RemoveMyTarget();
            agent->EndEngage();
            engaging = false;
        }
        return;
    }
    if (!eyeTransform) return;
    currentEnemyTarget.reset();
    // This must run before the loop below: it drops entries whose transform is gone, which the
    // loop reads unchecked, and rebuilds `noticedInSight` to match the list index by index.
    CheckIfWeStillHaveAwareness();
    float best = 0.0f;
    bool seen = false;
    const Vector3 here = targetObjectTransform ? targetObjectTransform->position() : transform().position();
    // The awareness check has just cast the line to every noticed target; nothing moved since.
    for (std::size_t i = 0; i < listOfCurrentlyNoticedTargets.size(); ++i) {
        const Target& t = listOfCurrentlyNoticedTargets[i];
        float d2 = (t.transform->position() - here).sqrMagnitude();
        if (noticedInSight[i]) {
            if (EveryoneIsAnEnemy() && d2 < kPointBlankSquared) d2 = 0.0f;
            const TargetScript* script = t.targetScript.get();
            // The lowest score wins, so a higher priority makes a target seem nearer: one at 14
            // units with priority 2 scores 196 / 2 = 98 and beats one at 10 units with priority 1,
            // which scores 100.
            const float score = d2 / (script ? script->targetPriority : 1.0f);
            if (best == 0.0f || score < best || !seen) currentEnemyTarget = t;
            seen = true;
            best = score;
        } else if (!seen) {
            // An unseen target is only a stopgap: each later unseen one replaces it, and the first
            // one in sight takes over whatever its distance, because `seen` is still false.
            currentEnemyTarget = t;
            best = d2;
        }
    }
    if (currentEnemyTarget) {
        AlertAlliesOfEnemy_Shout();
    } else if (!enemyTargets.empty()) {
        // Nobody in view: head for some enemy anyway (the last of the list is never drawn).
        currentEnemyTarget = enemyTargets[Random::Range(0, int(enemyTargets.size()) - 1)];
    }
    if (!currentEnemyTarget) {
        agent->RemoveMyTarget();
        return;
    }
    if (IsSelf(*currentEnemyTarget)) {
        agent->RemoveMyTarget();
        return;
    }
    const TargetScript* script = currentEnemyTarget->targetScript.get();
    agent->SetMyTarget(currentEnemyTarget->transform, script ? script->myLOSTarget : Ref<Transform>());
}

// A target out of sight is kept until it is too far from where it was last seen. With the default
// 35 the limit is 1225: 30 units away (900) it is still known, 36 away (1296) it is lost. A target
// in sight is kept at any distance.
void TargetScript::CheckIfWeStillHaveAwareness() {
    if (InAssault()) return;
    const float loseSquared = distToLoseAwareness * distToLoseAwareness;
    noticedInSight.clear();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < listOfCurrentlyNoticedTargets.size(); ++i) {
        const Target& t = listOfCurrentlyNoticedTargets[i];
        if (!t.transform || !eyeTransform) continue;
        const Vector3 now = t.transform->position();
        const bool inSight = InClearSight(t);
        if (inSight) {
            lastKnownTargetPositions[i] = now;
        } else if ((now - lastKnownTargetPositions[i]).sqrMagnitude() > loseSquared) {
            continue;
        }
        // Survivors slide down in place; `kept` never passes `i`, so no unread entry is
        // overwritten. If the second of three is lost, the third moves to index 1 and both lists
        // shrink to 2.
        listOfCurrentlyNoticedTargets[kept] = t;
        lastKnownTargetPositions[kept] = lastKnownTargetPositions[i];
        noticedInSight.push_back(inSight);
        ++kept;
    }
    listOfCurrentlyNoticedTargets.resize(kept);
    lastKnownTargetPositions.resize(kept);
    if (kept > 0) return;
    if (BaseScript* agent = myAIBaseScript.get()) agent->EndEngage();
    engaging = false;
    lastKnownTargetPositions.clear();
    // With nobody left, the identifiers go too; otherwise the sight pass would go on skipping
    // these targets as already noticed.
    targetIDs.clear();
}

void TargetScript::UpdateEnemyAndAllyLists(const std::vector<Target>& e) {
    BaseScript* agent = myAIBaseScript.get();
    if (!agent || InAssault()) return;
    enemyTargets = e;
    if (enemyTargets.empty()) {
        agent->EndEngage();
        engaging = false;
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < listOfCurrentlyNoticedTargets.size(); ++i) {
        const Target& t = listOfCurrentlyNoticedTargets[i];
        if (!HasId(enemyTargets, t.uniqueIdentifier) || IsSelf(t)) continue;
        listOfCurrentlyNoticedTargets[kept] = t;
        lastKnownTargetPositions[kept] = lastKnownTargetPositions[i];
        ++kept;
    }
    listOfCurrentlyNoticedTargets.resize(kept);
    lastKnownTargetPositions.resize(kept);
    // An engaged agent looks all round at its new list; otherwise the mode decides whether the
    // field of view applies.
    CheckForLOSAwareness(engaging);
    // Needed even after the pass above, which chooses only when it notices someone new.
    ChooseTarget();
}

void TargetScript::AlertAlliesOfEnemy_Shout() {
    if (InAssault() || !currentEnemyTarget || !currentEnemyTarget->transform || !IsAgentActive()) return;
    ControllerScript* controller = ControllerScript::currentController.get();
    if (!controller) return;
    const Vector3 enemyPos = currentEnemyTarget->transform->position();
    // Hearing depends on the ally's distance to the enemy, not to the one who shouts: with the
    // default 50, an ally 40 units from the enemy hears (1600 < 2500) even if he is 80 from this
    // agent.
    const float limit = shoutDist * shoutDist;
    const std::vector<Target>& everyone = controller->GetCurrentTargets();
    for (std::size_t i = 0; i < everyone.size(); ++i) {
        const Target ally = everyone[i];
        const Transform* where = ally.transform.get();
        TargetScript* senses = ally.targetScript.get();
        if (!where || !senses) continue;
        if (std::find(alliedTeamsIDs.begin(), alliedTeamsIDs.end(), ally.teamID) == alliedTeamsIDs.end())
            continue;
        if ((where->position() - enemyPos).sqrMagnitude() < limit) senses->HearSound(enemyPos);
    }
}

void TargetScript::HearSound(const Vector3& soundPos) {
    BaseScript* agent = myAIBaseScript.get();
    if (!agent || !shouldReactToNewSound || engaging) return;
    // Looks round first, without regard to the field of view, so a visible enemy may be noticed
    // and engaged before the agent is sent after the sound.
    CheckForLOSAwareness(true);
    if (agent->isCurrentlyActive()) agent->StartCoroutine("HearSound", agent->HearSound(soundPos));
    agent->SetAlertSpeed();
    StartCoroutine("SetTimeUntilNextSound", SetTimeUntilNextSound());
}

Routine TargetScript::SetTimeUntilNextSound() {
    shouldReactToNewSound = false;
    co_await WaitForSeconds(timeBetweenReactingToSounds);
    shouldReactToNewSound = true;
}

void TargetScript::WarnOfGrenade(Ref<Transform> t, float d) {
    BaseScript* agent = myAIBaseScript.get();
    if (agent && agent->inCover) agent->WarnOfGrenade(t, d);
}

bool TargetScript::UseDynamicObject(Ref<Transform> movementTransform, const std::string& animation,
                                    const std::string& method, bool requireEngaging, float waitTime) {
    BaseScript* agent = myAIBaseScript.get();
    // The flag is tested first, so an agent that takes no requests is not asked at all, and a
    // missing agent gives false.
    return canAcceptDynamicObjectRequests && agent &&
           agent->SetDynamicObject(movementTransform, animation, method, requireEngaging, waitTime);
}

void TargetScript::SetNewTeam(int newTeam) {
    if (!InAssault()) {
        if (ControllerScript* controller = ControllerScript::currentController.get())
            controller->ChangeAgentsTeam(myUniqueID, newTeam);
    }
    myTeamID = newTeam;
}

void TargetScript::ApplyDamage(float h) {
    GameObject* holder = healthScriptHolder.get();
    if (!holder) return;
    if (AIHooks::applyPlayerDamage) AIHooks::applyPlayerDamage(*holder, h);
    holder->SendMessage("Damage", h, SendMessageOptions::DontRequireReceiver);
}

void TargetScript::RemoveThisTargetFromPLay() {
    if (!registered) return;
    // Cleared before the controller is called, so a later OnDestroy does not remove the same
    // identifier twice.
    registered = false;
    if (ControllerScript* controller = ControllerScript::currentController.get())
        controller->RemoveTargetFromTargetList(myUniqueID);
}

}  // namespace CombatAI
