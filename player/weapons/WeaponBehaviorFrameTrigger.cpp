// The trigger's frame: reload button, pull-and-release throws and bows, the offhand melee, the fire
// button in each fire mode and the burst.
#include <algorithm>
#include <exception>
#include <string>

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/time/Time.h"
#include "player/FPSPlayer.h"
#include "player/weapons/Ironsights.h"
#include "player/weapons/PlayerWeapons.h"
#include "player/weapons/WeaponBehavior.h"

namespace {
// `shooting` stays on this long after a shot.
constexpr float kShootingHold = 0.2f;
// Looking further down than this stops an offhand melee (unless the weapon allows it).
constexpr float kDownwardMeleePitch = -70.0f;
// Third-person animation sets with their own pull and throw.
constexpr int kBowAnimations = 6;
constexpr int kThrownAnimations = 7;
}  // namespace

// The order matters: UpdatePullAndRelease sets the doReleaseFire that UpdateFireButton reads, a
// melee begun in UpdateOffhandMelee holds back the fire button, and a burst opened by the button
// makes its first request in UpdateBurst, all within one frame.
void WeaponBehavior::UpdateTriggerLayer() {
    const float scale = Time::timeScale;
    // Pitches follow the time scale and are set before the pause check, so a paused game brings
    // them to 0.
    if (otherfx) otherfx->SetPitch(scale);
    if (firefx) firefx->SetPitch(firePitch * scale);
    for (AudioSource* source : {autoFireAsource1.get(), autoFireAsource2.get()})
        if (source && source != firefx.get()) source->SetPitch(firePitch * scale);
    if (scale == 0.0f) return;
    const bool alive = fpsPlayer && fpsPlayer->hitPoints > 0.0f;
    if (unarmed || !alive) {
        // A player who dies with a released throw still waiting to fire would otherwise keep the
        // offhand throw marked active.
        if (!alive && doReleaseFire && fpsPlayer && fpsPlayer->PlayerWeaponsComponent)
            fpsPlayer->PlayerWeaponsComponent->offhandThrowActive = false;
        return;
    }
    if (fadeMuzzleFlash) fadeMuzzleFlash();
    if (rig.reloadPress) CheckForReload();
    UpdatePullAndRelease();
    UpdateOffhandMelee();
    UpdateFireButton();
    UpdateBurst();
    if (shooting && Time::time > shootStartTime + kShootingHold) shooting = false;
}

void WeaponBehavior::FireRequest() {
    // A failing shot costs the frame nothing more than the shot.
    try {
        Fire();
    } catch (const std::exception& error) {
        Debug::Write(LogLevel::Warning, "WeaponBehavior", std::string("a shot failed: ") + error.what());
    }
}

// Drops a pull without a shot: with both animation states false, UpdatePullAndRelease can't go on
// to set doReleaseFire. A doReleaseFire that is already set stays set.
void WeaponBehavior::CancelWeaponPull(bool neutralAnim) {
    fireOnReleaseState = pullAnimState = releaseAnimState = false;
    fireHoldTimer = fireHoldMult = 0.0f;
    if (otherfx) otherfx->Stop();
    if (neutralAnim && !unarmed) Trigger(weaponAnimator, "Neutral");
}

// Works in stages over several frames. Holding the button calls StartPull and builds up the hold;
// letting go calls Release once pullTime has passed; after a further releaseTime doReleaseFire is
// set and UpdateFireButton asks for the shot.
void WeaponBehavior::UpdatePullAndRelease() {
    PlayerWeapons* weapons = fpsPlayer->PlayerWeaponsComponent.get();
    // True only when weapons is not null, which the uses of weapons behind this flag rely on.
    const bool grenadeInHand = weapons && weapons->GrenadeWeaponBehaviorComponent.get() == this;
    const bool offhandThrow = weapons && weapons->offhandThrowActive;
    if (!fireOnRelease || ammo <= 0 || meleeActive || rig.cameraRotating ||
        (weapons && weapons->displayingGrenade) || rig.holdingObject || WeaponHidden() || hideAnimState)
        return;
    const float now = Time::time;
    // A button held on through a release lets the release's shot go first; the next pull starts after it.
    const bool releasePending = releaseAnimState && !pullAnimState;
    const bool pulling = ((rig.fireHold && !offhandThrow) || (grenadeInHand && weapons->pullGrenadeState)) &&
                         now - shootStartTime > fireRate && now > releaseTimer + releaseTime &&
                         !releasePending;
    if (pulling) {
        if (!pullAnimState) StartPull();
        // The hold is capped, so the multiplier stays within 0 to 1: 1.5 seconds of a maxHoldTime
        // of 2 gives 0.75. Without a maxHoldTime every pull counts as full.
        fireHoldTimer = std::min(fireHoldTimer + Time::deltaTime, maxHoldTime);
        fireHoldMult = maxHoldTime > 0.0f ? fireHoldTimer / maxHoldTime : 1.0f;
        // Cleared only after the pull has begun, so a short tap of the grenade button still starts
        // one.
        if (grenadeInHand && weapons->pullGrenadeState && !rig.grenadeHold) weapons->pullGrenadeState = false;
        return;
    }
    // A button let go early doesn't cut the pull short: with a pullTime of 0.5, a tap of 0.1
    // seconds releases after 0.5.
    if (pullAnimState) {
        if (now > pullTimer + pullTime && ReadyTimePassed()) Release();
        return;
    }
    if (now <= releaseTimer + releaseTime || !releaseAnimState) return;
    releaseAnimState = false;
    // A reload in progress drops the shot, though the release itself still ends.
    if (!(doReload && Reloading())) doReleaseFire = true;
    if (otherfx) otherfx->Stop();
    if (offhandThrow && grenadeInHand) weapons->grenadeThrownState = true;
}

