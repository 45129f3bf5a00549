#pragma once
#include "platform/math/Vector3.h"

/// "TestLevel": a small greybox level (floor, walls and crates tagged by surface, a wooden target, a spawn
/// point, weapon and ammunition pickups, the level's object pool) with the player rig at the spawn point
/// and the manager of the chosen mode (the campaign's, or the bot match's in "TDM", "FFA" and "BR"), so
/// player, weapon and AI code can be played and measured without a real level. On a first visit (no
/// "Grenade" in the store) it gives the player a few grenades to throw.
namespace TestLevel {
inline constexpr const char* kScene = "TestLevel";
/// Where the player starts, facing north (+z).
inline constexpr Vector3 kSpawnPoint{0.0f, 0.0f, -12.0f};
/// The wooden target the player's shots wear down, on the breakables' layer.
inline constexpr const char* kTargetName = "Target Board";
inline constexpr Vector3 kTargetPosition{-1.5f, 0.8f, -4.0f};
inline constexpr int kSeededGrenades = 3;
void Register();
/// Builds the level into the scene being built (tests add their own objects around it).
void Build();
}  // namespace TestLevel
