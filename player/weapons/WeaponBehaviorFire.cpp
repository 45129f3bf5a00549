// The fire request: its gates in order, the audio-clock cadence and the sound of the shot.
#include "campaign/GameManager.h"
#include "menu/LevelSelectionNew.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/math/Random.h"
#include "platform/time/Time.h"
#include "player/FPSPlayer.h"
#include "player/weapons/Ironsights.h"
#include "player/weapons/PlayerWeapons.h"
#include "player/weapons/WeaponBehavior.h"

namespace {
// Guns slower than this keep their cadence on game time; the audio clock is for fast automatic fire.
constexpr float kAudioClockFireRate = 0.3f;
// A shot may follow the last one after this share of the fire rate (the schedule evens it out).
constexpr double kRateTolerance = 0.8;
}  // namespace

void WeaponBehavior::Fire() {
    RefreshRig();
    if (!FireGatesOpen()) return;
    const bool fromAudioClock = lastClockWasAudio;
    firePitch = Random::Range(0.96f, 1.0f);
    PlayShotSound(fromAudioClock);
    lastFireTime = nextFireTime;
    nextFireTime += fireRate;
    if (!WholeClip()) {
        // A shot abandons a shell-by-shell reload.
        bulletsReloaded = 0;
        reloadStartTime = reloadEndTime = reloadLastStartTime = -16.0f;
    }
    RaiseSniperReactions();
    BeginShot();
    StopCoroutine("Reload");
    if (fpsPlayer->IronsightsComponent) fpsPlayer->IronsightsComponent->reloading = false;
    if (otherfx) otherfx->SetClip(nullptr);
    StartShotEffects();
    if (!rig.holdingObject) {
        shootStartTime = Time::time;
        shooting = true;
        doReleaseFire = false;
    }
}

bool WeaponBehavior::FireGatesOpen() {
    if (!fpsPlayer || fpsPlayer->isReSpawning) return false;
    const float now = Time::time;
    if (!meleeActive) {
        if (doReload ? bulletsLeft <= 0 : ammo <= 0) return false;
        if (semiAuto && semiState) return false;
        if (Reloading()) {
            if (WholeClip()) return false;
            // A shell weapon may fire into its reload once two steps are loaded and the last has settled.
            if (bulletsLeft < 2 * bulletsToReload || now <= reloadEndTime + reloadTime) return false;
        }
    }
    const bool switching = fpsPlayer->PlayerWeaponsComponent && fpsPlayer->PlayerWeaponsComponent->switching;
    if ((!canShoot || switching) && !doReleaseFire && !meleeActive) return false;
    if (now <= recoveryTime + recoveryTimeAmt && !ThirdPerson() && !doReleaseFire && !meleeActive)
        return false;
    if (now <= startTime + readyTimeAmt) return false;
    return ClockAllows();
}

bool WeaponBehavior::ClockAllows() {
    const double audioClock = AudioSettings::dspTime();
    const bool onAudioClock = audioClock != oldTime && fireRate < kAudioClockFireRate;
    if (onAudioClock) {
        time = audioClock;
        audioDisabled = false;
    } else {
        time = Time::timeAsDouble;
        audioDisabled = true;
    }
    // The two clocks share no origin: whichever way the schedule switches, it starts again.
    if (clockChosen && onAudioClock != lastClockWasAudio) lastFireTime = nextFireTime = 0.0;
    clockChosen = true;
    lastClockWasAudio = onAudioClock;

    if (time < lastFireTime + fireRate * kRateTolerance) return false;
    if (time > lastFireTime + firingPauseMinimumTime) nextFireTime = time;
    if (Time::timeScale < 1.0f && Time::time < shootStartTime + fireRate) return false;
    return time > nextFireTime - schedulingTime;
}

void WeaponBehavior::PlayShotSound(bool fromAudioClock) {
    if (meleeActive) {
        if (firefx && meleeSnd) firefx->PlayOneShot(meleeSnd, fireVol);
        silentShots = true;
        return;
    }
    // Only a time read from the audio clock may be scheduled on it; bullet time plays at once too.
    if (Time::timeScale != 1.0f || !fromAudioClock) {
        if (firefx && fireSnd) firefx->PlayOneShot(fireSnd, fireVol);
    } else {
        PlayerAltAutoFireSources(nextFireTime);
    }
    silentShots = initialSilentShots;
}

void WeaponBehavior::PlayerAltAutoFireSources(double playTime) {
    if (!autoFireAsource1 || !autoFireAsource2) return;
    autoFireAsource1->SetClip(fireSnd);
    autoFireAsource2->SetClip(fireSnd);
    AudioSource& next = curAutofireAsource ? *autoFireAsource1 : *autoFireAsource2;
    next.SetVolume(fireVol);
    next.PlayScheduled(playTime);
    curAutofireAsource = !curAutofireAsource;
}

void WeaponBehavior::RaiseSniperReactions() {
    if (LevelSelectionNew::modeSelection != LevelSelectionNew::SNIPER) return;
    const auto& first = GameManager::firstBulletDelegate;
    const auto& second = GameManager::secondBulletDelegate;
    const int shot = ++currentBulletNumber;
    // The first shot raises the first reaction once, whether or not a second reaction is registered.
    if (shot == 1) {
        first.Raise();
        return;
    }
    if (shot == 2) {
        if (!second.empty())
            second.Raise();
        else
            first.Raise();
    } else if (second.empty()) {
        first.Raise();
    }
}

void WeaponBehavior::StartShotEffects() {
    if (!showEffects || meleeSwingDelay != 0.0f || meleeActive) return;
    ++bulletsJustFired;
    if (!gameObject().activeInHierarchy()) return;
    if (muzzleFlash) muzzleFlash();
    if (spawnShell && spawnShellEffect && LevelSelectionNew::modeSelection != LevelSelectionNew::COVERSTRIKE)
        spawnShellEffect();
}
