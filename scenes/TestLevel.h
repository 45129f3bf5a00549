#pragma once
#include "platform/math/Vector3.h"

/// "TestLevel": a small greybox level (floor, walls, crates, a spawn point, a weapon pickup) with the
/// player rig at the spawn point and the manager of the chosen mode (the campaign's, or the bot match's
/// in "TDM", "FFA" and "BR"), so player, weapon and AI code can be played and measured without a real
/// level.
namespace TestLevel {
inline constexpr const char* kScene = "TestLevel";
/// Where the player starts, facing north (+z).
inline constexpr Vector3 kSpawnPoint{0.0f, 0.0f, -12.0f};
void Register();
/// Builds the level into the scene being built (tests add their own objects around it).
void Build();
}  // namespace TestLevel
