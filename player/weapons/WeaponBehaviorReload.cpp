// Reloading: the request, the automatic reload of an empty clip, whole-clip and shell-by-shell steps,
// and the rules that cancel a reload.
#include <cmath>

#include "menu/LevelSelectionNew.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Random.h"
#include "platform/time/Time.h"
#include "player/FPSPlayer.h"
#include "player/motor/FPSRigidBodyWalker.h"
#include "player/weapons/Ironsights.h"
#include "player/weapons/PlayerWeapons.h"
#include "player/weapons/WeaponBehavior.h"

namespace {
// No reload in the first seconds of a level (its set-up fills the clips).
constexpr float kLevelSettleTime = 2.0f;
// A sprint with a walk input beyond this refuses a reload.
constexpr float kSprintInput = 0.75f;
// Lies before any real time stamp, since Time::time starts at zero.
constexpr float kNoTime = -16.0f;

void SetReloading(const FPSPlayer& player, bool value) {
    if (player.IronsightsComponent) player.IronsightsComponent->reloading = value;
}

bool Moving(const FPSRigidBodyWalker* walker) {
    return walker && (walker->inputX != 0.0f || walker->inputY != 0.0f);
}

const char* CameraReloadTrigger(bool pistol, int weaponNumber) {
    if (pistol) return "CamReloadPistol";
    return weaponNumber >= 5 && weaponNumber <= 7 ? "CamReloadAK47" : "CamReloadMP5";
}
}  // namespace

// The routine is started under the name that StopCoroutine("Reload") uses elsewhere; the two must
// match. An inactive object can't run a coroutine, so the request is dropped.
void WeaponBehavior::StartReload() {
    if (gameObject().activeInHierarchy()) StartCoroutine("Reload", Reload());
}

// The reload button's path. True means a reload was requested; Reload can still turn it down
// through ReloadRefused.
bool WeaponBehavior::CheckForReload() {
    RefreshRig();
    if (!fpsPlayer || Reloading() || ammo <= 0 || !doReload || bulletsLeft >= bulletsPerClip) return false;
    if (Time::time - shootStartTime <= fireRate || rig.fireHold) return false;
    // Marks a reload the player asked for, which CancelReload won't complete early.
    sprintReloadState = true;
    StartReload();
    return true;
}

// Asked at the start of every Reload, so a shell-by-shell reload is tested again before each
// shell.
bool WeaponBehavior::ReloadRefused() const {
    const FPSRigidBodyWalker* walker = fpsPlayer ? fpsPlayer->FPSWalkerComponent.get() : nullptr;
    if (meleeActive || (walker && walker->hideWeapon) || ammo < 1) return true;
    if (Time::timeSinceLevelLoad <= kLevelSettleTime) return true;
    const bool fastSprint =
        rig.sprintActive && walker &&
        (std::fabs(walker->inputX) > kSprintInput || std::fabs(walker->inputY) > kSprintInput);
    return fastSprint && !walker->cancelSprint && !rig.sprintReload;
}

// A whole clip waits reloadTime and fills in one go. Shell by shell, each run loads one step and
// LoadShell starts the next run.
Routine WeaponBehavior::Reload() {
    if (!fpsPlayer) co_return;
    const bool cover = LevelSelectionNew::modeSelection == LevelSelectionNew::COVERSTRIKE && coverReloadState;
    if (cover) coverReloadState(true);
    if (ReloadRefused()) {
        // A refused reload gives the cover player his panel back rather than leaving him marked reloading.
        if (cover) coverReloadState(false);
        co_return;
    }
    if (WholeClip()) {
        if (otherfx && reloadSnd) {
            otherfx->SetClip(reloadSnd);
            otherfx->SetVolume(1.0f);
            otherfx->Play();
        }
        if (cameraAnimator) cameraAnimator->speed = 1.0f;
        Trigger(cameraAnimator, CameraReloadTrigger(PistolSprintAnim, weaponNumber));
        Trigger(weaponAnimator, "Reload");
    }
    SetReloading(*fpsPlayer, true);
    reloadStartTime = Time::time;
    burstState = false;
    burstShotsFired = 0;
    // The first shell goes in at once; every other step takes the reload time.
    if (WholeClip() || bulletsReloaded != 0) {
        co_await WaitForSeconds(reloadTime);
        if (cover) coverReloadState(false);
    }
    // Measured after the wait, so it reflects the clip as it stands when the rounds go in.
    bulletsNeeded = bulletsPerClip - bulletsLeft;
    if (WholeClip()) {
        SetReloading(*fpsPlayer, false);
        FillClip();
        UpdateLevelBullets();
        co_return;
    }
    LoadShell();
}

// Needs bulletsNeeded set by the caller. With 7 of 30 in the clip it is 23: a reserve of 10 leaves
// 17 and 0, a reserve of 40 leaves 30 and 17.
void WeaponBehavior::FillClip() {
    if (ammo < bulletsNeeded) {
        bulletsLeft += ammo;
        ammo = 0;
    } else {
        ammo -= bulletsNeeded;
        bulletsLeft = bulletsPerClip;
    }
}

