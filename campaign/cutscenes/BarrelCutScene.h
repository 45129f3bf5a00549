#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

/// A scripted shooter that fires at an explosive barrel in bullet time until the barrel is gone: his
/// shots find their way onto it, fall silent once it is worn through, and the blast's sound plays once.
class BarrelCutScene : public Behaviour {
public:
    /// The barrel.
    Ref<Transform> target;
    AudioClipRef fireSnd;
    int layerMask = Physics::DefaultRaycastLayers;
    RaycastHit hit;
    /// Shots still sound.
    bool isBulletAllowed = true;
    /// The blast's sound is still to come.
    bool once = true;
    Quaternion fireRotation;
    /// Shots per second.
    float fireRate = 12.0f;
    /// Largest deviation of a shot in pitch and yaw, in degrees.
    float inaccuracy = 5.0f;
    /// Game time of the next shot.
    float nextTimeToFire = 0.0f;

    void Start() override;
    void FixedUpdate() override;
    /// Animation event: the shots go silent.
    void StopBulets();
    const MessageTable& Messages() const override;

private:
    void Shoot();
    void Struck(GameObject& struck);
};

/// Moves its object backwards along its own axis at one unit per second of game time.
class MoveBackwards : public Behaviour {
public:
    void Update() override;
};
