#include "player/weapons/WeaponBehavior.h"

#include <algorithm>
#include <vector>

#include "botmatch/MultiPlayerManager.h"
#include "campaign/GameManager.h"
#include "foundation/AutoQualityChooser.h"
#include "menu/LevelSelectionNew.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/StaticReset.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "player/FPSPlayer.h"
#include "player/camera/CameraControl.h"
#include "player/camera/SmoothMouseLook.h"
#include "player/motor/FPSRigidBodyWalker.h"
#include "player/weapons/Ironsights.h"
#include "player/weapons/PlayerWeapons.h"

Ref<WeaponBehavior> WeaponBehavior::instance;
bool WeaponBehavior::isAutoFire = false;
int WeaponBehavior::bulletCount = 0;

namespace {
[[maybe_unused]] const bool kRegistered = (StaticReset::Register("WeaponBehavior",
                                                                 [] {
                                                                     WeaponBehavior::instance = nullptr;
                                                                     WeaponBehavior::isAutoFire = false;
                                                                     WeaponBehavior::bulletCount = 0;
                                                                 }),
                                           true);
// The weapon holder's sources: fire, other sounds, the second fire source.
constexpr std::size_t kHolderSources = 3;
// While the fire button is up the audio clock is sampled this often, to notice a clock standing still.
constexpr float kClockSampleInterval = 2.0f;
// `shooting` stays on this long after a shot.
constexpr float kShootingHold = 0.2f;
}  // namespace

const MessageTable& WeaponBehavior::Messages() const {
    static const MessageTable table(Behaviour::Messages(),
                                    {MessageEntry::Of("DelayedBullets", &WeaponBehavior::DelayedBullets)});
    return table;
}

void WeaponBehavior::OnEnable() {
    instance = this;
    InitializeWeapon();
}

void WeaponBehavior::OnDisable() {
    // When disabled, cancel the HUD refresh of the draw and every routine of the weapon: the engine keeps a
    // disabled component's routines, and a reload or swing must not finish on a holstered weapon.
    CancelInvoke("DelayedBullets");
    StopCoroutine("Reload");
    StopCoroutine("FireOneShot");
}

void WeaponBehavior::InitializeWeapon() {
    startTime = Time::time;
    readyTimeAmt = ThirdPerson() ? readyTime * 0.2f : readyTime;
    baseDamage = damage;
    firingPauseMinimumTime = fireRate;
    if (gameObject().activeInHierarchy()) Invoke("DelayedBullets", 0.75f);
}

void WeaponBehavior::FindRig() {
    if (!fpsPlayer) fpsPlayer = FindObjectOfType<FPSPlayer>();
    if (!fpsPlayer) return;
    playerTransform = &fpsPlayer->transform();
    capsule = fpsPlayer->GetComponent<CapsuleCollider>();
    if (fpsPlayer->mainCamTransform) mainCamTransform = fpsPlayer->mainCamTransform;
    if (!mainCamTransform)
        if (Camera* camera = Camera::main()) mainCamTransform = &camera->transform();
    if (mainCamTransform) cameraAnimator = mainCamTransform->GetComponent<Animator>();
}

void WeaponBehavior::Start() {
    showEffects = AutoQualityChooser::finalResult > 0;
    FindRig();
    weaponAnimator = GetComponentInChildren<Animator>();
    if (!AmmoText1)
        if (GameObject* label = GameObject::Find("AmmoText")) AmmoText1 = label->GetComponent<Text>();
    if (!AmmoText2)
        if (GameObject* label = GameObject::Find("AmmoTextShadow")) AmmoText2 = label->GetComponent<Text>();
    if (auto* holder = GetComponentInParent<PlayerWeapons>()) {
        std::vector<AudioSource*> sources;
        holder->gameObject().GetComponents(sources);
        while (sources.size() < kHolderSources) {
            auto& added = holder->gameObject().AddComponent<AudioSource>();
            added.playOnAwake = false;
            sources.push_back(&added);
        }
        firefx = autoFireAsource1 = sources[0];
        otherfx = sources[1];
        autoFireAsource2 = sources[2];
        firefx->SetClip(fireSnd);
    }
    if (!unarmed) {
        if (meleeSwingDelay != 0.0f)
            bulletsLeft = bulletsPerClip;
        else
            bulletsLeft = std::clamp(bulletsLeft, 0, bulletsPerClip);
    }
    muzzleFlashReduction = projectileCount >= 2 ? 2.0f : (semiAuto ? 3.5f : 6.5f);
    liquidMask = bulletMask & ~(1 << 18);
    shootStartTime = -1.0f;
    shotSpreadAmt = shotSpread;
    initialSilentShots = silentShots;
    ammo = std::clamp(ammo, 0, maxAmmo);
    bulletsToReload = std::clamp(bulletsToReload, 0, bulletsPerClip);
    recoveryTimeAmt = PistolSprintAnim ? 0.2f : 0.4f;
    if (LevelSelectionNew::modeSelection == LevelSelectionNew::ASSAULT && fpsPlayer)
        player = fpsPlayer->MouseLookComponent;
    UpdateLevelBullets();
}

