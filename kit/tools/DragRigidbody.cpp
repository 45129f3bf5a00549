/*
 * Carries a loose body on a spring tied to an invisible kinematic anchor. Update watches the use
 * button, casts a ray from the camera and joins the body it hits to the anchor; HoldObject then
 * moves the anchor ahead of the camera each frame until the hold ends or fire throws the body.
 * Every ending goes through DropObject, which gives the body its own drag back. The state shared
 * between them is held, dragState and the saved drag values.
 */
#include "kit/tools/DragRigidbody.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "player/FPSPlayer.h"
#include "player/InputControl.h"
#include "player/camera/CameraControl.h"
#include "player/motor/FPSRigidBodyWalker.h"
#include "player/weapons/PlayAudioAtPos.h"
#include "player/weapons/PlayerWeapons.h"
#include "player/weapons/WeaponBehavior.h"

void DragRigidbody::Start() {
    player = GetComponent<FPSPlayer>();
    walker = GetComponent<FPSRigidBodyWalker>();
    input = GetComponent<InputControl>();
    if (Camera* main = Camera::main()) {
        mainCamTransform = &main->transform();
        cameraControl = main->GetComponent<CameraControl>();
    }
    if (player) weapons = player->PlayerWeaponsComponent;
    // A taller player reaches further.
    const float height = walker ? walker->capsuleHeight : 2.0f;
    const float heightMod = walker ? walker->standingCapsuleheight - 2.24f : 0.0f;
    // The tests keep the divisor above zero. With both heights at 2.8, heightMod is 0.56 and the
    // reach grows from 2.5 to 2.5 / 0.8 = 3.125; a standing height of 2.24 leaves it unchanged.
    reachDistanceAmt =
        height > 0.0f && heightMod < height ? reachDistance / (1.0f - heightMod / height) : reachDistance;
}

bool DragRigidbody::ThirdPerson() const {
    return cameraControl && cameraControl->thirdPersonActive;
}

float DragRigidbody::ZoomDistance() const {
    return cameraControl ? cameraControl->zoomDistance : 0.0f;
}

// Uses the camera without a check, so callers test mainCamTransform first, as CanPickUp and the
// hold loop do.
Vector3 DragRigidbody::RayDirection() const {
    const Transform& camera = *mainCamTransform;
    if (!ThirdPerson()) return camera.forward();
    const Vector3 ahead = camera.position() + camera.forward() * reachDistanceAmt;
    return (ahead - camera.position()).normalized();
}

bool DragRigidbody::CanPickUp() const {
    const FPSPlayer* hero = player.get();
    return input && input->useHold && Time::time > useChangeTime + kUseSettle && !dragState && hero &&
           !hero->pressButtonUpState && !hero->zoomed && hero->hitPoints >= 1.0f && mainCamTransform;
}

// Made on first need and reused for later holds. The anchor is kinematic, so the spring pulls the
// body and never the anchor.
SpringJoint& DragRigidbody::Dragger() {
    if (!springJoint) {
        GameObject& dragger = GameObject::Create(kDraggerName);
        dragger.AddComponent<Rigidbody>().SetIsKinematic(true);
        springJoint = &dragger.AddComponent<SpringJoint>();
    }
    return *springJoint;
}

void DragRigidbody::Update() {
    if (input) {
        // Any change of the button restarts the settle time that CanPickUp waits for.
        if (input->useHold != useWasHeld) useChangeTime = Time::time;
        useWasHeld = input->useHold;
        if (!input->useHold && player) player->pressButtonUpState = false;
    }
    if (!CanPickUp()) return;
    const Vector3 from = mainCamTransform->position();
    RaycastHit hit;
    // The ray starts at the camera, so the camera's zoom distance is added to the player's reach.
    if (!Physics::Raycast(from, RayDirection(), hit, reachDistanceAmt + ZoomDistance(), layersToDrag)) return;
    Rigidbody* body = hit.rigidbody();
    // A spring cannot move a kinematic body, and scenery without a body cannot be carried.
    if (!body || body->isKinematic()) return;
    SpringJoint& joint = Dragger();
    joint.transform().SetPosition(hit.point);
    // Switched off before the anchors are set, so that the joint keeps the connected anchor given
    // here, in the body's local space.
    joint.SetAutoConfigureConnectedAnchor(false);
    joint.SetAnchor(Vector3::zero);
    joint.SetConnectedAnchor(attachToCenterOfMass
                                 ? body->transform().InverseTransformPoint(body->worldCenterOfMass())
                                 : body->transform().InverseTransformPoint(hit.point));
    joint.spring = spring;
    joint.damper = damper;
    joint.maxDistance = distance;
    joint.SetConnectedBody(body);
    held = body;
    StartCoroutine("HoldObject", HoldObject(hit.distance));
}

