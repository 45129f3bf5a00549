// The settings panel: each slider and toggle writes the settings record at once; the controls-layout
// and language panels; the like and dislike buttons.
#include "campaign/GameManager.h"
#include "campaign/hud/HudActions.h"
#include "campaign/hud/HudHooks.h"
#include "foundation/AudioManager.h"
#include "foundation/SaveManager.h"
#include "menu/LevelSelectionNew.h"
#include "menu/MenuKeys.h"
#include "platform/render/Camera.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "platform/ui/Toggle.h"
#include "player/FPSPlayer.h"
#include "player/camera/SmoothMouseLook.h"
#include "player/motor/FPSRigidBodyWalker.h"

using HudActions::Show;

namespace {
constexpr float kSettingsFarClip = 1.0f;
constexpr float kAssaultFarClip = 250.0f;
constexpr float kSniperFarClip = 1000.0f;
const Color kChosen(1.0f, 1.0f, 1.0f, 1.0f);
const Color kLikeFaded(1.0f, 1.0f, 1.0f, 0.4f);
const Color kDislikeFaded(1.0f, 1.0f, 1.0f, 0.45f);

// Points into the live SaveManager's state, so writing through it changes the record in memory,
// and SaveSettings then stores it. Null when there is no SaveManager, so callers test it first.
SaveState* Settings() {
    return SaveManager::Instance ? &SaveManager::Instance->state : nullptr;
}

void SaveSettings() {
    if (SaveManager::Instance) SaveManager::Instance->Save();
}

// The auto-fire toggle under the first child of a mode's holder.
void SetAutoShootToggle(const Ref<GameObject>& holder, bool on) {
    // The child count is tested first because GetChild(0) needs a child to return.
    if (!holder || holder->transform().childCount() == 0) return;
    // Setting it without notify keeps the refresh from counting as a press, which would run the
    // toggle's listener.
    if (auto* toggle = holder->transform().GetChild(0)->gameObject().GetComponentInChildren<Toggle>(true))
        toggle->SetIsOnWithoutNotify(on);
}

void SetLook(const Ref<SmoothMouseLook>& look, float value) {
    if (!look) return;
    look->sensitivity = value;
    // The look reads its working amount; the player is not aiming while the settings are up.
    look->sensitivityAmt = value;
}

void SetViewModelCamera(GameManager& manager, bool enabled) {
    // Acts in the sniper mode alone; elsewhere the weapons camera stays as it is.
    if (LevelSelectionNew::modeSelection != LevelSelectionNew::SNIPER || !manager.weaponsCamera) return;
    if (auto* camera = manager.weaponsCamera->GetComponent<Camera>()) camera->SetEnabled(enabled);
}

void Colour(const std::array<Ref<Image>, 3>& images, const Color& color) {
    for (const Ref<Image>& image : images)
        if (image) image->SetColor(color);
}
}  // namespace

// Like the pause, this stops time and pulls the far clip in, but it leaves the audio listener
// alone and shows no interstitial.
void GameManager::_SettingButton() {
    HudActions::Click();
    HudActions::SetFarClip(*this, kSettingsFarClip);
    DisableHudIcons();
    ShowPanel(hud.settingPanel);
    HudActions::HideFade(*this);
    Time::timeScale = 0.0f;
    HudActions::LargeBottomBanner(false);
}

