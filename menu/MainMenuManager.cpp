#include "menu/MainMenuManager.h"

#include "platform/core/StaticReset.h"

int MainMenuManager::sniperModeButtonPressed = 0;
int MainMenuManager::coverStrikeModeButtonPressed = 0;
int MainMenuManager::weaponIndex = 0;

namespace {
[[maybe_unused]] const bool kRegistered =
    (StaticReset::Register("MainMenuManager",
                           [] {
                               MainMenuManager::sniperModeButtonPressed = 0;
                               MainMenuManager::coverStrikeModeButtonPressed = 0;
                               MainMenuManager::weaponIndex = 0;
                           }),
     true);
}  // namespace
