#include "autoplay/CombatPilot.h"

#include <algorithm>
#include <cmath>

#include "ai/senses/TargetScript.h"
#include "autoplay/LookStep.h"
#include "autoplay/SniperReach.h"
#include "platform/math/Mathf.h"
#include "player/FPSPlayer.h"
#include "player/camera/SmoothMouseLook.h"
#include "player/weapons/WeaponBehavior.h"

namespace {
// The sights count as on a target when they are within this many metres of its aim point.
constexpr float kOnTargetMetres = 0.35f;
// A helicopter's hull is a bigger mark.
constexpr float kOnHullMetres = 1.0f;
constexpr float kMinConeDegrees = 0.1f;
constexpr float kMaxConeDegrees = 4.0f;
// How long a zoom press may take to bring the scope up before it is pressed again.
constexpr float kZoomWait = 0.4f;
// A pilot that moves less than this between stuck checks is stuck.
constexpr float kStuckMetres = 0.3f;

float LookSensitivity(const FPSPlayer& player) {
    const SmoothMouseLook* look = player.MouseLookComponent.get();
    return look ? look->sensitivityAmt : 4.0f;
}

float FireCone(float distance, bool airborne) {
    const float mark = airborne ? kOnHullMetres : kOnTargetMetres;
    const float cone = std::atan2(mark, std::max(distance, 0.1f)) * Mathf::Rad2Deg;
    return Mathf::Clamp(cone, kMinConeDegrees, kMaxConeDegrees);
}
}  // namespace

void CombatPilot::Reset() {
    choice.reset();
    route.Reset();
    chosenAt = checkedAt = -1e9f;
    firedLastFrame = false;
    zoomHeldSince = -1.0f;
}

// The zoom button toggles the scope: it is held while the scope is up, and a press that brings nothing
// within the wait is let go for a frame and pressed afresh (the scope drops after a bolt-action shot).
bool CombatPilot::HoldZoom(bool scoped) {
    if (scoped) {
        if (zoomHeldSince < 0.0f) zoomHeldSince = clock;
        return true;
    }
    if (zoomHeldSince < 0.0f) {
        zoomHeldSince = clock;
        return true;
    }
    if (clock - zoomHeldSince < kZoomWait) return true;
    zoomHeldSince = -1.0f;
    return false;
}

void CombatPilot::Choose(const Vector3& eye, float now) {
    if (now - chosenAt < chooseInterval && choice && choice->target && EnemyPicker::Alive(*choice->target))
        return;
    chosenAt = now;
    choice = picker.Pick(eye);
}

VirtualPad CombatPilot::Step(FPSPlayer& player, float now) {
    VirtualPad pad;
    const Transform* camera = player.mainCamTransform.get();
    if (!camera) return pad;
    const Vector3 eye = camera->position();
    const Vector3 forward = camera->forward();
    clock = now;
    Choose(eye, now);
    if (!choice || !choice->target) return pad;
    CombatAI::TargetScript& target = *choice->target;
    // The chest, the biggest mark: at a sniper's range a head is a few centimetres of luck.
    choice->aimPoint = EnemyPicker::AimPoint(target);
    choice->position = target.transform().position();
    choice->distance = Vector3::Distance(eye, choice->aimPoint);
    if (choice->visible) choice->visible = EnemyPicker::InClearSight(eye, choice->aimPoint, target);
    if (choice->visible)
        Engage(player, eye, forward, pad);
    else
        pad.reload = ReloadBetweenFights(player);
    // A sniper holds his lookout while he has a shot (stepping up to its edge for a mark past his rifle's
    // reach); everyone else closes in on a far target.
    const bool closeIn = !sniping && !choice->airborne && choice->distance > engageDistance;
    if (!choice->visible || closeIn)
        Approach(player, forward, now, pad);
    else if (sniping)
        SniperReach::StepToward(player, choice->aimPoint, choice->distance, forward, pad);
    return pad;
}

void CombatPilot::Engage(FPSPlayer& player, const Vector3& eye, const Vector3& forward, VirtualPad& pad) {
    const LookStep look = LookStep::Toward(forward, choice->aimPoint - eye, LookSensitivity(player), aimGain);
    pad.lookX = look.x;
    pad.lookY = look.y;
    const WeaponBehavior* weapon = player.WeaponBehaviorComponent.get();
    if (weapon && weapon->bulletsLeft <= 0) {
        // The scope comes down to reload.
        pad.reload = weapon->ammo > 0;
        firedLastFrame = false;
        zoomHeldSince = -1.0f;
        return;
    }
    pad.zoom = sniping && HoldZoom(player.zoomed);
    const bool onTarget =
        look.Error() <= FireCone(choice->distance, choice->airborne) && (!sniping || player.zoomed);
    // A gun that fires once per pull needs the trigger let go between shots.
    const bool pull = onTarget && !(weapon && weapon->semiAuto && firedLastFrame);
    pad.fire = pull;
    firedLastFrame = pull;
}

void CombatPilot::Approach(FPSPlayer& player, const Vector3& forward, float now, VirtualPad& pad) {
    const Transform* body = player.myTransform.get();
    if (!body) return;
    const Vector3 feet = body->position();
    const Vector3 heading = route.Heading(feet, choice->position, now);
    if (heading.sqrMagnitude() < 1e-6f) return;
    if (!choice->visible) {
        const LookStep look = LookStep::Toward(forward, heading, LookSensitivity(player), aimGain);
        pad.lookX = look.x;
        pad.lookY = look.y;
    }
    const Vector3 flatForward{forward.x, 0.0f, forward.z};
    const float off = Vector3::SignedAngle(flatForward, heading, Vector3::up) * Mathf::Deg2Rad;
    pad.moveX = std::sin(off);
    pad.moveY = std::cos(off);
    pad.jump = Stuck(feet, now);
}

// Nobody in sight: a half-empty magazine is filled now rather than in the next fight.
bool CombatPilot::ReloadBetweenFights(const FPSPlayer& player) const {
    const WeaponBehavior* weapon = player.WeaponBehaviorComponent.get();
    return weapon && weapon->ammo > 0 && weapon->bulletsLeft * 2 < weapon->bulletsPerClip;
}

bool CombatPilot::Stuck(const Vector3& feet, float now) {
    if (now - checkedAt < stuckTime) return false;
    const bool stuck = checkedAt > -1e8f && Vector3::Distance(feet, checkedFeet) < kStuckMetres;
    checkedAt = now;
    checkedFeet = feet;
    return stuck;
}
