/*
 * Wears a prop down and breaks it once its hit points are used up. Break sets the broken flag
 * first, so later damage cannot start it again, then plays the effects and turns off the renderer
 * and collider. The object itself stays until its particles are gone.
 */
#include "player/weapons/destructibles/BreakableObject.h"

#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "player/weapons/destructibles/DestructibleParts.h"

namespace {
constexpr float kSettleCheck = 0.1f;
constexpr float kLowestPitch = 0.95f;
}  // namespace

void BreakableObject::Awake() {
    myTransform = &transform();
}

void BreakableObject::ApplyDamage(float damage) {
    DamageableObject::ApplyDamage(damage);
    if (hitPoints <= 0.0f && !broken) Break();
}

void BreakableObject::Break() {
    broken = true;
    // The emission rate serves as the size of the burst, rounded to a whole number: 12.6 gives 13
    // pieces.
    if (ParticleSystem* pieces = breakParticles.get())
        pieces->Emit(static_cast<int>(std::lrint(pieces->rateOverTime)));
    DestructibleParts::PlayPitched(GetComponent<AudioSource>(), kLowestPitch);
    DestructibleParts::ShowRenderer(gameObject(), false);
    DestructibleParts::EnableCollider(gameObject(), false);
    // A coroutine needs an active object, so an inactive one is removed at once.
    if (gameObject().activeInHierarchy())
        StartCoroutine("RemoveWhenSettled", RemoveWhenSettled());
    else
        DestructibleParts::RemoveWithStuckObjects(gameObject());
}

Routine BreakableObject::RemoveWhenSettled() {
    // The wait comes before the first count, so even a prop without particles stays for 0.1 s.
    do {
        co_await WaitForSeconds(kSettleCheck);
    } while (breakParticles && breakParticles->particleCount() > 0);
    DestructibleParts::RemoveWithStuckObjects(gameObject());
}
