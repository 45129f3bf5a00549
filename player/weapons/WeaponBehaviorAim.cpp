/*
 * Turns the collider under the aim ray into an AimTarget, whose part sets the shot's damage and,
 * with gun, mode and name, decides the automatic shot. The assist functions bring Euler angles
 * into the look's range before easing toward them. Nothing here keeps state between calls.
 */
#include "player/weapons/WeaponBehaviorAim.h"

#include <string_view>

#include "ai/HealthScript.h"
#include "menu/LevelSelectionNew.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"

namespace {
// The bot match's team that fights beside the player.
constexpr int kPlayersTeam = 1;

bool NameSaysHead(std::string_view name) {
    constexpr std::string_view kHead = "head";
    if (name.size() < kHead.size()) return false;
    for (std::size_t at = 0; at + kHead.size() <= name.size(); ++at) {
        bool same = true;
        for (std::size_t k = 0; k < kHead.size() && same; ++k) {
            const char c = name[at + k];
            // Folds only ASCII capitals, so "HEAD" and "Forehead" both match.
            same = (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) == kHead[k];
        }
        if (same) return true;
    }
    return false;
}
}  // namespace

AimTarget DefaultAimTarget(const Collider& collider) {
    const GameObject& object = collider.gameObject();
    AimTarget target;
    if (!object.CompareTag("HitBox")) return target;
    target.part = NameSaysHead(object.name) ? AimPart::Head : AimPart::Body;
    // Without a health script above it the hit box keeps its part but counts as not alive, on team
    // 0.
    if (const auto* health = collider.GetComponentInParent<CombatAI::HealthScript>()) {
        target.alive = health->health > 0.0f;
        target.teamID = health->teamID;
    }
    return target;
}

int AimDamage(int baseDamage, AimPart part) {
    return part == AimPart::Head ? baseDamage * kHeadShotFactor : baseDamage;
}

// The name must be non-null; unlike the head test, the match is case-sensitive.
bool IsNamedAutoTarget(const char* name) {
    const std::string_view text(name);
    return text.find("Explosive") != std::string_view::npos || text.find("Null_2") != std::string_view::npos;
}

bool AutoFireWanted(const AutoFireCase& frame) {
    if (frame.target.part == AimPart::None) return false;
    const bool alwaysOnTarget =
        frame.gunIndex == kAlwaysOnTargetGunA || frame.gunIndex == kAlwaysOnTargetGunB;
    // A named target skips both the alive check and the gun limit, but still needs auto-fire on.
    const bool byItself =
        frame.autoFire && (frame.namedTarget || (frame.target.alive && frame.gunIndex <= kLastAutoFireGun));
    if (!byItself && !alwaysOnTarget) return false;
    return frame.mode != LevelSelectionNew::MULTIPLAYER || frame.target.teamID != kPlayersTeam;
}

float AssistYaw(float yaw, const LookLimits& limits) {
    if (limits.maximumX < 0.0f && limits.minimumX < 0.0f) return yaw > 0.0f ? yaw - 360.0f : yaw;
    // With limits of -60 to 60, a yaw of 300 becomes -60; with the default limits it stays 300.
    const float wrap = (limits.maximumX > 180.0f || limits.minimumX > 180.0f) ? 360.0f : 180.0f;
    return yaw > wrap ? yaw - 360.0f : yaw;
}

float AssistPitch(float pitch, const LookLimits& limits) {
    if (limits.maximumY < 0.0f) return pitch < 0.0f ? pitch - 360.0f : pitch;
    return pitch > 180.0f ? pitch - 360.0f : pitch;
}

float AssistStep(float current, float target, float t) {
    // The result is not wrapped: from 350 toward 10 with t 0.5 gives 360.
    return current + t * Mathf::DeltaAngle(current, target);
}
