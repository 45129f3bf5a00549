// The level's start, before its first frame: counters, spawn point, saved settings, start event, pace.
#include <array>
#include <exception>

#include "ads/AdsManager.h"
#include "campaign/GameManager.h"
#include "campaign/levels/CampaignMode.h"
#include "campaign/levels/LevelRecordRules.h"
#include "campaign/levels/NativeAdLevels.h"
#include "foundation/AudioManager.h"
#include "foundation/FPSCounter.h"
#include "foundation/GameManagerStatic.h"
#include "foundation/SaveManager.h"
#include "foundation/services/AnalyticsManager.h"
#include "foundation/services/RemoteConfigManager.h"
#include "menu/LevelSelectionNew.h"
#include "menu/MenuKeys.h"
#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/device/QualitySettings.h"
#include "platform/device/Screen.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/services/VendorServices.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "player/FPSPlayer.h"
#include "player/camera/SmoothMouseLook.h"
#include "player/motor/FPSRigidBodyWalker.h"
#include "player/weapons/WeaponBehavior.h"

namespace {
constexpr float kFarClip = 250.0f;
constexpr int kFrameRate = 30;

// Phones with more memory draw more and refresh faster.
void ApplyQualityByMemory() {
    // The limits are strict: 3500 itself still gets quality level 1 and a rate of 60, and 2000
    // gets level 0.
    const int memory = Device::systemMemorySize;
    QualitySettings::SetQualityLevel(memory > 3500 ? 2 : memory > 2000 ? 1 : 0);
    Screen::SetResolution(Screen::width, Screen::height, true, memory > 3500 ? 144 : 60);
}
}  // namespace

// Needs SetUpLevel to have run, because the kept layout and the level numbers used below come from
// there. As all steps share one try block, a failure also means that the later delayed calls, such
// as the banner and the suspense music, are never scheduled.
void GameManager::StartLevel() {
    try {
        if (AdsManager* ads = AdsManager::Instance()) ads->LoadInterstitial();
        RenderSettings::fogMode = FogMode::ExponentialSquared;
        RenderSettings::fogDensity = 0.0025f;
        // A static counter that outlives a reload of the scene; without this reset the shots of
        // the last run would count in the accuracy that SetObjectivesUI works out.
        WeaponBehavior::bulletCount = 0;
        successfulObjectivesCount = 0;
        headShot = 0;
        CanShowNativeOnThisLevel();
        PlacePlayerAtSpawn();
        const int mode = LevelSelectionNew::modeSelection;
        if (mode == LevelSelectionNew::SNIPER && fpsCamera) {
            // A Sniper player looks over his firing spot, not around it.
            const Vector3 euler = fpsCamera->transform().eulerAngles();
            fpsCamera->minimumX = euler.x - 50.0f;
            fpsCamera->maximumX = euler.x + 50.0f;
            fpsCamera->minimumY = euler.y - 85.0f;
            fpsCamera->maximumY = euler.y + 85.0f;
        }
        // Set without notifying, so showing the stored choice doesn't run the toggle's change
        // handlers.
        if (bloodEffect) bloodEffect->SetIsOnWithoutNotify(PlayerPrefs::GetInt(MenuKeys::BloodEffect) == 1);
        ApplySavedSettings();
        if (fpsPlayer) UpdateText();
        SendLevelStartEvent();
        if (AudioManager* sound = AudioManager::instance.get(); sound && sound->backAudioSource && getReady)
            sound->backAudioSource->PlayOneShot(getReady);
        ApplyQualityByMemory();
        if (LevelRecordRules::HasHelicopter(levelIndex) && _heliObject) _heliObject->SetActive(true);
        // The delayed methods are named by strings, which the compiler doesn't check: renaming
        // EnablingFPS, ShowBanner or StartSuspenseSound means changing the string too.
        Invoke("EnablingFPS", 5.0f);
        Application::targetFrameRate = kFrameRate;
        if (mainCamera) {
            mainCamera->SetEnabled(true);
            mainCamera->farClipPlane = kFarClip;
        }
        if (mode == LevelSelectionNew::SNIPER && weaponsCamera)
            if (auto* camera = weaponsCamera->GetComponent<Camera>()) camera->SetEnabled(false);
        GameManagerStatic::Instance().isBackFromOfflineMode = true;
        Invoke("ShowBanner", 0.5f);
        Invoke("StartSuspenseSound", 3.0f);
    } catch (const std::exception&) {
        // As with the set-up: a missing piece ends the start where it failed.
    }
}

// The player stands on the layout's spawn point, looking the way it faces.
void GameManager::PlacePlayerAtSpawn() {
    GameObject* spawn = GameObject::FindWithTag("PlayerSpawnPoint");
    // Without a spawn point the player stays where the scene put him.
    if (!spawn || !fpsPlayer) return;
    // The spawn point marks the floor: the body stands on it instead of half inside it, from where the
    // physics may push it down through the ground rather than up.
    Vector3 position = spawn->transform().position();
    // With a capsule 1.8 high and a spawn point at height 2.0, the body is placed at 2.9. Without
    // a capsule the spawn height is used as it is.
    if (const auto* capsule = fpsPlayer->GetComponent<CapsuleCollider>())
        position.y += capsule->height() * 0.5f;
    fpsPlayer->transform().SetPosition(position);
    // Stops motion gathered before the move, such as falling, which would otherwise go on from the
    // new spot.
    if (auto* body = fpsPlayer->GetComponent<Rigidbody>()) body->SetVelocity(Vector3::zero);
    if (fpsCamera) {
        const Vector3 euler = spawn->transform().eulerAngles();
        // The axes cross over: rotationX is the sideways look and takes the turn about y, while
        // rotationY takes the tilt about x.
        fpsCamera->rotationX = euler.y;
        fpsCamera->rotationY = euler.x;
    }
}

