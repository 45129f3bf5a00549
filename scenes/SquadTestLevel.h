#pragma once

/// "SquadTestLevel": the greybox test level with its navigation mesh and two hostile squads of three: the
/// campaign soldiers (team 2) patrol the far side, a squad of the player's side (team 1) the east side.
/// Once they see each other they fight until one squad is dead; the player can look on or join in. The
/// level is played as a team match ("TDM"), whatever mode was chosen before.
namespace SquadTestLevel {
inline constexpr const char* kScene = "SquadTestLevel";
inline constexpr int kSquadSize = 3;
/// The teams of the two squads: the campaign soldiers' and the player's side's.
inline constexpr int kFarSquadTeam = 2;
inline constexpr int kEastSquadTeam = 1;
/// Whether the east squad comes in (tests of the far squad alone against the player clear it before the
/// scene loads; a new run brings it back).
extern bool withEastSquad;
void Register();
/// Builds the level into the scene being built.
void Build();
}  // namespace SquadTestLevel
