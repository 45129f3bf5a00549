// The two deaths of the kit's characters: a dead body in the living pose, or a ragdoll where it stands.
#include <vector>

#include "kit/AI.h"
#include "kit/CharacterDamage.h"
#include "kit/NPCRegistry.h"
#include "kit/NPCSpawner.h"
#include "kit/RemoveBody.h"
#include "platform/animation/Animator.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Templates.h"
#include "platform/time/Time.h"
#include "player/weapons/PlayAudioAtPos.h"
#include "player/weapons/WeaponPickup.h"

namespace {

constexpr float kChestCastRadius = 0.2f;
constexpr float kChestCastLength = 750.0f;
// A blast throws a body harder than a bullet, and lifts it.
constexpr float kBlastPushMin = 4.5f;
constexpr float kBlastPushMax = 7.5f;
constexpr float kBlastLift = 1.0f;
// The dropped gun leaves the hand a little ahead of it.
constexpr float kGunDropForward = 0.45f;

// The dead body takes the living model's pose, bone by bone, by name.
void CopyPose(const Transform& living, Transform& dead) {
    // The walk follows the dead body's bones. One with no namesake in the living model keeps the
    // template's pose, and so do all bones below it, because the recursion only continues through
    // a match.
    for (Transform* child : dead.Children()) {
        if (const Transform* match = living.Find(child->gameObject().name)) {
            child->SetLocalPosition(match->localPosition());
            child->SetLocalRotation(match->localRotation());
            CopyPose(*match, *child);
        }
    }
}

// Keeps the corpse from blocking or shoving the player; without a player collider nothing is
// changed.
void IgnorePlayer(GameObject& body, Collider* player) {
    if (!player) return;
    std::vector<Collider*> parts;
    body.GetComponentsInChildren(parts, true);
    for (Collider* part : parts)
        Physics::IgnoreCollision(*part, *player);
}

}  // namespace

// First step of both deaths. Leaving the spawner also counts the kill for its wave, so this must
// run while the brain still exists. A character without the kit's AI only plays its sound.
void CharacterDamage::LeaveTheLiving() {
    PlayAudioAtPos::PlayClipAt(dieSound, transform().position(), 1.0f, 1.0f, 1.0f, 1.0f, 500.0f);
    AI* brain = Brain();
    if (!brain) return;
    if (NPCRegistry* registry = brain->NPCRegistryComponent.get()) registry->UnregisterNPC(brain);
    if (NPCSpawner* spawner = brain->NPCSpawnerComponent.get()) spawner->UnregisterSpawnedNPC(brain);
    if (NavMeshAgent* walker = brain->agent.get()) walker->SetEnabled(false);
    brain->StopAllCoroutines();
}

void CharacterDamage::DropGun() {
    // One gun per death: the held gun is let go once, as a pickup of its own.
    if (gunInst || gunItem.empty() || !gunObj) return;
    const Transform& hand = gunObj->transform();
    // The extra turn is the right-hand factor, so it applies in the hand's own frame, whichever
    // way the hand points.
    const Quaternion turn = hand.rotation() * Quaternion::Euler(gunItemRotation);
    GameObject* pickup = Instantiate(gunItem, hand.position() + hand.forward() * kGunDropForward, turn);
    // The held gun disappears even if no pickup could be made.
    gunObj->SetActive(false);
    if (!pickup) return;
    pickup->tag = "Usable";
    gunInst = pickup;
    // A negative stay keeps the gun for good.
    if (gunStayTime >= 0.0f)
        if (WeaponPickup* weapon = pickup->GetComponent<WeaponPickup>()) weapon->DestroyWeapon(gunStayTime);
}

