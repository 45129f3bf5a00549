/*
 * Finds a humanoid's bones below a root and bends them, after the animated pose is in place,
 * towards a look-at point and four limb goals. Bind fills the bone table and the rest rotations
 * that the other methods rely on. In a frame, ReturnToRest belongs before the pose is read,
 * BeginPass fills a request from the posed limb ends, and Solve applies it once the weights are
 * set. Roles without a transform are left out.
 */
#include "platform/animation/HumanoidRig.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"

namespace {
using B = HumanBodyBones;

struct Limb {
    B upper, lower, end;
};
// In AvatarIKGoal order.
constexpr Limb kLimbs[4] = {{B::LeftUpperLeg, B::LeftLowerLeg, B::LeftFoot},
                            {B::RightUpperLeg, B::RightLowerLeg, B::RightFoot},
                            {B::LeftUpperArm, B::LeftLowerArm, B::LeftHand},
                            {B::RightUpperArm, B::RightLowerArm, B::RightHand}};

std::size_t Index(B bone) {
    return static_cast<std::size_t>(bone);
}

// Turns a bone to `fraction` of a world turn, from its rotation before the pass.
void TurnBy(Transform* bone, const Quaternion& before, const Quaternion& turn, float fraction) {
    if (bone)
        bone->SetRotation((Quaternion::Slerp(Quaternion::identity, turn, fraction) * before).normalized());
}

Quaternion RotationOf(const Transform* bone) {
    return bone ? bone->rotation() : Quaternion::identity;
}
}  // namespace

// The rest rotation is whatever the bone holds at this moment, so bind while the object stands in
// its rest pose. Unmapped roles (empty path) are skipped and not counted as missing.
int HumanoidRig::Bind(Transform& root, const AnimatorController& controller) {
    Clear();
    int missing = 0;
    for (std::size_t i = 0; i < kHumanBoneCount; ++i) {
        const std::string& path = controller.humanBonePaths[i];
        if (path.empty()) continue;
        Transform* bone = root.Find(path);
        if (!bone) {
            ++missing;
            continue;
        }
        bones[i] = bone;
        rest[i] = bone->localRotation();
        restores[i] = true;
        // Bindings are compared by the transform they resolve to, not by path text, so two
        // spellings that reach the same bone still match.
        for (const CurveBinding& binding : controller.library.bindings)
            if (binding.property == CurveProperty::LocalRotation && root.Find(binding.path) == bone)
                restores[i] = false;  // the pose rewrites it every frame already
    }
    return missing;
}

// The rest rotations can stay, because they are read only where restores is set.
void HumanoidRig::Clear() {
    bones.fill(nullptr);
    restores.fill(false);
}

Transform* HumanoidRig::Bone(HumanBodyBones bone) const {
    const std::size_t i = Index(bone);
    return i < kHumanBoneCount ? bones[i].get() : nullptr;
}

void HumanoidRig::ReturnToRest() const {
    for (std::size_t i = 0; i < kHumanBoneCount; ++i)
        if (restores[i])
            if (Transform* bone = bones[i].get()) bone->SetLocalRotation(rest[i]);
}

// Goals start at the limb ends, so raising a weight without setting a target leaves the limb where
// the animation put it.
void HumanoidRig::BeginPass(IKRequest& request) const {
    request.lookAt = LookAtState();
    for (std::size_t g = 0; g < request.goals.size(); ++g) {
        IKGoalState& goal = request.goals[g];
        goal = IKGoalState();
        if (const Transform* end = Bone(kLimbs[g].end)) {
            goal.position = end->position();
            goal.rotation = end->rotation();
        }
    }
}

// The look-at goes first because turning the spine or chest carries along the arms parented to
// them; the limbs are then solved from where they ended up.
void HumanoidRig::Solve(const IKRequest& request, const Transform& root) const {
    SolveLookAt(request.lookAt);
    // Knees bend forwards, elbows backwards, when a limb is too straight to show its own bend.
    const Vector3 forward = root.forward();
    // Goals 0 and 1 are the feet, 2 and 3 the hands, so g < 2 selects the legs.
    for (std::size_t g = 0; g < request.goals.size(); ++g)
        SolveLimb(kLimbs[g].upper, kLimbs[g].lower, kLimbs[g].end, request.goals[g],
                  g < 2 ? forward : -forward);
}

