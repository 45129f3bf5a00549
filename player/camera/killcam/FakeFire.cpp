/*
 * Paces shots by game time on the physics tick and casts each one along the muzzle's present
 * forward. A hit turns the muzzle to a freshly scattered rotation, which the next shot is cast
 * along, and shows an impact at the struck point.
 */
#include "player/camera/killcam/FakeFire.h"

#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "platform/time/Time.h"
#include "player/FPSPlayer.h"
#include "player/weapons/WeaponEffects.h"

namespace {
constexpr float kAimCone = 10.0f;
constexpr float kRange = 100.0f;
}  // namespace

void FakeFire::FixedUpdate() {
    // A rate of zero or less holds fire and keeps the division below valid; 20 gives a shot every
    // 0.05 s.
    if (Time::time < nextTimeToFire || fireRate <= 0.0f) return;
    nextTimeToFire = Time::time + 1.0f / fireRate;
    Fire();
}

void FakeFire::Fire() {
    Transform& muzzle = transform();
    Quaternion base = muzzle.rotation();
    if (const Transform* aim = target.get()) {
        const Vector3 toTarget = aim->position() - muzzle.position();
        // Outside this cone the scatter stays centred on the muzzle's own rotation.
        if (Vector3::Angle(muzzle.forward(), toTarget) < kAimCone)
            base = Quaternion::LookRotation(toTarget, Vector3::up);
    }
    fireRotation = base * Quaternion::Euler(Random::Range(-inaccuracy, inaccuracy),
                                            Random::Range(-inaccuracy, inaccuracy), 0.0f);
    if (!Physics::Raycast(muzzle.position(), muzzle.forward(), hit, kRange, layerMask)) return;
    muzzle.SetRotation(fireRotation);
    if (!effects)
        if (const FPSPlayer* player = FindObjectOfType<FPSPlayer>()) effects = player->WeaponEffectsComponent;
    if (WeaponEffects* impacts = effects.get())
        impacts->ImpactEffects(hit.collider, hit.point, false, false, hit.normal);
}
