// Riding moving platforms and elevators: the player, its camera rig and (when there is one) the
// third-person body are parented to what they stand on.
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "player/motor/FPSRigidBodyWalker.h"
#include "player/world/MovingElevator.h"
#include "player/world/MovingPlatform.h"

namespace {
constexpr float kRideAngle = 70.0f;

bool Carries(GameObject& object) {
    return object.GetComponent<MovingPlatform>() || object.GetComponent<MovingElevator>();
}
}  // namespace

bool FPSRigidBodyWalker::IsPlatform(const Collision& collision) const {
    return collision.collider && Carries(collision.collider->gameObject());
}

void FPSRigidBodyWalker::OnCollisionEnter(const Collision& collision) {
    if (!IsPlatform(collision) || !capsule) return;
    const float feetLine = FeetHeight() + capsuleCheckRadius;
    for (const ContactPoint& contact : collision.contacts) {
        if (contact.point.y > feetLine || Vector3::Angle(contact.normal, Vector3::up) > kRideAngle) continue;
        platform = &collision.collider->transform();
        Parent(platform.get());
        playerParented = true;
        return;
    }
}

void FPSRigidBodyWalker::OnCollisionStay(const Collision& collision) {
    groundSteep = false;
    for (const ContactPoint& contact : collision.contacts) {
        if (contact.point.y > FeetHeight() + capsuleCheckRadius) continue;
        if (Vector3::Angle(contact.normal, Vector3::up) > static_cast<float>(slopeLimit)) groundSteep = true;
    }
    // A landing on a platform that was touched first at the side still boards it.
    if (!playerParented) OnCollisionEnter(collision);
}

void FPSRigidBodyWalker::OnCollisionExit(const Collision& collision) {
    if (!playerParented || !collision.collider || &collision.collider->transform() != platform.get()) return;
    Parent(startRoot.get());
    platform = nullptr;
    playerParented = false;
}

void FPSRigidBodyWalker::Parent(Transform* to) {
    transform().SetParent(to, true);
    if (cameraRig) {
        cameraRig->SetParent(to, true);
        cameraRig->SetLocalScale(Vector3::one);
    }
}
