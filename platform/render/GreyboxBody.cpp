/*
 * Builds a simple body by walking fixed chains of humanoid bones and hanging a primitive on the
 * bone that carries it. Two mapped neighbours in a chain yield one box, measured in the first
 * bone's local space, so the pose at the time of the call sets the lengths. Parts refer to bones
 * by their index in the renderer's list, which grows as bones are first needed.
 */
#include "platform/render/GreyboxBody.h"

#include "platform/animation/Animator.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace {
using B = HumanBodyBones;

// Chains of roles, joint to tip: each mapped bone's box reaches the next mapped bone of its chain.
constexpr B kNone = B::LastBone;
constexpr B kChains[5][5] = {{B::Hips, B::Spine, B::Chest, B::Neck, B::Head},
                             {B::LeftUpperArm, B::LeftLowerArm, B::LeftHand, kNone, kNone},
                             {B::RightUpperArm, B::RightLowerArm, B::RightHand, kNone, kNone},
                             {B::LeftUpperLeg, B::LeftLowerLeg, B::LeftFoot, kNone, kNone},
                             {B::RightUpperLeg, B::RightLowerLeg, B::RightFoot, kNone, kNone}};

int BoneIndex(SkinnedMeshRenderer& skin, Transform& bone) {
    for (std::size_t i = 0; i < skin.bones.size(); ++i)
        if (skin.bones[i].get() == &bone) return static_cast<int>(i);
    // Appending leaves the indices stored in earlier parts valid.
    skin.bones.emplace_back(&bone);
    return static_cast<int>(skin.bones.size()) - 1;
}

// A box from `from`'s joint to `to`'s, carried by `from`.
void AddSegment(SkinnedMeshRenderer& skin, Transform& from, const Transform& to, float thickness) {
    const Vector3 span = from.InverseTransformPoint(to.position());
    const float length = span.magnitude();
    // Joints that coincide give no direction to turn a box to, so they get none.
    if (length < 1e-4f) return;
    SkinnedPart& part =
        skin.AddPart(BoneIndex(skin, from), PrimitiveType::Box, span * 0.5f, {thickness, length, thickness});
    // The box is long along y until turned: a span of (0.3, 0, 0) gives length 0.3, centre (0.15,
    // 0, 0) and a turn from up to +x.
    part.rotation = Quaternion::FromToRotation(Vector3::up, span);
}
}  // namespace

void AddGreyboxBody(const Animator& animator, SkinnedMeshRenderer& skin, float thickness) {
    for (const auto& chain : kChains) {
        Transform* from = nullptr;
        for (B role : chain) {
            Transform* to = role == kNone ? nullptr : animator.GetBoneTransform(role);
            // An unmapped bone leaves `from` as it was, so the next box bridges the gap: without a
            // Chest, Spine reaches straight to Neck.
            if (!to) continue;
            if (from) AddSegment(skin, *from, *to, thickness);
            from = to;
        }
    }
    // Centred one thickness above the joint and two across, so the sphere's lowest point rests on
    // the joint.
    if (Transform* head = animator.GetBoneTransform(B::Head))
        skin.AddPart(BoneIndex(skin, *head), PrimitiveType::Sphere, {0, thickness, 0},
                     Vector3::one * 2.0f * thickness);
    for (B end : {B::LeftHand, B::RightHand, B::LeftFoot, B::RightFoot})
        if (Transform* bone = animator.GetBoneTransform(end))
            skin.AddPart(BoneIndex(skin, *bone), PrimitiveType::Box, Vector3::zero, Vector3::one * thickness);
    if (!skin.rootBone) skin.rootBone = animator.GetBoneTransform(B::Hips);
}
