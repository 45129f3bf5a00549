#pragma once

/// "SquadTestLevel": the greybox test level with its navigation mesh and a squad of three campaign
/// soldiers patrolling its far side, so the tactical AI can be watched and tested against the player.
namespace SquadTestLevel {
inline constexpr const char* kScene = "SquadTestLevel";
inline constexpr int kSquadSize = 3;
void Register();
/// Builds the level into the scene being built.
void Build();
}  // namespace SquadTestLevel
