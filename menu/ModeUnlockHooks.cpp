/*
 * Pays a watched ad out to the mode screen: the stored per-mode counter goes up first, then the
 * handler, if one is set, hears the mode number. Both need that screen to be showing.
 */
#include "menu/ModeUnlockHooks.h"

#include "ads/AdsManager.h"
#include "foundation/StoreKeys.h"
#include "menu/MainMenuManager.h"
#include "platform/store/PlayerPrefs.h"

bool ModeUnlockHooks::ModeScreenOpen() {
    const MainMenuManager* menu = MainMenuManager::Instance.get();
    return menu && menu->modeSelectionPanel && menu->modeSelectionPanel->activeInHierarchy();
}

bool ModeUnlockHooks::GrantModeAd(int v) {
    if (v < 1 || v > 5 || !ModeScreenOpen()) return false;
    const std::string key = StoreKeys::Indexed("ModeAdCount", v);
    PlayerPrefs::SetInt(key, PlayerPrefs::GetInt(key) + 1);
    if (AdsManager::ModeAdHandler) AdsManager::ModeAdHandler(v);
    return true;
}
