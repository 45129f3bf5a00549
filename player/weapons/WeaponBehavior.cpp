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
// The HUD counter is refreshed this long after a draw.
constexpr float kBulletsDelay = 0.75f;
// A draw in the level's first seconds is the level's own start, without a ready time.
constexpr float kLevelSettleTime = 2.0f;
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
    // Put away, the weapon keeps no head-shot factor of its last aim: the next draw saves its base damage.
    DropHeadDamage();
}

void WeaponBehavior::DropHeadDamage() {
    if (!headDamageRaised) return;
    damage = baseDamage;
    headDamageRaised = false;
}

void WeaponBehavior::InitializeWeapon() {
    if (!fpsPlayer) FindRig();
    if (firefx) {
        firefx->SetClip(fireSnd);
        firefx->spatialBlend = 0.0f;
        firefx->panStereo = 0.0f;
    }
    firingPauseMinimumTime = fireRate;
    CancelWeaponPull(false);
    ApplyLight();
    const bool drawable = !unarmed && (ammo > 0 || bulletsLeft > 0 || meleeSwingDelay != 0.0f);
    if (drawable) DrawReady();
    // Saved at every draw (an empty weapon too), from the weapon's own damage without a head factor: the aim
    // ray falls back to it.
    DropHeadDamage();
    baseDamage = damage;
    drawnFrame = Time::frameCount;
    if (!gameObject().activeInHierarchy()) return;
    CancelInvoke("DelayedBullets");
    Invoke("DelayedBullets", kBulletsDelay);
}

void WeaponBehavior::DrawReady() {
    PlayerWeapons* weapons = fpsPlayer ? fpsPlayer->PlayerWeaponsComponent.get() : nullptr;
    // The level's first weapon is in hand from the start; only a later draw takes the ready time.
    if (Time::timeSinceLevelLoad <= kLevelSettleTime || !weapons || !weapons->switching) return;
    if (Reloading()) {
        StopCoroutine("Reload");
        fpsPlayer->IronsightsComponent->reloading = false;
    }
    startTime = Time::time;
    gunAngles = gunAnglesTarget;
    readyTimeAmt = ThirdPerson() ? readyTime * 0.2f : readyTime;
    if (isOffhandThrow) {
        readyTimeAmt *= offhandThrowReadyMod;
        isOffhandThrow = false;
        return;
    }
    // Enabling the weapon draws it, and so may the inventory in the same frame: one ready sound.
    if (otherfx && readySnd && drawnFrame != Time::frameCount) otherfx->PlayOneShot(readySnd, 1.0f);
    if (!weapons->offhandThrowActive) Trigger(weaponAnimator, "Ready");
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
    if (weaponMesh) {
        initialWeaponMeshScale = weaponMesh->transform().localScale();
        weaponMeshInitalPos = weaponMesh->transform().localPosition();
    }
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
    recoveryTimeAmt = SprintRecoveryTime(PistolSprintAnim);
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
