/*
 * Sorts one frame's readings into a pose result and keeps no state between calls. A hidden weapon
 * is settled first, then whatever restores the normal pose; only a sprinting or prone player is
 * left for SprintPoseMoving to split into moving and still.
 */
#include "player/weapons/WeaponBehaviorPose.h"

namespace {
// A fall longer than this lets the player shoot out of a sprint.
constexpr float kFallingShootDistance = 0.75f;
}  // namespace

bool SprintPoseMoving(const PoseReadings& pose) {
    if (pose.verticalInput != 0.0f && (pose.forwardSprintOnly || pose.moving)) return true;
    if (pose.verticalInput == 0.0f && pose.moving && !pose.forwardSprintOnly) return true;
    return pose.horizontalInput != 0.0f && pose.prone;
}

PoseGateResult PoseGate(const PoseReadings& pose) {
    if (pose.hidden) return pose.climbLowered ? PoseGateResult::Lowered : PoseGateResult::Recover;
    // Holding fire breaks a sprint but not a crawl, so a prone player must stop moving to shoot.
    const bool normal = (!pose.sprinting && !pose.prone) || (pose.reloading && !pose.sprintReload) ||
                        pose.crouched || pose.zoomedGun || pose.cancelSprint || pose.airborneJumping ||
                        pose.fallingDistance > kFallingShootDistance || (pose.fireHold && !pose.prone);
    if (normal) return PoseGateResult::Normal;
    return SprintPoseMoving(pose) ? PoseGateResult::Sprinting : PoseGateResult::Recover;
}