Routine DragRigidbody::HoldObject(float hitDistance) {
    dragState = true;
    if (Rigidbody* body = held.get()) {
        // Saved before the heavier drag is set, for DropObject to restore.
        oldDrag = body->drag();
        oldAngularDrag = body->angularDrag();
        body->SetDrag(drag);
        body->SetAngularDrag(angularDrag);
        PlayAudioAtPos::PlayClipAt(pickupSound, body->position(), 1.0f, 0.0f, Random::Range(0.9f, 1.1f));
    }
    while (true) {
        Rigidbody* body = held.get();
        const FPSPlayer* hero = player.get();
        // With a reach of 2.5 and no zoom distance the hold breaks beyond 3.5, so a body lagging
        // on its spring is not lost at once.
        const float reach = kBreakShare * (reachDistanceAmt + ZoomDistance());
        if (!body || !input || !input->useHold || !hero || hero->zoomed || hero->hitPoints < 1.0f ||
            !mainCamTransform || Vector3::Distance(body->position(), mainCamTransform->position()) > reach)
            break;
        if (walker) walker->holdingObject = true;
        const Vector3 from = mainCamTransform->position();
        if (springJoint) springJoint->transform().SetPosition(from + RayDirection() * hitDistance);
        if (input->firePress) {
            const WeaponBehavior* weapon = weapons ? weapons->CurrentWeaponBehaviorComponent.get() : nullptr;
            const Vector3 along =
                ThirdPerson() || !weapon ? mainCamTransform->forward() : weapon->weaponLookDirection;
            // The impulse grows with mass, so bodies of 1 or more leave at the same speed. Lighter
            // ones count as 0.5: with a throwForce of 7, a mass of 3 gets 21 and a mass of 0.2
            // gets 3.5.
            const float mass = body->mass() < 1.0f ? 0.5f : body->mass();
            const Vector3 at = springJoint ? springJoint->transform().position() : body->position();
            body->AddForceAtPosition(along * (throwForce * mass), at, ForceMode::Impulse);
            if (weapons && weapons->CurrentWeaponBehaviorComponent)
                weapons->CurrentWeaponBehaviorComponent->shootStartTime = Time::time;
            break;
        }
        co_await NextFrame();
    }
    DropObject();
    // Blocks CanPickUp until Update sees the use button released; without it a thrown body could
    // be caught again while use is still down.
    if (player) player->pressButtonUpState = true;
}

void DragRigidbody::DropObject() {
    if (walker) {
        walker->holdingObject = false;
        walker->dropTime = Time::time;
    }
    if (Rigidbody* body = held.get()) {
        body->SetDrag(oldDrag);
        body->SetAngularDrag(oldAngularDrag);
    }
    if (springJoint) springJoint->SetConnectedBody(nullptr);
    held = nullptr;
    dragState = false;
}

void DragRigidbody::OnDisable() {
    // Stopped before the drop; a loop left running would find held empty and drop a second time.
    StopCoroutine("HoldObject");
    if (dragState) DropObject();
}

void DragRigidbody::OnCollisionEnter(const Collision& collision) {
    if (dropOnPlayerCollision && dragState && held && collision.rigidbody == held.get()) {
        StopCoroutine("HoldObject");
        DropObject();
    }
}
