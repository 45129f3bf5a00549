/*
 * Lets a hanging body drop by turning its gravity on. Damage and collisions both lead to Fall,
 * which uses the gravity setting itself as the mark that the drop has already happened.
 */
#include "player/weapons/destructibles/AppleFall.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "player/weapons/destructibles/DestructibleParts.h"

namespace {
constexpr float kLowestPitch = 0.75f;
}  // namespace

void AppleFall::Awake() {
    myTransform = &transform();
}

void AppleFall::ApplyDamage(float damage) {
    DamageableObject::ApplyDamage(damage);
    // Any damage is enough, since hitPoints is not consulted here.
    Fall();
}

void AppleFall::OnCollisionEnter(const Collision&) {
    Fall();
}

void AppleFall::Fall() {
    Rigidbody* body = GetComponent<Rigidbody>();
    if (!body || body->useGravity()) return;
    DestructibleParts::PlayPitched(GetComponent<AudioSource>(), kLowestPitch);
    body->SetUseGravity(true);
}