// Chooses a body and a point for the blow: the chest by default, or the exact part a cast from the
// attacker meets. With neither a chest body nor a hit, no push happens.
void CharacterDamage::PushStruckBody(GameObject& body) const {
    Transform* chest = body.transform().Find("Chest");
    if (!chest) {
        std::vector<Transform*> all;
        body.GetComponentsInChildren(all, true);
        for (Transform* each : all)
            if (each->gameObject().name == "Chest") chest = each;
    }
    Rigidbody* pushed = chest ? chest->gameObject().GetComponent<Rigidbody>() : nullptr;
    // Attacks by other characters arrive with a zero direction, so the line from the attacker to
    // the chest stands in for it.
    Vector3 direction = attackDir.sqrMagnitude() > 0.0f ? attackDir.normalized() : Vector3::zero;
    if (direction == Vector3::zero && chest) direction = (chest->position() - attackerPos).normalized();
    Vector3 at = chest ? chest->position() : body.transform().position();
    RaycastHit hit;
    // Only a hit on this very body replaces the chest; something else standing in the way leaves
    // the chest as the target.
    if (direction != Vector3::zero &&
        Physics::SphereCast(attackerPos, kChestCastRadius, direction, hit, kChestCastLength, raymask) &&
        hit.rigidbody() && hit.transform()->IsChildOf(body.transform())) {
        pushed = hit.rigidbody();
        at = hit.point;
    }
    if (!pushed) return;
    // With an attackForce of 2.75, a bullet pushes with 2.75. A level blast scales that by 4.5 to
    // 7.5 and adds the lift, giving about 17.5 to 29.2, aimed 45 degrees upward.
    if (explosionCheck) {
        const float factor = Random::Range(kBlastPushMin, kBlastPushMax);
        pushed->AddForceAtPosition((direction + Vector3::up * kBlastLift) * (attackForce * factor), at,
                                   ForceMode::Impulse);
    } else {
        pushed->AddForceAtPosition(direction * attackForce, at, ForceMode::Impulse);
    }
}

// The order matters: the pose and the hand's position are read from the living object, so its
// destruction comes last.
void CharacterDamage::Die() {
    LeaveTheLiving();
    Collider* playerCapsule = nullptr;
    if (AI* brain = Brain(); brain && brain->playerObj)
        playerCapsule = brain->playerObj->GetComponent<Collider>();
    if (!deadReplacement.empty()) {
        GameObject* body = Instantiate(deadReplacement, transform().position(), transform().rotation());
        if (body) {
            CopyPose(transform(), body->transform());
            IgnorePlayer(*body, playerCapsule);
            // The bones were just moved by hand. Physics has to learn their new places before the
            // cast in PushStruckBody, or it would test the template's pose.
            Physics::SyncTransforms();
            PushStruckBody(*body);
            if (RemoveBody* remover = body->GetComponent<RemoveBody>()) {
                remover->bodyStayTime = bodyStayTime;
                remover->SetEnabled(removeBody);
            }
        }
    }
    DropGun();
    Object::Destroy(&gameObject());
}

// Here the object itself stays as the corpse, so the AI and animator are switched off instead of
// destroyed; a running animator would fight the physics over the bones.
void CharacterDamage::RagDollDie() {
    LeaveTheLiving();
    if (AI* brain = Brain()) {
        brain->SetEnabled(false);
        if (Animator* animator = brain->AnimatorComponent.get()) animator->SetEnabled(false);
    }
    DropGun();
    // DropGun returns early when there is no pickup template and leaves the gun active, so its
    // renderer is hidden here.
    if (gunObj)
        if (Renderer* renderer = gunObj->GetComponent<Renderer>()) renderer->SetEnabled(false);
    ragdollActive = true;
    // Called directly so that ragdollActive is handled now, before the coroutine starts waiting
    // for the physics step.
    Update();
    if (RemoveBodyComponent) {
        RemoveBodyComponent->bodyStayTime = bodyStayTime;
        RemoveBodyComponent->SetEnabled(removeBody);
    }
    StartCoroutine("ApplyRagdollForce", ApplyRagdollForce());
}

Routine CharacterDamage::ApplyRagdollForce() {
    // The bodies are physical from the next step on; the blow lands then.
    co_await WaitForFixedUpdate();
    // The body that was struck takes the blow, otherwise the first in the list; with neither, the
    // ragdoll simply drops.
    Rigidbody* body = struckBody.get();
    if (!body && !bodies.empty()) body = bodies.front().get();
    if (!body) co_return;
    const Vector3 direction = attackDir.sqrMagnitude() > 0.0f ? attackDir.normalized()
                                                              : (body->position() - attackerPos).normalized();
    // A positive struckForce takes precedence over the general attackForce.
    body->AddForce(direction * (struckForce > 0.0f ? struckForce : attackForce), ForceMode::Impulse);
}
