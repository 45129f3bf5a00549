#include "autoplay/CombatPilot.h"

#include <algorithm>
#include <cmath>

#include "ai/extras/GamePlayPickups.h"
#include "ai/senses/TargetScript.h"
#include "autoplay/LookStep.h"
#include "autoplay/SniperReach.h"
#include "platform/core/GameObject.h"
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
// A goal that moved this far is a new goal.
constexpr float kGoalMoved = 2.0f;
// A stuck pilot steps aside this long, mostly sideways.
constexpr float kSidestepSeconds = 0.8f;
constexpr float kSidestepForward = 0.3f;
// Stuck this many times in a row, he heads for a point this far to one side of the goal for a while.
constexpr int kStucksBeforeDetour = 3;
constexpr float kDetourMetres = 8.0f;
constexpr float kDetourSeconds = 5.0f;

// An enemy standing this much higher (a roof, a tower) is shot at from the ground; one out of sight and
// nearer than this, flat, is backed away from to see him again.
constexpr float kAboveMetres = 2.5f;
constexpr float kUnderneathMetres = 14.0f;
constexpr float kBackOffShare = 0.5f;

float FlatDistance(const Vector3& a, const Vector3& b) {
    return Vector3::Distance(Vector3{a.x, 0.0f, a.z}, Vector3{b.x, 0.0f, b.z});
}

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
    healthPack.reset();
    chosenAt = checkedAt = -1e9f;
    sidestepUntil = detourUntil = -1e9f;
    stuckInARow = 0;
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

void CombatPilot::Choose(const Vector3& eye, const Vector3& feet, float now) {
    if (now - chosenAt < chooseInterval && choice && choice->target && EnemyPicker::Alive(*choice->target))
        return;
    chosenAt = now;
    choice = picker.Pick(eye);
    healthPack = NearestHealthPack(feet);
}

std::optional<Vector3> CombatPilot::NearestHealthPack(const Vector3& feet) const {
    std::optional<Vector3> nearest;
    float best = packSearchDistance;
    for (const CombatAI::GamePlayPickups* pack : FindObjectsOfType<CombatAI::GamePlayPickups>()) {
        if (pack->consumed || pack->pickUp != CombatAI::GamePlayPickups::PickUpType::isHealth) continue;
        const Vector3 at = pack->transform().position();
        const float distance = Vector3::Distance(feet, at);
        if (distance >= best) continue;
        best = distance;
        nearest = at;
    }
    return nearest;
}

VirtualPad CombatPilot::Step(FPSPlayer& player, float now) {
    VirtualPad pad;
    const Transform* camera = player.mainCamTransform.get();
    const Transform* body = player.myTransform.get();
    if (!camera || !body) return pad;
    const Vector3 eye = camera->position();
    const Vector3 forward = camera->forward();
    clock = now;
    Choose(eye, body->position(), now);
    const bool fighting = choice && choice->target;
    if (fighting) {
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
    }
    // A hurt player fetches the nearest health pack, fighting on as he goes.
    if (healthPack && player.hitPoints < hurtHealth) {
        Walk(player, forward, *healthPack, now, pad);
        return pad;
    }
    if (fighting) MoveInFight(player, body->position(), forward, now, pad);
    return pad;
}

// A sniper holds his lookout while he has a shot (stepping up to its edge for a mark past his rifle's
// reach); everyone else closes in on a far target, but not on one posted above him.
void CombatPilot::MoveInFight(FPSPlayer& player, const Vector3& feet, const Vector3& forward, float now,
                              VirtualPad& pad) {
    const bool above = choice->position.y - feet.y > kAboveMetres;
    const bool closeIn = !sniping && !choice->airborne && !above && choice->distance > engageDistance;
    if (above && !choice->visible && FlatDistance(feet, choice->position) < kUnderneathMetres)
        Walk(player, forward, feet + (feet - choice->position) * kBackOffShare, now, pad);
    else if (!choice->visible || closeIn)
        Walk(player, forward, choice->position, now, pad);
    else if (sniping)
        SniperReach::StepToward(player, choice->aimPoint, choice->distance, forward, pad);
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

void CombatPilot::Walk(FPSPlayer& player, const Vector3& forward, const Vector3& goal, float now,
                       VirtualPad& pad) {
    const Transform* body = player.myTransform.get();
    if (!body) return;
    const Vector3 feet = body->position();
    // Stuck again and again on the way, he tries a point off to one side of the goal for a while.
    const Vector3 target = now < detourUntil ? detourGoal : goal;
    const Vector3 heading = route.Heading(feet, target, now);
    if (heading.sqrMagnitude() < 1e-6f) return;
    // With an enemy in sight the eyes stay on him; otherwise they look where the feet go.
    if (!choice || !choice->visible) {
        const LookStep look = LookStep::Toward(forward, heading, LookSensitivity(player), aimGain);
        pad.lookX = look.x;
        pad.lookY = look.y;
    }
    const Vector3 flatForward{forward.x, 0.0f, forward.z};
    const float off = Vector3::SignedAngle(flatForward, heading, Vector3::up) * Mathf::Deg2Rad;
    pad.moveX = std::sin(off);
    pad.moveY = std::cos(off);
    if (Stuck(feet, target, now)) {
        pad.jump = true;
        sidestepUntil = now + kSidestepSeconds;
        sidestepSide = -sidestepSide;
        if (++stuckInARow >= kStucksBeforeDetour) StartDetour(feet, goal, now);
    }
    // Stepping aside a moment gets him off the corner he rocks against.
    if (now < sidestepUntil) {
        pad.moveX = sidestepSide;
        pad.moveY = kSidestepForward;
    }
}

void CombatPilot::StartDetour(const Vector3& feet, const Vector3& goal, float now) {
    stuckInARow = 0;
    Vector3 across = Vector3::Cross(Vector3::up, goal - feet);
    across.y = 0.0f;
    if (across.sqrMagnitude() < 1e-6f) return;
    detourGoal = goal + across.normalized() * (kDetourMetres * sidestepSide);
    detourUntil = now + kDetourSeconds;
}

// Nobody in sight: a half-empty magazine is filled now rather than in the next fight.
bool CombatPilot::ReloadBetweenFights(const FPSPlayer& player) const {
    const WeaponBehavior* weapon = player.WeaponBehaviorComponent.get();
    return weapon && weapon->ammo > 0 && weapon->bulletsLeft * 2 < weapon->bulletsPerClip;
}

// Walking for `stuckTime` without getting nearer the goal is stuck: pushing on a low wall, or rocking
// against a corner the path cuts. A goal that moves on starts the count again.
bool CombatPilot::Stuck(const Vector3& feet, const Vector3& goal, float now) {
    const float left = FlatDistance(feet, goal);
    const bool fresh = checkedAt < -1e8f || Vector3::Distance(goal, checkedGoal) > kGoalMoved;
    if (fresh || left < closestLeft - kStuckMetres) {
        if (!fresh) stuckInARow = 0;
        closestLeft = left;
        checkedAt = now;
        checkedGoal = goal;
        return false;
    }
    if (now - checkedAt < stuckTime) return false;
    closestLeft = left;
    checkedAt = now;
    return true;
}