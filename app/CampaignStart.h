#pragma once
#include "campaign/GameManager.h"

/// How the program reaches a campaign level from its command line, and what it prints as levels end.
namespace CampaignStart {
/// Prints the level line of a level's end to stdout, e.g.
/// "level assault 1 won at 83.40 s: kills 6, experience 210, gold 52, secretPoints 17".
void PrintLevelLine(const GameManager::LevelOutcome& outcome);
/// Writes what the menu writes when the player picks a level: the mode, the mode last chosen
/// ("CampMode", "Mode") and the mode's current level.
void ChooseLevel(int mode, int level);
/// Picks the level and loads "Game", as the menu's Play does.
void PlayLevel(int mode, int level);
}  // namespace CampaignStart