void GameManager::SendLevelStartEvent() const {
    if (!AnalyticsManager::IsInitialized()) return;
    const int mode = LevelSelectionNew::modeSelection;
    const char* name = mode == LevelSelectionNew::ASSAULT       ? "LevelStartAssaultMode"
                       : mode == LevelSelectionNew::SNIPER      ? "LevelStartSniperMode"
                       : mode == LevelSelectionNew::COVERSTRIKE ? "LevelStartCSMode"
                                                                : nullptr;
    if (!name) return;
    // Assault reports the level the player sees, not the layout: level 45 on layout 7 sends 45.
    // The other two modes share sniperLevelIndex.
    const int level = mode == LevelSelectionNew::ASSAULT ? levelIndexAnalytics : sniperLevelIndex;
    VendorServices::Analytics().LogEvent(name, "level_index", static_cast<std::int64_t>(level));
}

void GameManager::CanShowNativeOnThisLevel() {
    // Cleared first, so each early return below leaves native ads off for this level.
    CanShowNative = false;
    const int mode = LevelSelectionNew::modeSelection;
    if (!CampaignMode::IsCampaign(mode)) return;
    RemoteConfigManager* remote = RemoteConfigManager::Instance();
    if (!remote || !remote->HasRemoteConfigValue(RemoteConfig_Key_Enum::FSN_LevelComplete)) return;
    const std::string text = remote->GetRemoteConfig(RemoteConfig_Key_Enum::FSN_LevelComplete);
    std::string problem;
    const auto record = NativeLevels::Parse(text, problem);
    // An empty value only means no native levels; a broken one is a mistake in the remote values.
    if (!problem.empty()) text.empty() ? Debug::LogWarning(problem) : Debug::LogError(problem);
    // Starts as false, so a lookup that leaves it untouched counts as switched off.
    bool switchOn = false;
    remote->GetRemoteConfig(RemoteConfig_Key_Enum::isNativeOverlayFullScreenLoad, RemoteConfig_Type::Boolean,
                            switchOn);
    CanShowNative = NativeLevels::Decide(record, switchOn, mode,
                                         PlayerPrefs::GetInt(CampaignMode::CurrentLevelKey(mode)));
}

void GameManager::ShowBanner() {
    if (AdsManager* ads = AdsManager::Instance())
        ads->ShowBanner(AdsManager::BannerType::SmallBannerType, AdsManager::BannerPosition::TopCenter);
}

// The saved settings: music and effects volumes, the settings panel's controls, look and sprint.
void GameManager::ApplySavedSettings() {
    // Without a save manager the sliders, volumes and cameras keep the values they already have.
    if (!SaveManager::Instance) return;
    const SaveState& saved = SaveManager::Instance->state;
    if (AudioManager* sound = AudioManager::instance.get()) {
        sound->ChangeBackgroundVolume(saved.backgroundVolume);
        sound->ChangeSoundFxVolume(saved.soundFxVolume);
    }
    // The volumes were applied above, so the sliders only need to show them, hence no
    // notification.
    if (soundFxSlider) soundFxSlider->SetValueWithoutNotify(saved.soundFxVolume);
    if (backgroundMusicSlider) backgroundMusicSlider->SetValueWithoutNotify(saved.backgroundVolume);
    if (sprintSpeedSlider) sprintSpeedSlider->SetValueWithoutNotify(saved.sprintSpeed);
    if (controlSenstivitySlider) controlSenstivitySlider->SetValueWithoutNotify(saved.controlSensitivity);
    // Both rigs' cameras get the value, whichever is in use. Sprint speed goes to fpsPlayer alone,
    // since SetUpMode has already pointed it at the cover player when that mode is chosen.
    if (fpsCamera) fpsCamera->sensitivity = saved.controlSensitivity;
    if (fpsCameraCS) fpsCameraCS->sensitivity = saved.controlSensitivity;
    if (fpsPlayer && fpsPlayer->FPSWalkerComponent)
        fpsPlayer->FPSWalkerComponent->sprintSpeed = saved.sprintSpeed;
}

// The music source takes the clip and plays it, unless it already holds it.
void GameManager::PlayMusic(const AudioClipRef& clip) {
    // The clip comparison keeps the track from starting over when it is asked for again. It looks
    // only at the clip, not at whether the source is playing.
    AudioManager* sound = AudioManager::instance.get();
    if (!sound || !sound->backgroundMusicSouce || !clip || sound->backgroundMusicSouce->clip() == clip)
        return;
    sound->backgroundMusicSouce->SetClip(clip);
    sound->backgroundMusicSouce->Play();
}

// Unlike PlayMusic, this calls Play even when the source already holds the clip; only the SetClip
// is spared. The ambience at the end doesn't depend on the suspense clip and starts without it
// too.
void GameManager::StartSuspenseSound() {
    AudioManager* sound = AudioManager::instance.get();
    if (!sound) return;
    if (sound->backgroundMusicSouce && startSuspenseSound) {
        if (sound->backgroundMusicSouce->clip() != startSuspenseSound)
            sound->backgroundMusicSouce->SetClip(startSuspenseSound);
        sound->backgroundMusicSouce->Play();
    }
    sound->PlayEnvironmentAmbienceBGM();
}

void GameManager::EnablingFPS() {
    // A manager object without an FPSCounter simply goes without; StartLevel delays this call by
    // five seconds.
    if (auto* counter = GetComponent<FPSCounter>()) counter->SetEnabled(true);
}
