#include "autoplay/SniperReach.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "player/FPSPlayer.h"
#include "player/weapons/WeaponBehavior.h"

namespace {
// A mark this much inside the rifle's reach is struck whatever the scatter.
constexpr float kReachMargin = 0.5f;
// The ground is felt for this far ahead of the body's centre (past the capsule's own radius).
constexpr float kProbeAhead = 0.9f;
// A drop deeper than this below the feet is the lookout's edge.
constexpr float kSafeDrop = 0.6f;
// The body's half height when it has no capsule to say.
constexpr float kHalfHeight = 1.0f;

float HalfHeight(const FPSPlayer& player) {
    const auto* capsule = player.GetComponent<CapsuleCollider>();
    return capsule ? capsule->height() * 0.5f : kHalfHeight;
}
}  // namespace

bool SniperReach::OutOfReach(const FPSPlayer& player, float distance) {
    const WeaponBehavior* weapon = player.WeaponBehaviorComponent.get();
    return weapon && distance > weapon->range - kReachMargin;
}

bool SniperReach::GroundAhead(const FPSPlayer& player, const Vector3& heading) {
    const Transform* body = player.myTransform.get();
    if (!body || heading.sqrMagnitude() < 1e-6f) return false;
    const Vector3 probe = body->position() + heading.normalized() * kProbeAhead;
    return Physics::Raycast(probe, Vector3::down, HalfHeight(player) + kSafeDrop,
                            Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore);
}

void SniperReach::StepToward(const FPSPlayer& player, const Vector3& mark, float distance,
                             const Vector3& forward, VirtualPad& pad) {
    const Transform* body = player.myTransform.get();
    if (!body || !OutOfReach(player, distance)) return;
    const Vector3 toMark = mark - body->position();
    const Vector3 heading{toMark.x, 0.0f, toMark.z};
    if (!GroundAhead(player, heading)) return;
    const Vector3 flatForward{forward.x, 0.0f, forward.z};
    const float off = Vector3::SignedAngle(flatForward, heading, Vector3::up) * Mathf::Deg2Rad;
    pad.moveX = std::sin(off);
    pad.moveY = std::cos(off);
}
