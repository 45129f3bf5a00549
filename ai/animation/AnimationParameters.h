/*
 * Turns the soldier animator's parameter names into integers that AnimationScript hands to its
 * driver in place of strings. The text in each AnimatorHash must match the animator's parameter
 * exactly, because the hash is taken from that text.
 */
#pragma once
#include "platform/animation/AnimatorHash.h"

namespace CombatAI::AnimationParameters {

/// The soldier animator's parameters the body feeds, hashed once at compile time.
inline constexpr int kForwards = AnimatorHash("Forwards");
inline constexpr int kHorizontal = AnimatorHash("Horizontal");
inline constexpr int kCrouching = AnimatorHash("Crouching");
inline constexpr int kEngaging = AnimatorHash("Engaging");
inline constexpr int kSprinting = AnimatorHash("Sprinting");
inline constexpr int kReloading = AnimatorHash("Reloading");
inline constexpr int kFire = AnimatorHash("Fire");
inline constexpr int kMelee = AnimatorHash("Melee");
inline constexpr int kDodgeRight = AnimatorHash("DodgeRight");
inline constexpr int kDodgeLeft = AnimatorHash("DodgeLeft");
inline constexpr int kStagger = AnimatorHash("Stagger");
inline constexpr int kGrenade = AnimatorHash("Grenade");
// The four cover parameters from here serve advanced cover; simple cover in
// AnimationScript::CoverStep works with kCrouching alone.
inline constexpr int kCover = AnimatorHash("Cover");
inline constexpr int kCoverCenter = AnimatorHash("CoverCenter");
inline constexpr int kCoverRight = AnimatorHash("CoverRight");
inline constexpr int kCoverLeft = AnimatorHash("CoverLeft");
inline constexpr int kAlert = AnimatorHash("Alert");
inline constexpr int kSitting = AnimatorHash("Sitting");

}  // namespace CombatAI::AnimationParameters
