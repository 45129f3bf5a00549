#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

class CameraControl;
class FPSPlayer;
class FPSRigidBodyWalker;
class InputControl;
class PlayerWeapons;
class Rigidbody;
class SpringJoint;
class Transform;

/// The kit's grab tool on the player rig: holding use on a loose body picks it up on a spring, fire
/// throws it, letting go (or zooming, dying, walking off) drops it.
class DragRigidbody : public Behaviour {
public:
    static constexpr const char* kDraggerName = "Rigidbody dragger";
    /// The use button must have been up or down this long before a pick-up.
    static constexpr float kUseSettle = 0.3f;
    /// The hold breaks beyond this share of the reach.
    static constexpr float kBreakShare = 1.4f;

    float spring = 75.0f;
    float damper = 1.0f;
    float drag = 10.0f;
    float angularDrag = 5.0f;
    float distance = 0.2f;
    float reachDistance = 2.5f;
    float reachDistanceAmt = 2.5f;
    float throwForce = 7.0f;
    bool attachToCenterOfMass = false;
    bool dropOnPlayerCollision = true;
    int layersToDrag = 0;
    Ref<SpringJoint> springJoint;
    float oldDrag = 0.0f;
    float oldAngularDrag = 0.0f;
    bool dragState = false;
    Ref<Transform> mainCamTransform;
    AudioClipRef pickupSound;

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnCollisionEnter(const Collision& collision) override;
    void DropObject();

private:
    Routine HoldObject(float hitDistance);
    bool CanPickUp() const;
    bool ThirdPerson() const;
    float ZoomDistance() const;
    Vector3 RayDirection() const;
    SpringJoint& Dragger();

    Ref<FPSPlayer> player;
    Ref<FPSRigidBodyWalker> walker;
    Ref<InputControl> input;
    Ref<CameraControl> cameraControl;
    Ref<PlayerWeapons> weapons;
    Ref<Rigidbody> held;
    float useChangeTime = -16.0f;
    bool useWasHeld = false;
};
