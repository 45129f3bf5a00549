#pragma once

/// "Game": the campaign level of the chosen mode (Assault, Sniper, the cover mode). It holds one empty
/// layout object per layout of each mode, the player rig, the level's HUD and panels, the intro
/// objects and the level's `GameManager`, which keeps the layout of the level to play and has it built.
class GameObject;

namespace GameScene {
inline constexpr const char* kScene = "Game";
/// Registers the scene (and, while no layout builder is set, the greybox yard that stands in for the
/// authored layouts).
void Register();
void Build();
/// The stand-in layout: a walled yard with cover, the spawn point at the south end and as many
/// soldiers as the level's kill quota at the north end.
bool BuildYard(int mode, int layout, GameObject& root);
}  // namespace GameScene