void WeaponBehavior::LoadShell() {
    const int step = bulletsToReload;
    const int take = bulletsNeeded < step ? bulletsNeeded : step;
    if (ammo < take) {
        bulletsLeft += ammo;
        ammo = 0;
    } else {
        bulletsLeft += take;
        ammo -= take;
        // A count above zero makes the next Reload wait reloadTime instead of loading at once. The
        // full step is added even when fewer rounds were needed, so this isn't an exact round
        // count.
        bulletsReloaded += step;
    }
    UpdateLevelBullets();
    // The run after the clip is full ends here, loading nothing and resetting the count for the
    // next reload.
    if (bulletsNeeded <= 0) {
        SetReloading(*fpsPlayer, false);
        bulletsReloaded = 0;
        return;
    }
    StartReload();
    Trigger(weaponAnimator, "Reload");
    Trigger(cameraAnimator, "CamReloadSingle");
    // bulletsNeeded still holds the need from before this step. With a step of 1, a need of 2
    // means another shell follows and a need of 1 means this was the last.
    const bool moreSteps = step < bulletsNeeded && ammo > 0;
    if (otherfx) otherfx->SetClip(moreSteps ? reloadSnd : reloadLastSnd);
    if (moreSteps) {
        if (!rig.prone) Trigger(PlayerModelAnim, "ReloadSingle");
    } else {
        Trigger(weaponAnimator, "Neutral");
        if (!rig.prone) Trigger(PlayerModelAnim, "ReloadLast");
        if (tpUseShotgunAnims) Trigger(tpShotgunAnim, "Pump");
        reloadLastStartTime = Time::time;
        SetReloading(*fpsPlayer, false);
    }
    if (otherfx && otherfx->clip()) {
        otherfx->SetVolume(1.0f);
        otherfx->SetPitch(Random::Range(0.95f * Time::timeScale, Time::timeScale));
        otherfx->Play();
    }
    reloadEndTime = Time::time;
}

// Rounds a shell-by-shell weapon has already loaded stay in the clip; only its count and time
// stamps are reset. The routine is stopped first, so it can't add rounds later.
void WeaponBehavior::CancelReload() {
    const float now = Time::time;
    SetReloading(*fpsPlayer, false);
    StopCoroutine("Reload");
    if (!WholeClip()) {
        bulletsReloaded = 0;
        reloadStartTime = reloadEndTime = reloadLastStartTime = kNoTime;
    }
    if (cameraAnimator) cameraAnimator->speed = 1.0f;
    Trigger(cameraAnimator, "CamIdle");
    // Open only to an automatic reload, which clears sprintReloadState: with a reloadTime of 2, a
    // cancel after more than 1 second still fills the clip.
    if (WholeClip() && now > reloadStartTime + 0.5f * reloadTime && !sprintReloadState) {
        // More than half done: the reload counts.
        bulletsNeeded = bulletsPerClip - bulletsLeft;
        FillClip();
        sprintReloadState = true;
        UpdateLevelBullets();
        return;
    }
    if (otherfx) otherfx->SetClip(nullptr);
    if (WholeClip()) Trigger(weaponAnimator, "Reload");
}

void WeaponBehavior::UpdateReloadCancel() {
    const FPSRigidBodyWalker* walker = fpsPlayer->FPSWalkerComponent.get();
    const bool sprintCancel = rig.sprintActive && Moving(walker) && !rig.sprintReload && !rig.fireHold &&
                              !(walker && walker->cancelSprint);
    // Firing interrupts only shell-by-shell loading, once two steps are in and reloadTime has
    // passed since the last one.
    const bool fireCancel = rig.fireHold && !WholeClip() && bulletsReloaded >= 2 * bulletsToReload &&
                            Time::time > reloadEndTime + reloadTime;
    const bool hidden = walker && walker->hideWeapon;
    if (Reloading() && (sprintCancel || fireCancel || hidden)) CancelReload();
}

// Needs an empty clip, some reserve and a weapon that is ready, neither switching nor hidden.
// fpsPlayer must be set, as it is used unchecked.
void WeaponBehavior::UpdateAutomaticReload() {
    const float now = Time::time;
    const FPSRigidBodyWalker* walker = fpsPlayer->FPSWalkerComponent.get();
    const bool switching = fpsPlayer->PlayerWeaponsComponent && fpsPlayer->PlayerWeaponsComponent->switching;
    if (bulletsLeft >= 1 || now - shootStartTime <= fireRate || !(canShoot || rig.sprintReload) || ammo <= 0)
        return;
    if (Reloading() || switching || (walker && walker->hideWeapon) || now <= startTime + readyTimeAmt) return;
    // The same sprint would make UpdateReloadCancel stop the reload again, so it isn't started.
    if (rig.sprintActive && Moving(walker) && !rig.sprintReload && !rig.fireHold) return;
    // An automatic reload may be completed early by a sprint cancel.
    sprintReloadState = false;
    StartReload();
}
