/*
 * Turns an invitation to try a mode or a gun into a request that the main menu scene can read. A
 * show method labels a try button, binds its handler and picks a picture. Pressing the button sets
 * a static of `MainMenuManager` and then loads "MainMenu"; the static outlives the scene change,
 * which is how the choice gets across. Gun invitations are also recorded as seen in the persistent
 * store.
 */
#include "menu/ModePopup.h"

#include "ads/AdsManager.h"
#include "foundation/StoreKeys.h"
#include "menu/MainMenuManager.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
constexpr const char* kTryPrefix = "<size=20>Try New</size>\n<color=orange>";

void Label(const Ref<Button>& button, const std::string& text) {
    if (!button) return;
    if (Text* caption = button->gameObject().GetComponentInChildren<Text>(true)) caption->SetText(text);
}

// Puts `handler` on the button in place of the listener `id` put there before.
template <class Handler>
void Listen(const Ref<Button>& button, int& id, Handler handler) {
    // An id of 0 means that nothing was added yet. Without the removal, showing Sniper and then
    // TDM on one button would leave both handlers on it, and one press would request both modes.
    if (!button) return;
    if (id != 0) button->onClick.RemoveListener(id);
    id = button->onClick.AddListener(std::move(handler));
}

void MarkSeen(int index) {
    PlayerPrefs::SetInt(StoreKeys::Indexed("SeenIndex_", index), 1);
}
}  // namespace

void ModePopup::SetPicture(const Ref<Image>& image, const std::vector<std::string>& sprites, int index) {
    // The lower bound is tested before the cast, since a negative index would turn into a huge
    // unsigned one. An index outside the list leaves the old picture in place.
    if (image && index >= 0 && index < static_cast<int>(sprites.size()))
        image->SetSprite(sprites[static_cast<std::size_t>(index)]);
}

// The shared body of the five mode pop-ups: `modeLabel` goes into the caption, `tryHandler` is the
// member the press runs, and `picture` is a position in `modeSprites`.
void ModePopup::ShowModePopup(const char* modeLabel, void (ModePopup::*tryHandler)(), int picture) {
    Label(tryNewModeButton, std::string(kTryPrefix) + modeLabel + " Mode</color>");
    // The button belongs to the level-complete screen and not to this pop-up, so the listener
    // holds a `Ref` and tests it at the press.
    Ref<ModePopup> self = this;
    Listen(tryNewModeButton, modeListener, [self, tryHandler] {
        if (self) (self.get()->*tryHandler)();
    });
    SetPicture(_modeImage, modeSprites, picture);
}

void ModePopup::ShowSniperPopup() {
    ShowModePopup("Sniper", &ModePopup::_TrySniperModeButton, 0);
}
void ModePopup::ShowCoverStrikePopup() {
    ShowModePopup("Riziz Irazod", &ModePopup::_TryCoverStrikeModeButton, 1);
}
void ModePopup::ShowTDMPopup() {
    ShowModePopup("TDM", &ModePopup::_TryTDMModeButton, 2);
}
void ModePopup::ShowFreeForAllPopup() {
    ShowModePopup("FFA", &ModePopup::_TryFreeForAllModeButton, 3);
}
void ModePopup::ShowBRPopup() {
    ShowModePopup("BR", &ModePopup::_TryBRModeButton, 4);
}

void ModePopup::ShowWeaponPopup(int index, const std::string& name) {
    // Remembered because the try and close handlers take no argument and mark this gun as seen
    // again.
    seenIndex = index;
    MarkSeen(index);
    PlayerPrefs::SetInt("WeaponPopupShown", 1);
    Label(tryNewWeaponButton, std::string(kTryPrefix) + name + " Weapon</color>");
    Ref<ModePopup> self = this;
    Listen(tryNewWeaponButton, weaponListener, [self] {
        if (self) self->_TryWeaponModeButton();
    });
    SetPicture(_weaponImage, weaponSprites, index);
}

void ModePopup::_TrySniperModeButton() {
    // The request is set before the scene load starts; `ModeOpenRule::TryRequested` then reads it
    // as 1. The other mode handlers work the same way with their own static.
    MainMenuManager::sniperModeButtonPressed = 1;
    EnableLoading();
}
void ModePopup::_TryCoverStrikeModeButton() {
    MainMenuManager::coverStrikeModeButtonPressed = 1;
    EnableLoading();
}
void ModePopup::_TryTDMModeButton() {
    MainMenuManager::TDMModeButtonPressed = 1;
    EnableLoading();
}
void ModePopup::_TryFreeForAllModeButton() {
    MainMenuManager::freeForAllModeButtonPressed = 1;
    EnableLoading();
}
void ModePopup::_TryBRModeButton() {
    MainMenuManager::BRModeButtonPressed = 1;
    EnableLoading();
}
void ModePopup::_TryWeaponModeButton() {
    MarkSeen(seenIndex);
    MainMenuManager::weaponModeButtonPressed = 1;
    EnableLoading();
}

void ModePopup::EnablePanel(const Ref<GameObject>& panel) {
    // `loading` is in the list as well, so `EnableLoading` switches it off and on again through
    // here. Hiding comes first because `panel` is normally one of these. An empty `panel` just
    // hides them all.
    for (const Ref<GameObject>* each : {&sniper, &coverStrike, &TDM, &freeForAll, &BR, &weapon, &loading})
        if (*each) (*each)->SetActive(false);
    if (panel) panel->SetActive(true);
}

void ModePopup::EnableLoading() {
    EnablePanel(loading);
    // The banner is optional: with no ads manager the main menu still loads.
    if (AdsManager* ads = AdsManager::Instance())
        ads->ShowBanner(AdsManager::BannerType::SmallBannerType, AdsManager::BannerPosition::TopCenter);
    SceneManager::LoadScene("MainMenu");
    Resources::UnloadUnusedAssets();
}

void ModePopup::_CloseButton() {
    // Closing stays in the current scene, so it asks for the large bottom-left banner, where
    // `EnableLoading` asks for the small top one.
    if (AdsManager* ads = AdsManager::Instance())
        ads->ShowBanner(AdsManager::BannerType::LargeBannerType, AdsManager::BannerPosition::BottomLeft);
    MarkSeen(seenIndex);
    gameObject().SetActive(false);
}
