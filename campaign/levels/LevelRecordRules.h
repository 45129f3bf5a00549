#pragma once
#include <string>

#include "campaign/levels/AssaultLevels.h"
#include "campaign/levels/LevelMarks.h"

/// The rules every authored objective record keeps, so that each level can be won and each objective met.
namespace LevelRecordRules {
/// Objectives per level.
inline constexpr int kObjectivesPerLevel = 3;
/// The largest kill quota a layout is authored for.
inline constexpr int kMaxKills = 60;
/// The largest reward weight of one objective.
inline constexpr float kMaxMultiplier = 10.0f;
/// Assault layouts with a secret crate, and with a helicopter.
bool HasSecretCrate(int layout);
bool HasHelicopter(int layout);
/// Seconds the Assault layout gives the player (its timer), 0 for an untimed layout.
int TimeLimit(int layout);
/// Levels of a mode whose win opens the lucky boxes, and whose start offers three guns.
bool IsLuckyBoxLevel(int mode, int level);
bool IsStartGunLevel(int mode, int level);
/// The Sniper quota of levels 1 to 10 (the counts the level design keeps); 0 when it is free.
int SniperQuota(int level);
/// The rule `record` (layout `layout` of `mode`) breaks, or "" when it keeps them all.
std::string Check(int mode, int layout, const AssaultLevels& record);
/// The rule the level's marks break (each must say what the game gives that level), or "".
std::string CheckMarks(int mode, int layout, const LevelMarks& marks);
}  // namespace LevelRecordRules
