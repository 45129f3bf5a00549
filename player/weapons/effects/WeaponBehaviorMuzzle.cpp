// The muzzle effects of a shot: the flash and its light, muzzle smoke, barrel smoke after a burst, the
// optional flash object, and the tracer of each pellet.
#include "menu/LevelSelectionNew.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Templates.h"
#include "platform/time/Time.h"
#include "player/FPSPlayer.h"
#include "player/motor/FPSRigidBodyWalker.h"
#include "player/weapons/WeaponBehavior.h"
#include "player/weapons/WeaponEffects.h"
#include "player/weapons/WeaponPivot.h"
#include "player/weapons/effects/SurfaceRules.h"

namespace {
constexpr float kMuzzleLightIntensity = 2.0f;
constexpr float kFlashAlphaMin = 0.4f;
constexpr float kFlashAlphaMax = 0.5f;
constexpr float kFlashObjectLife = 0.3f;
// Barrel smoke begins this long after the burst's shot, and holds off while shots are this fresh.
constexpr float kBarrelSmokeDelay = 0.45f;
constexpr float kBarrelSmokeShotPause = 0.1f;

// In third-person view the weapon's muzzle may not be showing yet (the body's weapon model switching in).
bool MuzzleHidden(const WeaponBehavior& weapon) {
    return weapon.ThirdPerson() && !weapon.muzzActive;
}

bool HoldingBreath(const WeaponBehavior& weapon) {
    return weapon.fpsPlayer && weapon.fpsPlayer->FPSWalkerComponent &&
           weapon.fpsPlayer->FPSWalkerComponent->holdingBreath;
}

bool Zoomed(const WeaponBehavior& weapon) {
    return weapon.fpsPlayer && weapon.fpsPlayer->zoomed;
}

bool ZoomedWithoutDeadZone(const WeaponBehavior& weapon) {
    const WeaponPivot* pivot = weapon.fpsPlayer ? weapon.fpsPlayer->WeaponPivotComponent.get() : nullptr;
    return Zoomed(weapon) && !(pivot && pivot->deadzoneZooming);
}

Renderer* FlashInUse(const WeaponBehavior& weapon) {
    if (weapon.muzzleRendererComponent) return weapon.muzzleRendererComponent.get();
    return weapon.ThirdPerson() ? weapon.TPmuzzleRenderer.get() : weapon.FPmuzzleRenderer.get();
}

// Where smoke leaves the weapon: the body's muzzle in third person, else in front of the camera, the side
// and height offsets applied only when `sideOffsets`.
bool SmokePlace(const WeaponBehavior& weapon, const Vector3& offset, bool sideOffsets, Vector3& place) {
    if (weapon.ThirdPerson()) {
        if (!weapon.thirdPersonSmokePos) return false;
        place = weapon.thirdPersonSmokePos->position();
        return true;
    }
    if (!weapon.mainCamTransform) return false;
    const Transform& camera = *weapon.mainCamTransform;
    place =
        camera.position() + camera.forward() * weapon.smokeForward + weapon.weaponLookDirection * offset.z;
    if (sideOffsets) place += camera.right() * offset.x + camera.up() * offset.y;
    return true;
}

void Puff(ParticleSystem& smoke, const Vector3& place) {
    smoke.transform().SetPosition(place);
    smoke.Emit(SurfaceRules::BurstCount(smoke.rateOverTime));
}

void ShowMuzzleEffects(WeaponBehavior& weapon) {
    const bool underWater = HoldingBreath(weapon);
    if (!underWater) {
        if (weapon.muzzleLightComponent && !weapon.ThirdPerson()) {
            weapon.muzzleLightComponent->intensity = kMuzzleLightIntensity;
            weapon.muzzleLightComponent->SetEnabled(true);
            weapon.muzzleLightStart = Time::time;
        }
        Vector3 place;
        if (weapon.useMuzzleSmoke && weapon.muzzleSmokeParticles &&
            SmokePlace(weapon, weapon.muzzleSmokeOffset, !Zoomed(weapon), place)) {
            weapon.muzzleSmokeColor.a = weapon.muzzleSmokeAlpha;
            weapon.muzzleSmokeParticles->material().SetColor("_TintColor", weapon.muzzleSmokeColor);
            Puff(*weapon.muzzleSmokeParticles, place);
        }
    }
    if (weapon.useBarrelSmoke && weapon.barrelSmokeParticles &&
        weapon.bulletsJustFired >= weapon.barrelSmokeShots && !weapon.barrelSmokeActive) {
        weapon.barrelSmokeActive = true;
        weapon.barrelSmokeWaiting = MuzzleHidden(weapon);
        weapon.barrelSmokeStart = Time::time;
    }
    const Color tint = underWater ? weapon.waterMuzzleFlashColor : Color::white;
    weapon.muzzleFlashColor = Color(tint.r, tint.g, tint.b, Random::Range(kFlashAlphaMin, kFlashAlphaMax));
    // The flash renderer is shown here and hidden again by the per-frame fade, so each shot flashes once.
    if (Renderer* flash = FlashInUse(weapon)) {
        flash->material().SetColor("_TintColor", weapon.muzzleFlashColor);
        flash->SetEnabled(true);
    }
    if (!weapon.muzzleFlashEffectTemplate.empty() &&
        LevelSelectionNew::modeSelection != LevelSelectionNew::COVERSTRIKE) {
        const Transform& muzzle = *weapon.muzzleFlashTransform;
        if (GameObject* copy =
                Instantiate(weapon.muzzleFlashEffectTemplate, muzzle.position(), muzzle.rotation()))
            Object::Destroy(*copy, kFlashObjectLife);
    }
}

Routine MuzzFlashWhenShown(WeaponBehavior& weapon) {
    while (MuzzleHidden(weapon) && !weapon.Reloading())
        co_await NextFrame();
    ShowMuzzleEffects(weapon);
}

void EmitTracerNow(WeaponBehavior& weapon, const Vector3& tracerDirection) {
    WeaponEffects* effects = weapon.fpsPlayer ? weapon.fpsPlayer->WeaponEffectsComponent.get() : nullptr;
    if (!effects) return;
    if (weapon.ThirdPerson()) {
        if (!weapon.thirdPersonSmokePos) return;
        effects->BulletTracers(weapon.lookDirection + tracerDirection, weapon.thirdPersonSmokePos->position(),
                               weapon.tracerDistTp, 0.0f, true);
        return;
    }
    if (!weapon.mainCamTransform) return;
    const Transform& camera = *weapon.mainCamTransform;
    Vector3 origin = camera.position() + camera.up() * weapon.tracerOffset.y +
                     camera.forward() * weapon.smokeForward +
                     weapon.weaponLookDirection * weapon.tracerOffset.z;
    if (!Zoomed(weapon)) origin += camera.right() * weapon.tracerOffset.x;
    weapon.tracerOrigin = origin;
    effects->BulletTracers(weapon.weaponLookDirection + tracerDirection, origin, weapon.tracerDist,
                           weapon.tracerSwimDist, true);
}

Routine EmitTracersWhenShown(WeaponBehavior& weapon, Vector3 tracerDirection) {
    while (MuzzleHidden(weapon) && !weapon.Reloading())
        co_await NextFrame();
    EmitTracerNow(weapon, tracerDirection);
}

void FadeFlash(WeaponBehavior& weapon) {
    Renderer* flash = FlashInUse(weapon);
    if (!flash || !flash->enabled()) return;
    weapon.muzzleFlashColor.a =
        Mathf::Max(0.0f, weapon.muzzleFlashColor.a - weapon.muzzleFlashReduction * Time::deltaTime);
    flash->material().SetColor("_TintColor", weapon.muzzleFlashColor);
    if (weapon.muzzleFlashColor.a <= 0.0f) flash->SetEnabled(false);
}

// A short flash of light: full for `muzzleLightDelay`, then gone within a few hundredths of a second.
void DimLight(WeaponBehavior& weapon) {
    Light* light = weapon.muzzleLightComponent.get();
    if (!light || !light->enabled() || Time::time < weapon.muzzleLightStart + weapon.muzzleLightDelay) return;
    light->intensity = Mathf::Max(0.0f, light->intensity - weapon.muzzleLightReduction * Time::deltaTime);
    if (light->intensity <= 0.0f) light->SetEnabled(false);
}

// The barrel smoking after a burst. It runs on the weapon's frames rather than as a routine, so a long
// burst starts no new routine each time the smoke comes round again, and a weapon put away mid-smoke
// finishes it when drawn instead of keeping it "running" for good.
void UpdateBarrelSmoke(WeaponBehavior& weapon) {
    if (!weapon.barrelSmokeActive) return;
    if (weapon.barrelSmokeWaiting) {
        if (MuzzleHidden(weapon)) return;
        weapon.barrelSmokeWaiting = false;
        weapon.barrelSmokeStart = Time::time;
    }
    const float since = Time::time - weapon.barrelSmokeStart - kBarrelSmokeDelay;
    if (since < 0.0f) return;
    if (since > weapon.barrelSmokeDuration || weapon.offhandMeleeAttack || weapon.rig.sprintActive ||
        !weapon.barrelSmokeParticles) {
        weapon.barrelSmokeActive = false;
        return;
    }
    if (weapon.rig.fireHold && !weapon.Reloading() &&
        Time::time - weapon.shootStartTime < kBarrelSmokeShotPause)
        return;
    Vector3 place;
    if (SmokePlace(weapon, weapon.barrelSmokeOffset, !ZoomedWithoutDeadZone(weapon), place) &&
        Time::timeScale > 0.0f)
        Puff(*weapon.barrelSmokeParticles, place);
}
}  // namespace

