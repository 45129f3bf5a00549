#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

class Transform;

namespace CombatAI {

class AnimationScript;

/// Bends a standing soldier's spine so its gun points at the target, easing there and back; an axis that
/// would have to bend too far is left straight.
class RotateToAimGunScript : public Behaviour {
public:
    Ref<Transform> spineBone;
    Ref<Transform> bulletSpawnTransform;
    Ref<Transform> targetTransform;
    bool shouldDebug = false;
    /// Degrees each local axis of the spine may turn.
    Vector3 maximumRotationAngles{90.0f, 90.0f, 90.0f};
    float rotationSpeed = 5.0f;
    /// The spine's local rotation as this component left it last frame.
    Quaternion spineRotationLastFrame;
    Vector3 tempSpineLocalEulerAngles;
    bool isEnabled = false;
    /// Nearer than this (m) the spine does not bend.
    float minDistToAim = 0.0f;
    Quaternion targetRot;
    int maxIterations = 2;
    /// Degrees: good enough for the fine aim.
    float minAngle = 5.0f;
    bool useHighQualityAiming = false;
    bool stopForCover = false;
    Ref<AnimationScript> animationScript;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    void Activate();
    void Deactivate() { isEnabled = false; }
    void SetTargetTransform(Ref<Transform> t, Ref<AnimationScript> body);

private:
    bool Standing() const;
    bool ShouldAim() const;
    Quaternion AimedLocalRotation() const;
    Quaternion ClampedLocal(const Quaternion& local) const;
};

}  // namespace CombatAI
