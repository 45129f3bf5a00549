#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/RaycastHit.h"

class Animator;
class Rigidbody;
class Transform;

namespace CombatAI {

/// A body that can fall limp as a ragdoll and blend back into animation: it stands up where the ragdoll
/// lay, facing the way it lay, then eases each bone from the fallen pose into the get-up animation.
class RagdollHelper : public Behaviour {
public:
    enum class RagdollState { animated = 0, ragdolled = 1, blendToAnim = 2 };
    /// One bone of the body and its pose when the ragdoll ended.
    struct BodyPart {
        Ref<Transform> transform;
        Vector3 storedPosition;
        Quaternion storedRotation;
    };

    RagdollState state = RagdollState::animated;
    float ragdollToAnimatorBlendTime = 0.5f;
    float animatorToGetUpTransitionTime = 0.05f;
    float ragdollingEndTime = -100.0f;
    Vector3 ragdolledHipPosition;
    Vector3 ragdolledHeadPosition;
    Vector3 ragdolledFeetPosition;
    std::vector<BodyPart> bodyParts;
    Ref<Animator> anim;

    bool ragdolled() const { return state != RagdollState::animated; }
    /// True lets the body fall (physics on, animator off); false starts the blend back into animation.
    void SetRagdolled(bool value);
    /// Moves the time scale towards `targetTimeScale` by `duration` × the real frame time each frame.
    void SlowMotion(float targetTimeScale, float duration);

    void Start() override;
    void LateUpdate() override;

private:
    void SetKinematic(bool kinematic);
    void StoreFallenPose();
    void PlaceOnFallenSpot(Transform& hips);
    float GroundHeight(const Vector3& from);
    Routine SlowMotionRoutine(float target, float duration);
    bool IsOwnBone(const Transform& other) const;
    std::vector<Ref<Rigidbody>> bodies;
    std::vector<RaycastHit> groundHits;
};

}  // namespace CombatAI
