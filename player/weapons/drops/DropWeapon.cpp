/*
 * Stays disabled from Awake until something enables it, then turns the held gun into a loose
 * physics object. Enabling plays two clips through the shared AudioManager source, detaches the
 * gun, makes sure it has a collider and a rigidbody, and applies the throw. The first contact with
 * a ground layer plays the landing clip, and isHit silences later contacts.
 */
#include "player/weapons/drops/DropWeapon.h"

#include "foundation/AudioManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace {
constexpr int kColliderChild = 1;
constexpr float kLeastPush = 1.0f;
constexpr float kMostPush = 3.0f;

void PlayOneShot(const AudioClipRef& clip) {
    const AudioManager* sounds = AudioManager::instance.get();
    AudioSource* source = sounds ? sounds->otherAudioSource.get() : nullptr;
    if (source && clip && source->isActiveAndEnabled()) source->PlayOneShot(clip);
}
}  // namespace

void DropWeapon::Awake() {
    SetEnabled(false);
}

void DropWeapon::OnEnable() {
    PlayOneShot(impactClip);
    PlayOneShot(enemyDownClip);
    // Keeps the world pose, so the gun starts its fall from where it was held.
    transform().SetParent(nullptr, true);
    if (transform().childCount() > kColliderChild) {
        GameObject& model = transform().GetChild(kColliderChild)->gameObject();
        if (!model.GetComponent<BoxCollider>()) model.AddComponent<BoxCollider>();
    }
    Rigidbody* body = GetComponent<Rigidbody>();
    if (!body) body = &gameObject().AddComponent<Rigidbody>();
    body->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
    const float push = Random::Range(kLeastPush, kMostPush);
    // One random value serves all three axes: 2 gives (2, 2, 2), so the throw goes up and toward
    // positive world X and Z whichever way the gun faced.
    body->AddForce(Vector3(push, push, push), ForceMode::Impulse);
}

void DropWeapon::OnCollisionEnter(const Collision& collision) {
    if (isHit || !collision.collider) return;
    // The layer number becomes a bit: layer 0 gives 1, which is in the default mask, while layer
    // 11 gives 2048, which is not.
    if ((groundLayer & (1 << collision.collider->gameObject().layer)) == 0) return;
    isHit = true;
    PlayOneShot(fallDownClip);
}
