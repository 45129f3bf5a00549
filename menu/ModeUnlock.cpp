/*
 * Opens a locked mode along one of two paths, rewarded ads or a purchase, which both end in
 * `Opened`. Enabling the pop-up copies the chosen mode into `index`, and the buttons work from
 * that copy. The ad path comes back later through a static handler of the ads manager, while the
 * purchase finishes within the press. `Opened` stores the lasting flag, tells the level screen and
 * closes the pop-up.
 */
#include "menu/ModeUnlock.h"

#include "ads/AdsManager.h"
#include "foundation/StoreKeys.h"
#include "menu/LevelSelectionNew.h"
#include "menu/MainMenuManager.h"
#include "menu/MenuHooks.h"
#include "platform/core/GameObject.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
// The top-up offer shows when the player is this close to the price.
constexpr int kSpOfferShortfall = 100;
constexpr int kGoldOfferShortfall = 220;

int AdsWatched(int mode) {
    return PlayerPrefs::GetInt(StoreKeys::Indexed("ModeAdCount", mode));
}

const char* ModeName(int v) {
    switch (v) {
        case 1:
            return "Sniper";
        case 2:
            return "TDM";
        case 3:
            return "FFA";
        case 4:
            return "BR";
        case 5:
            return "CS";
        default:
            return "";
    }
}
}  // namespace

// The result points into `_modes`, so it holds only while that list is unchanged; null means the
// mode has no entry.
const Mode* ModeUnlock::Find(int mode) const {
    for (const Mode& each : _modes)
        if (each.index == mode) return &each;
    return nullptr;
}

void ModeUnlock::ShowAdCount(const Mode& mode) {
    if (adCountText)
        adCountText->SetText(std::to_string(AdsWatched(mode.index)) + "/" + std::to_string(mode.adCount));
}

void ModeUnlock::OnEnable() {
    const Mode* mode = Find(LevelSelectionNew::modeSelection);
    if (!mode) return;
    index = mode->index;
    ShowAdCount(*mode);
    // The sum is the price itself, because one of the two is 0: 500 gold and 0 secret points show
    // "500".
    if (currencyText) currencyText->SetText(std::to_string(mode->goldPrice + mode->spPrice));
    if (currencyIcon) currencyIcon->SetSprite(mode->goldPrice > 0 ? gold : sp);
}

void ModeUnlock::WatchVideoButton() {
    try {
        Ref<ModeUnlock> self = this;
        // Set before the ad is requested, so the reward finds it. The handler is static and can
        // outlast the pop-up, hence the test of `self`; a later press replaces it.
        AdsManager::ModeAdHandler = [self](int v) {
            if (self) self->CheckAdCount(v);
        };
        AdsManager* ads = AdsManager::Instance();
        if (!ads) return;
        ads->modeIndex = index;
        ads->ShowRewardedAd(nullptr);
    } catch (...) {
    }
}

void ModeUnlock::CheckAdCount(int v) {
    modeName = ModeName(v);
    const Mode* mode = Find(v);
    if (!mode) return;
    // Enough ads open the mode, also when more were counted than it needs.
    if (AdsWatched(v) >= mode->adCount) Opened(v);
    ShowAdCount(*mode);
}

void ModeUnlock::CurrencyBuyButton() {
    const Mode* mode = Find(index);
    if (!mode) return;
    const int goldHeld = PlayerPrefs::GetInt("gold");
    const int spHeld = PlayerPrefs::GetInt("secretPoints");
    // Both currencies are compared and charged without asking which one applies: the unused price
    // is 0, so its balance is written back unchanged.
    if (goldHeld >= mode->goldPrice && spHeld >= mode->spPrice) {
        PlayerPrefs::SetInt("gold", goldHeld - mode->goldPrice);
        PlayerPrefs::SetInt("secretPoints", spHeld - mode->spPrice);
        // Runs after both balances are stored, because the read-outs roll to the stored values.
        if (MenuHooks::updateCurrency) MenuHooks::updateCurrency();
        Opened(index);
        return;
    }
    const bool isGold = mode->spPrice == 0;
    MainMenuManager* menu = MainMenuManager::Instance.get();
    if (!menu) return;
    menu->EnableNotEnoughCurrencyPanel(isGold);
    // With a gold price of 1000, holding 800 leaves 200 to go, within 220, so the offer is flagged
    // for the next store visit; holding 700 leaves 300 and gets only the panel.
    if (isGold && mode->goldPrice - goldHeld <= kGoldOfferShortfall) menu->isGoldRewardedADPopup = true;
    if (!isGold && mode->spPrice - spHeld <= kSpOfferShortfall) menu->isSPRewardedADPopup = true;
}

void ModeUnlock::Opened(int mode) {
    // The flag `ModeOpenRule::FlagSet` reads. It is stored before the screen is told, so a lock
    // check made from there already finds the mode open.
    PlayerPrefs::SetInt(StoreKeys::Indexed("Mode", mode), 1);
    if (LevelSelectionNew* shown = screen ? screen.get() : LevelSelectionNew::Instance.get()) {
        shown->ModeChanged(mode);
        shown->ModeLocksCheck();
    }
    CloseButton();
}

void ModeUnlock::CloseButton() {
    // Switching the object off also means that the next opening runs `OnEnable` and takes the
    // mode, price and ad count afresh.
    gameObject().SetActive(false);
}