void GameManager::_CloseSettingButton() {
    Time::timeScale = 1.0f;
    const int mode = LevelSelectionNew::modeSelection;
    // The two modes return to different distances, 250 in assault and 1000 in sniper, so one
    // shared value would not do. The cover mode needs nothing, since SetFarClip did not shorten
    // its distance on opening.
    if (mainCamera && mode == LevelSelectionNew::ASSAULT) mainCamera->farClipPlane = kAssaultFarClip;
    if (mainCamera && mode == LevelSelectionNew::SNIPER) mainCamera->farClipPlane = kSniperFarClip;
    HudActions::Click();
    Invoke("EnableHudIcons", 1.0f);
    Show(HudActions::ModeCanvas(*this), true);
    Show(hud.settingPanel, false);
    if (!soldierAnimResetDelegate.empty()) soldierAnimResetDelegate.Raise();
    // A stored 1 shows both toggles on; any other value, or no SaveManager, shows them off.
    const bool automatic = Settings() && Settings()->autoShoot == 1;
    SetAutoShootToggle(autoShoot_CoverStrike, automatic);
    SetAutoShootToggle(autoShoot_Assault, automatic);
    HudActions::SmallTopBanner();
}

// The audio manager applies the volume at once and the record keeps it; each half works when the
// other's manager is missing.
void GameManager::_SoundFxSlider(float value) {
    if (AudioManager* sound = AudioManager::instance.get()) sound->ChangeSoundFxVolume(value);
    if (SaveState* saved = Settings()) saved->soundFxVolume = value;
    SaveSettings();
}

void GameManager::_BackgroundMusicSlider(float value) {
    if (AudioManager* sound = AudioManager::instance.get()) sound->ChangeBackgroundVolume(value);
    if (SaveState* saved = Settings()) saved->backgroundVolume = value;
    SaveSettings();
}

void GameManager::_ControlSensitivitySlider(float value) {
    if (SaveState* saved = Settings()) saved->controlSensitivity = value;
    SetLook(fpsCamera, value);
    SetLook(fpsCameraCS, value);
    SaveSettings();
}

void GameManager::_SprintSpeedSlider(float value) {
    if (SaveState* saved = Settings()) saved->sprintSpeed = value;
    // The running walker takes the speed too, so the change is felt without a reload.
    if (fpsPlayer && fpsPlayer->FPSWalkerComponent) fpsPlayer->FPSWalkerComponent->sprintSpeed = value;
    SaveSettings();
}

void GameManager::_AutoShoot(bool value) {
    HudActions::Click();
    if (SaveState* saved = Settings()) saved->autoShoot = value ? 1 : 0;
    SaveSettings();
    ToggleFireButtons();
}

void GameManager::_BloodEffectToggle(bool value) {
    HudActions::Click();
    // Kept in PlayerPrefs rather than the settings record, so SaveSettings has no part here.
    PlayerPrefs::SetInt(MenuKeys::BloodEffect, value ? 1 : 0);
}

void GameManager::ControlsButton() {
    Show(gamePlayPanel, false);
    Show(hud.settingPanel, false);
    Show(hud.controlsPanel, true);
    // Calling an empty std::function throws, so an unset hook is skipped.
    if (HudHooks::applySavedLayout) HudHooks::applySavedLayout();
    SetViewModelCamera(*this, false);
    HudActions::HideBanners();
}

// Goes back to the settings panel, not to the fight: nothing here restarts time, which is left to
// _CloseSettingButton.
void GameManager::ControlsReturn() {
    Show(gamePlayPanel, true);
    Show(hud.settingPanel, true);
    Show(hud.controlsPanel, false);
    SetViewModelCamera(*this, true);
    HudActions::LargeBottomBanner(false);
}

void GameManager::LanugagesPanel() {
    Show(hud.languagesPanel, true);
}

void GameManager::LanguagesBack() {
    Show(hud.languagesPanel, false);
}

// Both groups are recoloured on each press, so changing from dislike to like also fades the other
// side. Liked ends at 1 here and at 0 in DisLikedButton.
void GameManager::LikedButton() {
    HudActions::Click();
    Colour(hud.likeImages, kChosen);
    Colour(hud.dislikeImages, kDislikeFaded);
    Liked = 1;
}

void GameManager::DisLikedButton() {
    HudActions::Click();
    Colour(hud.likeImages, kLikeFaded);
    Colour(hud.dislikeImages, kChosen);
    Liked = 0;
}
