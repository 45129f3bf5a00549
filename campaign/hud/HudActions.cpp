/*
 * Gives the campaign's handlers shared steps for panels, sounds, banners, the camera and stored
 * counters. The panel, sound, banner and camera steps do nothing when the object or manager they
 * need is absent, so callers can chain them without checks. No state is kept here: the far clip
 * and the canvas depend on LevelSelectionNew::modeSelection at the moment of the call, and the
 * layout switch on the remote configuration.
 */
#include "campaign/hud/HudActions.h"

#include "ads/AdsManager.h"
#include "campaign/GameManager.h"
#include "foundation/AudioManager.h"
#include "foundation/services/RemoteConfigManager.h"
#include "menu/LevelSelectionNew.h"
#include "platform/render/Camera.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Selectable.h"
#include "player/FPSPlayer.h"

void HudActions::Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void HudActions::SetInteractable(const Ref<GameObject>& object, bool interactable) {
    if (!object) return;
    if (auto* control = object->GetComponent<Selectable>()) control->interactable = interactable;
}

// Reads, adds and writes back with no clamp: 7 stored and an amount of 3 gives 10, and a negative
// amount subtracts.
void HudActions::AddToKey(std::string_view key, int amount) {
    PlayerPrefs::SetInt(key, PlayerPrefs::GetInt(key) + amount);
}

void HudActions::Click() {
    if (AudioManager* sound = AudioManager::instance.get()) sound->NormalClick();
}

void HudActions::BackClick() {
    if (AudioManager* sound = AudioManager::instance.get()) sound->BackButtonClick();
}

void HudActions::SmallTopBanner() {
    if (AdsManager* ads = AdsManager::Instance())
        ads->ShowBanner(AdsManager::BannerType::SmallBannerType, AdsManager::BannerPosition::TopCenter);
}

void HudActions::HideBanners() {
    if (AdsManager* ads = AdsManager::Instance()) ads->HideBanners();
}

void HudActions::LargeBottomBanner(bool right) {
    if (AdsManager* ads = AdsManager::Instance())
        ads->ShowBanner(
            AdsManager::BannerType::LargeBannerType,
            right ? AdsManager::BannerPosition::BottomRight : AdsManager::BannerPosition::BottomLeft);
}

bool HudActions::LayoutChangeSwitch() {
    // Stays false, which means the bottom left corner, when there is no remote manager to fill it
    // in.
    bool on = false;
    if (RemoteConfigManager* remote = RemoteConfigManager::Instance())
        remote->GetRemoteConfig(RemoteConfig_Key_Enum::Change_Comp_Fail_Paused_Layout,
                                RemoteConfig_Type::Boolean, on);
    return on;
}

void HudActions::SetFarClip(GameManager& manager, float distance) {
    if (manager.mainCamera && LevelSelectionNew::modeSelection != LevelSelectionNew::COVERSTRIKE)
        manager.mainCamera->farClipPlane = distance;
}

// Returns the manager's own field by reference, so the result lives no longer than the manager.
// The field may be empty, which Show accepts.
const Ref<GameObject>& HudActions::ModeCanvas(const GameManager& manager) {
    return LevelSelectionNew::modeSelection == LevelSelectionNew::COVERSTRIKE ? manager.fpsUICanvasPanel1
                                                                              : manager.fpsUICanvasPanel;
}

void HudActions::HideFade(GameManager& manager) {
    if (manager.fpsPlayer) Show(manager.fpsPlayer->levelLoadFadeObj, false);
}
