// The game's own layer of the weapon's frame: the cover mode's stand-up-and-fire cycle, the automatic shot
// when the aim ray rests on an enemy (with the head-shot damage), and the Assault aim assist.
#include "campaign/GameManager.h"
#include "menu/LevelSelectionNew.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "player/FPSPlayer.h"
#include "player/InputControl.h"
#include "player/camera/SmoothMouseLook.h"
#include "player/weapons/WeaponBehavior.h"

namespace {
// The aim ray leaves from this far above the body's centre (about the eyes).
constexpr float kAimRayHeight = 0.8f;
// The cover mode's delays on target: stand up, then hold the fire button.
constexpr float kCoverStandDelay = 0.2f;
constexpr float kCoverFireDelay = 0.3f;
const Color kOnTargetCrosshair(1.0f, 0.0f, 0.0f, 1.0f);
}  // namespace

AimTarget WeaponBehavior::AimTargetOf(const Collider& collider) const {
    return aimTargetOf ? aimTargetOf(collider) : DefaultAimTarget(collider);
}

int WeaponBehavior::SelectedGun() const {
    return selectedGunIndex ? selectedGunIndex() : PlayerPrefs::GetInt("selectedWeaponIndex");
}

void WeaponBehavior::UpdateCoverAutoFire() {
    if (!playerTransform || !fpsPlayer || !fpsPlayer->InputComponent) return;
    InputControl& input = *fpsPlayer->InputComponent;
    RaycastHit hit;
    const Vector3 origin = playerTransform->root().position();
    if (!Physics::Raycast(origin, transform().forward(), hit, range, bulletMask)) {
        input.fireHold = false;
        input.coverCanCrouch = true;
        return;
    }
    // Running between covers or reloading, the cycle waits where it is.
    if (input.coverReloading || input.coverCanMove) return;
    if (hit.collider && hit.gameObject()->CompareTag("HitBox")) {
        if (i > 0.0f) i -= Time::deltaTime;
        if (j > 0.0f) j -= Time::deltaTime;
        if (i <= 0.0f) input.coverCanCrouch = false;
        if (j <= 0.0f) input.fireHold = true;
        return;
    }
    i = kCoverStandDelay;
    j = kCoverFireDelay;
    input.coverCanCrouch = true;
    input.fireHold = false;
}

void WeaponBehavior::UpdateAimRay() {
    if (!playerTransform) return;
    RaycastHit hit;
    const Vector3 origin = playerTransform->position() + Vector3::up * kAimRayHeight;
    const bool found = Physics::Raycast(origin, transform().forward(), hit, range, bulletMask);
    const AimTarget target = found && hit.collider ? AimTargetOf(*hit.collider) : AimTarget{};
    if (target.part == AimPart::None) {
        // Off every hit box the shot is worth its base damage again.
        IsHit = IsHeadShot = false;
        hitbox = nullptr;
        DropHeadDamage();
        return;
    }
    hitbox = hit.collider;
    IsHeadShot = target.part == AimPart::Head;
    IsHit = true;
    damage = AimDamage(baseDamage, target.part);
    headDamageRaised = IsHeadShot;
    AutoFireCase frame;
    frame.autoFire = isAutoFire;
    frame.gunIndex = SelectedGun();
    frame.target = target;
    frame.namedTarget = IsNamedAutoTarget(hit.gameObject()->name.c_str());
    frame.mode = LevelSelectionNew::modeSelection;
    if (AutoFireWanted(frame)) FireOnTarget();
}

void WeaponBehavior::FireOnTarget() {
    if (LevelSelectionNew::modeSelection != LevelSelectionNew::MULTIPLAYER && GameManager::Instance &&
        GameManager::Instance->crossHair)
        GameManager::Instance->crossHair->SetColor(kOnTargetCrosshair);
    FireRequest();
}

void WeaponBehavior::UpdateAimAssist() {
    if (!playerTransform || !player) return;
    RaycastHit hit;
    if (!Physics::Raycast(playerTransform->position(), transform().forward(), hit, range, aimAssistMask))
        return;
    if (!hit.collider || !hit.gameObject()->CompareTag("AutoAssist")) {
        raycastedObject = nullptr;
        return;
    }
    raycastedObject = hit.transform();
    // The assist zone eases the look once: it is switched off as it is found.
    hit.collider->SetEnabled(false);
    const Vector3 toTarget = raycastedObject->position() - transform().position();
    if (toTarget.sqrMagnitude() < 1e-10f) return;
    const Vector3 angles = Quaternion::LookRotation(toTarget, Vector3::forward).eulerAngles();
    const LookLimits limits{player->minimumX, player->maximumX, player->maximumY};
    const float yaw = AssistYaw(angles.y, limits);
    const float pitch = AssistPitch(angles.x, limits);
    const float t = Mathf::Clamp01(speedToAssist * Time::deltaTime);
    player->rotationX = AssistStep(player->rotationX, yaw, t);
    player->rotationY = AssistStep(player->rotationY, -pitch, t);
}
