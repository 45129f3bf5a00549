#pragma once
#include <cstddef>
#include <string_view>

/// The roles of a humanoid body's bones, which an animator's data maps to child paths of its object.
enum class HumanBodyBones {
    Hips,
    Spine,
    Chest,
    Neck,
    Head,
    LeftUpperArm,
    LeftLowerArm,
    LeftHand,
    RightUpperArm,
    RightLowerArm,
    RightHand,
    LeftUpperLeg,
    LeftLowerLeg,
    LeftFoot,
    RightUpperLeg,
    RightLowerLeg,
    RightFoot,
    LeftEye,
    RightEye,
    LastBone
};

/// How many roles there are.
constexpr std::size_t kHumanBoneCount = static_cast<std::size_t>(HumanBodyBones::LastBone);

/// The role's key in animator data ("hips", "leftUpperArm"...).
std::string_view HumanBoneName(HumanBodyBones bone);
/// The role of a data key; LastBone when there is none.
HumanBodyBones HumanBoneFromName(std::string_view name);
