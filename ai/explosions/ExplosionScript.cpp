/*
 * Runs one blast as a coroutine started at `Awake`: the effect and the damage come at once, the
 * push on rigid bodies a frame later. `Blast` gathers the bodies in `bodies`, and `Go` throws and
 * then clears them. Disabling the object stops the coroutine, so a push still waiting is dropped.
 */
#include "ai/explosions/ExplosionScript.h"

#include <algorithm>
#include <cmath>

#include "ai/guns/GunHooks.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "player/FPSPlayer.h"

namespace CombatAI {

namespace {
constexpr const char* kEffectsHolder = "FPS Effects";
constexpr int kExplosionEffectChild = 5;
// A squared distance: within 0.001 units of the centre counts as touching it.
constexpr float kInsideSqr = 1e-6f;
}  // namespace

void ExplosionScript::Awake() {
    StartCoroutine("Go", Go());
}

void ExplosionScript::OnDisable() {
    StopCoroutine("Go");
}

Routine ExplosionScript::Go() {
    const Vector3 centre = transform().position();
    ExplosionEffect(centre);
    Blast(centre);
    // The delay starts here, before the wait, so `explosionTime` must outlast the next frame for
    // the push to happen.
    Destroy(gameObject(), explosionTime);
    co_await NextFrame();
    // A body may have been destroyed during the wait, so each reference is resolved again before
    // use.
    for (const Ref<Rigidbody>& ref : bodies)
        if (Rigidbody* body = ref.get())
            body->AddExplosionForce(explosionPower, centre, explosionRadius, upwardsPower);
    bodies.clear();
}

void ExplosionScript::FindEffect() {
    if (explosion) return;
    GameObject* holder = GameObject::Find(kEffectsHolder);
    // Index 5 is the sixth child, so the holder needs at least six; with fewer, the blast goes on
    // without an effect.
    if (!holder || holder->transform().childCount() <= kExplosionEffectChild) return;
    explosion = holder->transform().GetChild(kExplosionEffectChild)->gameObject();
}

void ExplosionScript::ExplosionEffect(const Vector3& position) {
    FindEffect();
    GameObject* effect = explosion.get();
    if (!effect) return;
    explosionObj = explosion;
    effect->transform().SetPosition(position);
    effect->GetComponentsInChildren<ParticleSystem>(effectParts);
    for (ParticleSystem* part : effectParts) {
        partSys = part;
        // As many particles as one second of the system's rate, to the nearest whole (halves to even).
        part->Emit(int(std::lrint(part->rateOverTime)));
    }
}

// Casts from the collider's own position to the centre and judges the blocker that the cast
// reports. Nothing in between, or a part of this explosion object, leaves the collider exposed.
bool ExplosionScript::Shielded(const Collider& collider, const Vector3& centre) {
    if (!Physics::Linecast(collider.transform().position(), centre, lineHit, layerMask)) return false;
    const Collider* by = lineHit.collider;
    if (!by || by->transform().IsChildOf(transform())) return false;
    // What burst (a grenade, a barrel) stands until the frame ends, around the centre: it does not shield
    // from its own blast.
    return (by->ClosestPoint(centre) - centre).sqrMagnitude() > kInsideSqr;
}

void ExplosionScript::Blast(const Vector3& centre) {
    hurtPlayers.clear();
    Physics::OverlapSphere(centre, explosionRadius, inRange);
    for (Collider* collider : inRange) {
        // A shielded collider is skipped whole: it passes on neither damage nor a push.
        if (!collider || Shielded(*collider, centre)) continue;
        // A player whose several colliders are in range is hurt once.
        FPSPlayer* player = collider->gameObject().GetComponentInParent<FPSPlayer>();
        if (player && std::find(hurtPlayers.begin(), hurtPlayers.end(), player) == hurtPlayers.end()) {
            hurtPlayers.emplace_back(player);
            if (GunHooks::damagePlayer) GunHooks::damagePlayer(*player, damage, nullptr);
        }
        Rigidbody* body = collider->attachedRigidbody();
        // A body with several colliders in range is kept once, or it would be thrown once per
        // collider.
        if (body && std::find(bodies.begin(), bodies.end(), body) == bodies.end()) bodies.emplace_back(body);
    }
}

}  // namespace CombatAI