void WeaponBehavior::MuzzFlash() {
    if (!muzzleFlashTransform) return;
    // Waiting for a hidden muzzle is the rare case: only then does the flash run as a routine.
    if (MuzzleHidden(*this) && !Reloading()) {
        StartCoroutine("MuzzFlash", MuzzFlashWhenShown(*this));
        return;
    }
    ShowMuzzleEffects(*this);
}

void WeaponBehavior::EmitTracers(const Vector3& tracerDirection) {
    if (MuzzleHidden(*this) && !Reloading()) {
        StartCoroutine("EmitTracers", EmitTracersWhenShown(*this, tracerDirection));
        return;
    }
    EmitTracerNow(*this, tracerDirection);
}

void WeaponBehavior::UpdateMuzzleEffects() {
    FadeFlash(*this);
    DimLight(*this);
    UpdateBarrelSmoke(*this);
}

void WeaponBehavior::HideMuzzleFlash() {
    muzzleFlashColor.a = 0.0f;
    for (Renderer* flash : {FPmuzzleRenderer.get(), TPmuzzleRenderer.get()})
        if (flash) flash->SetEnabled(false);
    if (muzzleLightComponent) muzzleLightComponent->SetEnabled(false);
}

void WeaponBehavior::LinkMuzzleEffects() {
    if (!muzzleLightComponent && muzzleLightObj) muzzleLightComponent = muzzleLightObj->GetComponent<Light>();
    muzzleFlash = [this] { MuzzFlash(); };
    emitTracers = [this](const Vector3& tracerDirection) { EmitTracers(tracerDirection); };
    fadeMuzzleFlash = [this] { UpdateMuzzleEffects(); };
}
