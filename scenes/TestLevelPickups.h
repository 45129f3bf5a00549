#pragma once

/// The test level's pickups beside the spawn point: the starter rifle lying on the floor (a second clip
/// when the player owns it, else a new gun in hand) and a box of ammunition for the first weapon.
namespace TestLevelPickups {
inline constexpr int kRifleGun = 2;
/// Builds both into the scene being built.
void Add();
}  // namespace TestLevelPickups
