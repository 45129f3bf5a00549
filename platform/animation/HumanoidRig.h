#pragma once
#include <array>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/HumanBodyBones.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

/// The four limb ends inverse kinematics can pull.
enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };

/// Where one limb end is pulled to, and how strongly (0: the animated pose, 1: the goal).
struct IKGoalState {
    /// World point the limb end reaches for.
    Vector3 position;
    /// World rotation the limb end turns to.
    Quaternion rotation;
    /// How far toward the point (0..1).
    float positionWeight = 0.0f;
    /// How far toward the rotation (0..1).
    float rotationWeight = 0.0f;
};

/// A look-at: the point and the weights of SetLookAtWeight.
struct LookAtState {
    /// World point looked at.
    Vector3 position;
    /// Overall weight, and the shares of the body (spine and chest), head and eyes; clamp 0 lets the head
    /// turn all the way round, 1 not at all, 0.5 up to 90 degrees.
    float weight = 0.0f;
    float bodyWeight = 0.0f;
    float headWeight = 1.0f;
    float eyesWeight = 0.0f;
    float clampWeight = 0.5f;
};

/// What one inverse-kinematics pass asks for.
struct IKRequest {
    /// The look-at.
    LookAtState lookAt;
    /// The limb goals, in AvatarIKGoal order.
    std::array<IKGoalState, 4> goals;
};

/// The humanoid bones of one animator, found by the roles of its data, and the simple inverse kinematics
/// applied to them after the pose: a look-at turning spine, chest, head and eyes, and two-bone limbs
/// (upper, lower, end) bent in their present plane to reach a goal. Allocates nothing after Bind.
class HumanoidRig {
public:
    /// Finds each mapped role below `root`, and remembers the rest rotation of the bones no clip of the
    /// controller rotates. Returns how many mapped roles have no transform.
    int Bind(Transform& root, const AnimatorController& controller);
    /// Forgets every bone.
    void Clear();
    /// The bone of a role, or nullptr.
    Transform* Bone(HumanBodyBones bone) const;
    /// Puts the bones no clip rotates back to their rest rotation, so the last frame's turns do not add up.
    void ReturnToRest() const;
    /// A request with every goal at its limb end's present pose, all weights 0 (the look-at off).
    void BeginPass(IKRequest& request) const;
    /// Applies a request: the look-at first, then the four limbs.
    void Solve(const IKRequest& request, const Transform& root) const;

private:
    void SolveLookAt(const LookAtState& look) const;
    void SolveLimb(HumanBodyBones upper, HumanBodyBones lower, HumanBodyBones end, const IKGoalState& goal,
                   const Vector3& bendHint) const;
    std::array<Ref<Transform>, kHumanBoneCount> bones;
    std::array<Quaternion, kHumanBoneCount> rest;
    std::array<bool, kHumanBoneCount> restores{};
};
