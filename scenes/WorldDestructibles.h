#pragma once
#include "platform/math/Vector3.h"

class GameManager;
class FPSPlayer;

/// The destructibles of "WorldObjectsLevel" and the pieces of the last enemy's finishes: a group of
/// "Explosive Barrel"s with "Wooden Crate"s beside them, a "Mine" by the hazard, the level's "Kill Camera",
/// the player's figure for the last bullet with its blood, and the level manager's links to them.
namespace WorldDestructibles {
/// Out beyond the moving platform, clear of the yard's walking tests.
inline const Vector3 kBarrel{-3.0f, 0.0f, 20.5f};
inline const Vector3 kSecondBarrel{-7.0f, 0.0f, 21.0f};
inline const Vector3 kMine{-18.0f, 0.0f, -18.0f};
/// Builds them into the scene being built; `level` and `player` are the scene's manager and player.
void Build(GameManager& level, FPSPlayer& player);
}  // namespace WorldDestructibles