void WeaponBehavior::StartPull() {
    Trigger(weaponAnimator, "Pull");
    if (tpWeaponAnimType == kBowAnimations) {
        Trigger(PlayerModelAnim, "BowPull");
        if (!rig.prone) Trigger(tpBowAnim, "BowPull");
    }
    // If both pull animations are switched on, the first one wins.
    if (cameraAnimator && (doCamPullAnim1 || doCamPullAnim2)) {
        cameraAnimator->speed = doCamPullAnim1 ? CamPullAnim1speed : CamPullAnim2speed;
        Trigger(cameraAnimator, doCamPullAnim1 ? "CamMeleeSwingRight" : "CamSwitch");
    }
    if (otherfx && pullSnd) otherfx->PlayOneShot(pullSnd, 1.0f);
    pullTimer = Time::time;
    pullAnimState = releaseAnimState = fireOnReleaseState = true;
    doReleaseFire = false;
}

// Plays the release and starts its timer but fires nothing. During a reload the animations are
// skipped while the states still move on, so the weapon can't stick in its pull.
void WeaponBehavior::Release() {
    pullAnimState = false;
    releaseTimer = Time::time;
    if (!(doReload && Reloading())) {
        Trigger(weaponAnimator, "Fire");
        if (tpWeaponAnimType == kThrownAnimations) Trigger(PlayerModelAnim, "Throw");
        if (tpWeaponAnimType == kBowAnimations) Trigger(tpBowAnim, "Release");
        if (cameraAnimator && (doCamReleaseAnim1 || doCamReleaseAnim2)) {
            cameraAnimator->speed = doCamReleaseAnim1 ? CamReleaseAnim1speed : CamReleaseAnim2speed;
            Trigger(cameraAnimator, doCamReleaseAnim1 ? "CamMeleeSwingRight" : "CamSwitch");
        }
    }
    fireOnReleaseState = false;
}

void WeaponBehavior::UpdateOffhandMelee() {
    const float now = Time::time;
    // Ends the previous swing before the early returns below, so a swing also runs out while the
    // weapon is hidden or the camera turns.
    if (meleeActive && now - lastMeleeTime > meleeAttackTime) {
        meleeActive = false;
        if (!WholeClip()) meleeBlendState = false;
    }
    if (!offhandMeleeAttack || rig.holdingObject || WeaponHidden() || rig.cameraRotating) return;
    if (!allowDownwardMelee && rig.lookPitch <= kDownwardMeleePitch) return;
    // With nothing in the clip or in reserve, the fire button can stand in for the melee button if
    // meleeIfNoAmmo allows it.
    const bool emptyGun = meleeSwingDelay == 0.0f && bulletsLeft <= 0 && ammo <= 0;
    const bool asked = rig.meleePress || (rig.firePress && meleeIfNoAmmo && emptyGun);
    const PlayerWeapons* weapons = fpsPlayer->PlayerWeaponsComponent.get();
    if (!asked || meleeActive || now - shootStartTime <= fireRate || now - lastMeleeTime <= meleeAttackTime ||
        (weapons && weapons->offhandThrowActive) || fireHoldMult != 0.0f || !ReadyTimePassed() ||
        (rig.prone && rig.moving) || burstState)
        return;
    // Set before the request goes out; it also blocks UpdateFireButton for the rest of the swing,
    // except on a fireOnRelease weapon.
    meleeActive = true;
    lastMeleeTime = now;
    meleeBlendState = true;
    lastFireTime = nextFireTime = 0.0;
    // A stopped routine never reaches the step that clears the reloading flag, so the flag is
    // cleared by hand.
    StopCoroutine("Reload");
    if (fpsPlayer->IronsightsComponent) fpsPlayer->IronsightsComponent->reloading = false;
    if (otherfx) otherfx->SetClip(nullptr);
    FireRequest();
}

void WeaponBehavior::UpdateFireButton() {
    // Letting go re-arms the semi-automatic and burst latches. Release weapons pass through,
    // because they fire with the button up.
    if (!rig.fireHold && !fireOnRelease) {
        semiState = burstHold = false;
        return;
    }
    // A release weapon waits for doReleaseFire and is held back by waterFireState; the others are
    // held back only by a melee.
    const bool blocked = fireOnRelease ? (!doReleaseFire || waterFireState) : meleeActive;
    if (blocked) {
        semiState = burstHold = false;
        return;
    }
    if (semiAuto) {
        // The latch gives one request per press, whether or not that request led to a shot.
        if (!semiState) {
            FireRequest();
            semiState = true;
        }
    } else if (burstFire) {
        // Only opens the burst; UpdateBurst sends the requests. burstHold keeps a button held down
        // from opening a second one.
        if (!burstState && !burstHold) {
            burstState = true;
            if (burstShotsFired < burstShots) burstHold = true;
        }
    } else {
        // Asks again each frame the button is held; nothing here limits the rate of fire.
        FireRequest();
    }
}

void WeaponBehavior::UpdateBurst() {
    if (!burstState || !burstFire) return;
    if (!canShoot || Reloading() || Switching() || !ReadyTimePassed()) {
        burstState = false;
        burstShotsFired = 0;
        // The request still goes out; the fire gates normally refuse it.
        FireRequest();
        return;
    }
    if (burstShotsFired < burstShots) FireRequest();
    // Tested again after the request, so a shot that brings the count to burstShots ends the burst
    // in the same frame.
    if (burstShotsFired >= burstShots) {
        burstState = false;
        burstShotsFired = 0;
    }
}
