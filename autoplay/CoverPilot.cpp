#include "autoplay/CoverPilot.h"

#include <cmath>

#include "autoplay/LookStep.h"
#include "cover/CS_Enemy.h"
#include "cover/CS_HitBox.h"
#include "cover/Player.h"
#include "foundation/SaveManager.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Physics.h"
#include "player/FPSPlayer.h"
#include "player/InputControl.h"
#include "player/camera/SmoothMouseLook.h"
#include "player/weapons/WeaponBehavior.h"

namespace {
// A standing player's eye above his feet.
constexpr float kStandingEye = 1.89f;
// Where on an enemy (above its feet) the shot is aimed: the chest.
constexpr float kChest = 1.35f;
// The sights count as on an enemy within this many metres of the aim point.
constexpr float kOnTargetMetres = 0.2f;
constexpr float kMinConeDegrees = 0.15f;
constexpr float kMaxConeDegrees = 3.0f;
// The shortest let-go of a gun that fires once per pull.
constexpr float kLetGo = 0.05f;
// Farther enemies are not fought.
constexpr float kReach = 150.0f;

float FireCone(float distance) {
    const float cone = std::atan2(kOnTargetMetres, std::max(distance, 0.1f)) * Mathf::Rad2Deg;
    return Mathf::Clamp(cone, kMinConeDegrees, kMaxConeDegrees);
}

// Where the eye is once the player stands up at his cover (the camera is lower while he crouches).
Vector3 StandingEye(const FPSPlayer& player) {
    const Transform* body = player.myTransform.get();
    const Vector3 middle = body ? body->position() : Vector3::zero;
    return Vector3(middle.x, middle.y - 1.0f + kStandingEye, middle.z);
}

// The scripted player fires by hand: he plays with auto-shoot off, as a player who unticks it.
void FireByHand() {
    if (SaveManager* save = SaveManager::Instance.get()) save->state.autoShoot = 0;
    WeaponBehavior::isAutoFire = false;
}
}  // namespace

void CoverPilot::Reset() {
    target = nullptr;
    chosenAt = -1e9f;
    firing = false;
    lastBullets = 0;
    releasedUntil = -1e9f;
}

Vector3 CoverPilot::AimPoint(const CoverStrike::CS_Enemy& enemy) {
    return enemy.transform().position() + Vector3::up * (kChest * enemy.transform().lossyScale().y);
}

bool CoverPilot::InClearSight(const Vector3& eye, const Vector3& point, const CoverStrike::CS_Enemy& enemy) {
    RaycastHit hit;
    const Vector3 line = point - eye;
    if (!Physics::Raycast(eye, line.normalized(), hit, line.magnitude() + 0.5f)) return false;
    const auto* part = hit.gameObject() ? hit.gameObject()->GetComponent<CoverStrike::CS_HitBox>() : nullptr;
    return part && part->_enemy.get() == &enemy;
}

// The nearest living enemy a standing player could hit; the choice is kept for a while once made.
void CoverPilot::Choose(const Vector3& eye, float now) {
    CoverStrike::CS_Enemy* kept = target.get();
    const bool keep = kept && !kept->isEnemyDead && InClearSight(eye, AimPoint(*kept), *kept);
    // A lost enemy is replaced at once; otherwise the field is looked over now and then.
    if ((keep || !kept) && now - chosenAt < chooseInterval) return;
    chosenAt = now;
    target = nullptr;
    float best = kReach;
    for (CoverStrike::CS_Enemy* enemy : FindObjectsOfType<CoverStrike::CS_Enemy>()) {
        if (enemy->isEnemyDead) continue;
        const Vector3 point = AimPoint(*enemy);
        const float distance = Vector3::Distance(eye, point);
        if (distance >= best || !InClearSight(eye, point, *enemy)) continue;
        best = distance;
        target = enemy;
    }
}

VirtualPad CoverPilot::Step(FPSPlayer& player, const CoverStrike::Player& cover, float now) {
    VirtualPad pad;
    FireByHand();
    const Transform* camera = player.mainCamTransform.get();
    // Between covers the rig walks and turns the view by itself.
    if (!camera || cover.canMove) {
        firing = false;
        return pad;
    }
    const WeaponBehavior* weapon = player.WeaponBehaviorComponent.get();
    if (weapon && weapon->bulletsLeft <= 0) {
        lastBullets = 0;
        // Down behind the cover to reload.
        pad.reload = weapon->ammo > 0 && !cover.isReloading;
        firing = false;
        return pad;
    }
    const Vector3 eye = StandingEye(player);
    Choose(eye, now);
    CoverStrike::CS_Enemy* enemy = target.get();
    if (!enemy) {
        firing = false;
        return pad;
    }
    // Aimed from where the eye will be, so the sights are on the enemy as he rises.
    const Vector3 point = AimPoint(*enemy);
    const SmoothMouseLook* look = player.MouseLookComponent.get();
    const LookStep step =
        LookStep::Toward(camera->forward(), point - eye, look ? look->sensitivityAmt : 4.0f, aimGain);
    pad.lookX = step.x;
    pad.lookY = step.y;
    const float cone = FireCone(Vector3::Distance(eye, point));
    // Once up and firing he keeps the trigger while the sights stay near; he rises only when on target.
    firing = step.Error() <= cone || (firing && step.Error() <= 3.0f * cone);
    // A gun that fires once per pull is let go after each shot until it can fire again (a pull that comes
    // too soon is lost).
    const int left = weapon ? weapon->bulletsLeft : 0;
    if (left < lastBullets && weapon && weapon->semiAuto)
        releasedUntil = now + std::max(weapon->fireRate, kLetGo);
    lastBullets = left;
    pad.fire = firing && now >= releasedUntil;
    return pad;
}
