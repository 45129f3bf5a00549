/*
 * Finds the player by way of the main camera's control, so pickups need no direct reference to
 * him.
 */
#include "player/pickups/ItemPickupLinks.h"

#include "platform/core/GameObject.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "player/FPSPlayer.h"
#include "player/camera/CameraControl.h"

CameraControl* MainCameraControl() {
    Camera* camera = Camera::main();
    return camera ? camera->GetComponent<CameraControl>() : nullptr;
}

FPSPlayer* LinkItemPickupToPlayer(Behaviour& pickup) {
    CameraControl* control = MainCameraControl();
    if (!control || !control->playerObj) return nullptr;
    FPSPlayer* player = control->playerObj->GetComponent<FPSPlayer>();
    Collider* own = pickup.GetComponent<Collider>();
    CapsuleCollider* capsule = control->playerObj->GetComponent<CapsuleCollider>();
    // Needs both colliders; if one is absent the player is still returned, and the pair simply
    // keeps its normal collisions.
    if (own && capsule) Physics::IgnoreCollision(*own, *capsule);
    return player;
}
