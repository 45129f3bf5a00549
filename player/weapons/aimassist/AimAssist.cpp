/*
 * Locks onto one enemy hit box and turns its position into a rotation for the look. A coroutine
 * finds the look transform and the input, and until both exist SetAssist and ResetAssist do
 * nothing. SetAssist takes the lock, LateUpdate then refreshes AssistRot or lets go, and
 * ResetAssist schedules DelayedAllow, which permits the next lock.
 */
#include "player/weapons/aimassist/AimAssist.h"

#include <cmath>

#include "ai/HealthScript.h"
#include "ai/health/HitBox.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "player/InputControl.h"
#include "player/camera/SmoothMouseLook.h"

Ref<AimAssist> AimAssist::Instance;

namespace {
constexpr float kSearchEvery = 1.0f;
constexpr float kAllowAgain = 0.3f;
constexpr float kLookAway = 0.35f;
constexpr float kStill = 0.05f;
const bool registered = (StaticReset::Register("AimAssist", [] { AimAssist::Instance = nullptr; }), true);
}  // namespace

const MessageTable& AimAssist::Messages() const {
    static const MessageTable table(Behaviour::Messages(),
                                    {MessageEntry::Of("DelayedAllow", &AimAssist::DelayedAllow)});
    return table;
}

void AimAssist::OnEnable() {
    StartCoroutine("FindMouseLook", FindMouseLook());
    Instance = this;
    horizontal = 0.0f;
}

void AimAssist::OnDisable() {
    CancelInvoke("DelayedAllow");
    StopCoroutine("FindMouseLook");
}

Routine AimAssist::FindMouseLook() {
    // Both objects must turn up in the same pass. If one is missing, neither is stored and the
    // search repeats after a second.
    while (true) {
        SmoothMouseLook* look = FindObjectOfType<SmoothMouseLook>();
        InputControl* input = FindObjectOfType<InputControl>();
        if (look && input) {
            camTrans = &look->transform();
            inputs = input;
            co_return;
        }
        co_await WaitForSeconds(kSearchEvery);
    }
}

void AimAssist::SetAssist(Transform& trans) {
    // A lock in place is not swapped for another target; it has to be released first and the
    // waiting time has to pass.
    if (!Ready() || isAimingActive || !isAllowed) return;
    auto* box = trans.gameObject().GetComponent<CombatAI::HitBox>();
    if (!box) return;
    currentEnemyHitboxTransform = &trans;
    healthSc = box->myScript;
    // While this is false, sideways look input cannot break the new lock, so a swipe that brought
    // the aim onto the enemy does not end it at once.
    isReset = false;
    isAimingActive = true;
    isAllowed = false;
}

void AimAssist::ResetAssist() {
    // Locked is `isAimingActive`: a target destroyed meanwhile is still a lock to release.
    if (!Ready() || !isAimingActive) return;
    Invoke("DelayedAllow", kAllowAgain);
    currentEnemyHitboxTransform = nullptr;
    isAimingActive = false;
    horizontal = vertical = 0.0f;
}

void AimAssist::DelayedAllow() {
    isAllowed = true;
}

void AimAssist::SetAimAssitedGun() {
    if (Ready()) isAimAssistedGun = true;
}

void AimAssist::ResetAimAssistedGun() {
    if (!Ready()) return;
    isAimAssistedGun = false;
    ResetAssist();
}

bool AimAssist::ShouldRelease() const {
    if (!currentEnemyHitboxTransform) return true;
    if (healthSc && healthSc->health <= 0.0f) return true;
    const float x = std::fabs(inputs->lookX), y = std::fabs(inputs->lookY);
    // With isReset false, a lookX of 0.4 keeps the lock; once it is true, the same 0.4 exceeds
    // 0.35 and releases. A lookY of 0.4 releases in either case.
    return (isReset && x > kLookAway) || y > kLookAway;
}

void AimAssist::LateUpdate() {
    if (!isAimingActive || !camTrans) return;
    if (!inputs || ShouldRelease()) {
        ResetAssist();
        return;
    }
    // This runs after the release test, so a flag set here first counts on the next LateUpdate.
    if (std::fabs(inputs->lookX * inputs->lookY) < kStill) isReset = true;
    const Vector3 toTarget = currentEnemyHitboxTransform->position() - camTrans->position();
    const Vector3 angles = Quaternion::LookRotation(toTarget, Vector3::up).eulerAngles();
    AssistRot = Quaternion::Euler(angles.x, angles.y, 0.0f);
}
