/*
 * Gives the menu's hand-over hooks their starting functions before `main` runs, and registers the
 * same function so that a static reset puts the defaults back.
 */
#include "menu/MenuHooks.h"

#include "menu/MainMenuManager.h"
#include "platform/core/StaticReset.h"

std::function<void()> MenuHooks::openBotMatchMenu;
std::function<void()> MenuHooks::openStoreSpTab;
std::function<void()> MenuHooks::updateCurrency;

void MenuHooks::Reset() {
    openBotMatchMenu = [] { MainMenuManager::NotYetThere("the bot-match menu"); };
    openStoreSpTab = [] { MainMenuManager::NotYetThere("the store's secret-points tab"); };
    updateCurrency = [] {};
}

namespace {
// Stays below the three hook definitions: statics of one source file initialise in order, so the
// hooks exist before `Reset` assigns them.
[[maybe_unused]] const bool kRegistered =
    (MenuHooks::Reset(), StaticReset::Register("MenuHooks", MenuHooks::Reset), true);
}  // namespace
