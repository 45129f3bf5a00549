#include "ai/core/BaseScript.h"

#include "ai/core/ControllerScript.h"
#include "ai/senses/TargetScript.h"
#include "menu/LevelSelectionNew.h"
#include "platform/core/GameObject.h"
#include "platform/math/Random.h"

namespace CombatAI {

namespace {
constexpr float kHearingReactionDelay = 0.1f;
// How far bots notice enemies (squared) in the open matches, and how far they roam.
constexpr float kAssaultNoticeDistance = 999999.0f;
constexpr float kFreeForAllNoticeDistance = 180.0f;
constexpr float kFreeForAllWander = 230.0f;
constexpr float kRoyaleNoticeDistance = 175.0f;
constexpr float kRoyaleCamperNoticeDistance = 230.0f;
constexpr float kRoyaleWander = 280.0f;
constexpr float kRoyaleRoamerShare = 0.75f;
}  // namespace

void BaseScript::Awake() {
    if (!myTargetScript) myTargetScript = GetComponent<TargetScript>();
    if (runSpeed < idleSpeed) idleSpeed = runSpeed;
    ApplyModeSettings();
}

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
    // Without a controller there is nobody to fight: the agent stays idle for good.
    if (!ControllerScript::currentController) SetEnabled(false);
}

void BaseScript::SetMyTarget(Ref<Transform> currentEnemyTransform, Ref<Transform> losTarget) {
    targetTransform = currentEnemyTransform;
    losTargetTransform = losTarget;
}

void BaseScript::RemoveMyTarget() {
    targetTransform = nullptr;
    losTargetTransform = nullptr;
}

void BaseScript::StartEngage() {
    const int mode = LevelSelectionNew::modeSelection;
    if (mode == LevelSelectionNew::FREEFORALL || mode == LevelSelectionNew::BR) {
        canSprint = false;
        isSprinting = false;
    }
    engaging = true;
    currentSpeed = runSpeed;
}

void BaseScript::EndEngage() {
    const int mode = LevelSelectionNew::modeSelection;
    if (mode == LevelSelectionNew::FREEFORALL || mode == LevelSelectionNew::BR) canSprint = true;
    engaging = false;
}

void BaseScript::SetAlertSpeed() {
    currentSpeed = alertSpeed;
}

void BaseScript::SetProperSpeed() {
    currentSpeed = engaging ? runSpeed : idleSpeed;
}

Routine BaseScript::HearSound(Vector3 s) {
    co_await WaitForSeconds(kHearingReactionDelay);
    lastHeardNoisePos = s;
}

void BaseScript::WarnOfGrenade(Ref<Transform> t, float d) {
    if (!canEngage || !shouldRunFromGrenades) return;
    transformToRunFrom = t;
    distToRunFromGrenades = d;
}

}  // namespace CombatAI
