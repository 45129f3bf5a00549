#pragma once

class GameManager;
class FPSPlayer;

/// The pieces of the last enemy's finishes a level with the player needs: the scene's one kill camera
/// (standing above and behind the player's start), the player's figure for the last bullet (the level's
/// `playerModelLastBullet`) with the blood of the kill, and the level manager's links to the player's
/// look and camera.
namespace FinishPieces {
void Build(GameManager& level, FPSPlayer& player);
}  // namespace FinishPieces
