#pragma once
#include "platform/math/Vector3.h"

/// "WorldObjectsLevel": a greybox yard with one of each piece of player furniture, named so tests and
/// a window can find them: "Ladder", "Water Pool" (a 3 m deep pit of water), "Moving Platform",
/// "Elevator" with its "Crush Zone", "Hazard", "Instant Death Zone", "Edge Climb", "Steps" (0.3 m
/// risers), "Ramp" (25°) and "Steep Ramp" (55°), with the player rig at "Spawn Point".
namespace WorldObjectsLevel {
inline constexpr const char* kScene = "WorldObjectsLevel";
inline const Vector3 kSpawn{0.0f, 0.0f, 0.0f};
inline const Vector3 kLadderFoot{10.0f, 0.0f, -0.9f};
inline const Vector3 kPoolCentre{-12.0f, 0.0f, 0.0f};
inline const Vector3 kPlatformStart{0.0f, 0.0f, 10.0f};
inline const Vector3 kElevatorBase{12.0f, 0.0f, 12.0f};
inline const Vector3 kHazard{-6.0f, 0.0f, -12.0f};
inline const Vector3 kDeathZone{-12.0f, 0.0f, -12.0f};
inline const Vector3 kSteps{0.0f, 0.0f, -10.0f};
void Register();
/// Builds the level into the scene being built.
void Build();
}  // namespace WorldObjectsLevel