void HumanoidRig::SolveLookAt(const LookAtState& look) const {
    const float weight = Mathf::Clamp01(look.weight);
    Transform* head = Bone(B::Head);
    if (!(weight > 0.0f) || !head) return;
    const Vector3 from = head->forward();
    const Vector3 to = look.position - head->position();
    // A target at the head's own position gives no direction to turn to.
    if (to.sqrMagnitude() < 1e-8f) return;
    // The whole turn from the head's facing to the target, limited by the clamp.
    Quaternion turn = Quaternion::FromToRotation(from, to);
    const float angle = Vector3::Angle(from, to);
    // Clamp weight 0.5 gives a limit of 90 degrees; a target 120 degrees away then keeps 90 / 120
    // = 0.75 of the turn.
    const float limit = 180.0f * (1.0f - Mathf::Clamp01(look.clampWeight));
    if (angle > limit)
        turn = Quaternion::Slerp(Quaternion::identity, turn, angle > 0.0f ? limit / angle : 0.0f);
    // Each part faces a share of the turn that never falls behind the part below it.
    const float body = Mathf::Clamp01(look.bodyWeight);
    // With body 0.4, head 0.5 and eyes 0.5, the head gets 0.4 + 0.6 * 0.5 = 0.7 and the eyes 0.7 +
    // 0.3 * 0.5 = 0.85.
    const float headShare = body + (1.0f - body) * Mathf::Clamp01(look.headWeight);
    const float eyesShare = headShare + (1.0f - headShare) * Mathf::Clamp01(look.eyesWeight);
    Transform* spine = Bone(B::Spine);
    Transform* chest = Bone(B::Chest);
    Transform* leftEye = Bone(B::LeftEye);
    Transform* rightEye = Bone(B::RightEye);
    // World rotations before any part turns: turning a parent would carry the children along.
    const Quaternion spine0 = RotationOf(spine), chest0 = RotationOf(chest), head0 = head->rotation();
    const Quaternion leftEye0 = RotationOf(leftEye), rightEye0 = RotationOf(rightEye);
    if (body > 0.0f) {
        // The spine takes half the body's share when a chest can complete it, and the whole share
        // otherwise. The shares are not added up, since each part is set to a world rotation.
        TurnBy(spine, spine0, turn, weight * body * (chest ? 0.5f : 1.0f));
        TurnBy(chest, chest0, turn, weight * body);
    }
    TurnBy(head, head0, turn, weight * headShare);
    TurnBy(leftEye, leftEye0, turn, weight * eyesShare);
    TurnBy(rightEye, rightEye0, turn, weight * eyesShare);
}

void HumanoidRig::SolveLimb(B upperRole, B lowerRole, B endRole, const IKGoalState& goal,
                            const Vector3& bendHint) const {
    Transform* upper = Bone(upperRole);
    Transform* lower = Bone(lowerRole);
    Transform* end = Bone(endRole);
    if (!upper || !lower || !end) return;
    const float positionWeight = Mathf::Clamp01(goal.positionWeight);
    const float rotationWeight = Mathf::Clamp01(goal.rotationWeight);
    if (positionWeight > 0.0f) {
        const Vector3 a = upper->position(), b = lower->position(), c = end->position();
        // The weight moves the target, not the resulting angles: at 0.5 the limb reaches for the
        // point halfway between its present end and the goal.
        const Vector3 target = Vector3::Lerp(c, goal.position, positionWeight);
        const float upperLength = (b - a).magnitude(), lowerLength = (c - b).magnitude();
        const Vector3 reach = target - a;
        const float reachLength = reach.magnitude();
        // A bone or reach of almost no length has no usable direction, and dividing by it would
        // blow up.
        if (upperLength > 1e-5f && lowerLength > 1e-5f && reachLength > 1e-5f) {
            const Vector3 along = reach / reachLength;
            // Out of reach, the limb stretches straight towards the goal; too near, it folds.
            const float d = std::clamp(reachLength, std::fabs(upperLength - lowerLength) + 1e-4f,
                                       upperLength + lowerLength - 1e-4f);
            // The bend keeps the side the joint is on now (or the hint's side when the limb is straight).
            Vector3 side = Vector3::ProjectOnPlane(b - a, along);
            if (side.sqrMagnitude() < 1e-8f) side = Vector3::ProjectOnPlane(bendHint, along);
            // Last resort when the hint runs along the reach as well, as for an arm reaching
            // straight back.
            if (side.sqrMagnitude() < 1e-8f) side = Vector3::ProjectOnPlane(Vector3::up, along);
            side = side.normalized();
            // Law of cosines: foot is how far along the reach the joint lies, height how far off
            // it. Lengths 3 and 4 with d = 5 give foot = (9 - 16 + 25) / 10 = 1.8 and height =
            // sqrt(9 - 3.24) = 2.4.
            const float foot = (upperLength * upperLength - lowerLength * lowerLength + d * d) / (2.0f * d);
            const float height = std::sqrt(std::max(0.0f, upperLength * upperLength - foot * foot));
            const Vector3 joint = a + along * foot + side * height;
            upper->SetRotation(
                (Quaternion::FromToRotation(b - a, joint - a) * upper->rotation()).normalized());
            // Read again, because turning the upper bone has moved the lower one and the end.
            const Vector3 jointNow = lower->position();
            // Aims at the clamped distance d, not at the raw target, which may be out of reach.
            lower->SetRotation(
                (Quaternion::FromToRotation(end->position() - jointNow, a + along * d - jointNow) *
                 lower->rotation())
                    .normalized());
        }
    }
    // Comes last, because turning the upper and lower bones also turns the end.
    if (rotationWeight > 0.0f)
        end->SetRotation(Quaternion::Slerp(end->rotation(), goal.rotation, rotationWeight));
}