void WeaponBehavior::RefreshRig() {
    if (!fpsPlayer) FindRig();
    if (readRig) readRig(rig);
}

bool WeaponBehavior::ThirdPerson() const {
    return fpsPlayer && fpsPlayer->CameraControlComponent &&
           fpsPlayer->CameraControlComponent->thirdPersonActive;
}

bool WeaponBehavior::Reloading() const {
    return fpsPlayer && fpsPlayer->IronsightsComponent && fpsPlayer->IronsightsComponent->reloading;
}

void WeaponBehavior::Trigger(const Ref<Animator>& animator, const char* trigger) const {
    if (animator && animator->isInitialized()) animator->SetTrigger(trigger);
}

void WeaponBehavior::UpdateLevelBullets() const {
    if (GameManager::Instance)
        GameManager::Instance->UpdateBullets(ammo, bulletsLeft);
    else if (MultiPlayerManager::Instance)
        MultiPlayerManager::Instance->UpdateBullets(ammo, bulletsLeft);
}

void WeaponBehavior::DelayedBullets() {
    // The managers' fire-button set-up joins this call when their HUDs have it.
    UpdateLevelBullets();
}

void WeaponBehavior::Update() {
    RefreshRig();
    const float now = Time::time;
    if (shooting && now > shootStartTime + kShootingHold) shooting = false;
    if (bulletsJustFired > 0 && now > shootStartTime + fireRate + kShootingHold) bulletsJustFired = 0;
    if (!rig.fireHold && now >= oldTimeSampledAt + kClockSampleInterval) {
        oldTime = AudioSettings::dspTime();
        oldTimeSampledAt = now;
    }
    lastReload = now < reloadLastStartTime + reloadLastTime;
    const bool alive = fpsPlayer && fpsPlayer->hitPoints >= 1.0f;
    if (alive && doReload && !meleeActive) {
        UpdateReloadCancel();
        UpdateAutomaticReload();
    }
    UpdateEmptyClick();
    if (Time::timeScale > 0.0f) UpdateAmmoLabels();
}

void WeaponBehavior::UpdateEmptyClick() {
    if (!rig.fireHold) {
        cantFireState = true;
        waterFireState = false;
        return;
    }
    if (!doReload || bulletsLeft >= 1 || ammo >= 1 || meleeIfNoAmmo || !cantFireState || !canShoot) return;
    // One click per press, once the weapon's own animation has settled.
    if (weaponAnimator && weaponAnimator->isInitialized() &&
        weaponAnimator->GetCurrentAnimatorStateInfo(0).normalizedTime <= 0.65f)
        return;
    if (otherfx && noammoSnd) otherfx->PlayOneShot(noammoSnd, 1.0f);
    shooting = false;
    cantFireState = false;
}

void WeaponBehavior::UpdateAmmoLabels() {
    if (!AmmoText1 && !AmmoText2) return;
    if (bulletsLeft == shownClip && ammo == shownReserve) return;
    shownClip = bulletsLeft;
    shownReserve = ammo;
    labelText = std::to_string(bulletsLeft);
    if (doReload && meleeSwingDelay == 0.0f && !unarmed) {
        // A gun also counts its reserve in magazines.
        const int magazines = bulletsPerClip > 0 ? (ammo + bulletsPerClip - 1) / bulletsPerClip : 0;
        labelText += " / " + std::to_string(ammo) + "  [" + std::to_string(magazines) + "]";
    } else {
        labelText += " / " + std::to_string(ammo);
    }
    for (Text* label : {AmmoText1.get(), AmmoText2.get()})
        if (label) label->SetText(labelText);
}
