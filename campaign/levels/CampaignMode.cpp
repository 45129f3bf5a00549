/*
 * Answers questions about a campaign mode from its menu number by plain lookup, with no stored
 * state. A number outside the campaign gets false, 0 or empty text instead of an error, so callers
 * can test the result.
 */
#include "campaign/levels/CampaignMode.h"

#include "menu/LevelSelectionNew.h"
#include "menu/MenuKeys.h"

bool CampaignMode::IsCampaign(int mode) {
    return mode == LevelSelectionNew::ASSAULT || mode == LevelSelectionNew::SNIPER ||
           mode == LevelSelectionNew::COVERSTRIKE;
}

std::string_view CampaignMode::Name(int mode) {
    switch (mode) {
        case LevelSelectionNew::ASSAULT:
            return "assault";
        case LevelSelectionNew::SNIPER:
            return "sniper";
        case LevelSelectionNew::COVERSTRIKE:
            return "cover";
        default:
            return "";
    }
}

bool CampaignMode::FromName(std::string_view name, int& mode) {
    // Comparing against Name keeps both directions in step when a name changes. When nothing
    // matches, mode keeps the value the caller gave it.
    for (int candidate :
         {LevelSelectionNew::ASSAULT, LevelSelectionNew::SNIPER, LevelSelectionNew::COVERSTRIKE})
        if (name == Name(candidate)) {
            mode = candidate;
            return true;
        }
    return false;
}

int CampaignMode::LevelCount(int mode) {
    switch (mode) {
        case LevelSelectionNew::ASSAULT:
            return 5000;
        case LevelSelectionNew::SNIPER:
            return 16;
        case LevelSelectionNew::COVERSTRIKE:
            return 10;
        default:
            return 0;
    }
}

int CampaignMode::LayoutCount(int mode) {
    // Assault's 5000 levels share 30 layouts, while Sniper and cover have one layout per level.
    // Other modes get 0 from LevelCount.
    return mode == LevelSelectionNew::ASSAULT ? 30 : LevelCount(mode);
}

std::string_view CampaignMode::CurrentLevelKey(int mode) {
    switch (mode) {
        case LevelSelectionNew::ASSAULT:
            return MenuKeys::CurrentLevel;
        case LevelSelectionNew::SNIPER:
            return MenuKeys::SniperCurrentLevel;
        case LevelSelectionNew::COVERSTRIKE:
            return MenuKeys::CoverStrikeCurrentLevel;
        default:
            return "";
    }
}
