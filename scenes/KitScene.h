#pragma once
#include "platform/math/Vector3.h"

/// "KitLevel": the greybox test level with the kit's own characters and desk tools: the player's
/// third-person body, the pause menu with its three games (story: a patrol and a watch; faction war:
/// guards against soldiers; wave survival: waves from two spawners behind a warm-up), the wave and help
/// labels, the cinematic-camera tool and the grab tool. Esc or F2 opens the menu.
namespace KitScene {
inline constexpr const char* kScene = "KitLevel";
inline constexpr const char* kStoryGroup = "Story Group";
inline constexpr const char* kFactionWarGroup = "Faction War Group";
inline constexpr const char* kWaveSurvivalGroup = "Wave Survival Group";
inline constexpr const char* kWaveManager = "Wave Manager";
/// The two spawners of the wave survival.
inline constexpr Vector3 kSpawnerPositions[] = {{-14.0f, 0.0f, 14.0f}, {14.0f, 0.0f, 14.0f}};
/// The story's patrol route.
inline constexpr Vector3 kPatrolRoute[] = {{-10.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 12.0f}, {10.0f, 0.0f, 10.0f}};
void Register();
/// Builds the level into the scene being built.
void Build();
}  // namespace KitScene
