#pragma once

class GameManager;

/// The hooks by which the level's systems reach each other once "Game" is built: the reward
/// dispatcher's level rewards, the marker HUD's switches, the free secret, the enemy guns a finish stops.
namespace LevelWiring {
void Wire(GameManager& level);
}  // namespace LevelWiring
