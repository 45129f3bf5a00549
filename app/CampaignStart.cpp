/*
 * Records the chosen mode and level in PlayerPrefs and in the menu's static mode, and only then
 * loads the game scene. It also prints each finished level's outcome as one line.
 */
#include "app/CampaignStart.h"

#include <cstdio>

#include "campaign/levels/CampaignMode.h"
#include "menu/LevelSelectionNew.h"
#include "menu/MenuKeys.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PlayerPrefs.h"

void CampaignStart::PrintLevelLine(const GameManager::LevelOutcome& outcome) {
    std::printf("%s\n", outcome.Line().c_str());
    // Flushed at once, so a program reading the output through a pipe sees the line when the level
    // ends.
    std::fflush(stdout);
}

void CampaignStart::ChooseLevel(int mode, int level) {
    LevelSelectionNew::modeSelection = mode;
    PlayerPrefs::SetInt("CampMode", mode);
    PlayerPrefs::SetInt(MenuKeys::Mode, mode);
    PlayerPrefs::SetInt(CampaignMode::CurrentLevelKey(mode), level);
    // The Sniper card hands out and equips the first sniper rifle to a player who has none.
    if (mode == LevelSelectionNew::SNIPER && PlayerPrefs::GetInt("weapon19") != 1) {
        // Reached only without the rifle, so an owner keeps whatever is equipped.
        PlayerPrefs::SetInt("weapon19", 1);
        PlayerPrefs::SetInt("SniperEquipped", 19);
    }
}

void CampaignStart::PlayLevel(int mode, int level) {
    ChooseLevel(mode, level);
    SceneManager::LoadScene("Game");
}
