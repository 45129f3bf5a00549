/*
 * Translates between bone roles and their data keys through one table, indexed one way and
 * searched the other.
 */
#include "platform/animation/HumanBodyBones.h"

#include <array>

namespace {
// Must follow the order of the HumanBodyBones enumerators, since both lookups cast between index
// and role.
constexpr std::array<std::string_view, kHumanBoneCount> kNames = {
    "hips",          "spine",        "chest",        "neck",          "head",
    "leftUpperArm",  "leftLowerArm", "leftHand",     "rightUpperArm", "rightLowerArm",
    "rightHand",     "leftUpperLeg", "leftLowerLeg", "leftFoot",      "rightUpperLeg",
    "rightLowerLeg", "rightFoot",    "leftEye",      "rightEye"};
}  // namespace

std::string_view HumanBoneName(HumanBodyBones bone) {
    const auto index = static_cast<std::size_t>(bone);
    // LastBone has no key and gives an empty view.
    return index < kHumanBoneCount ? kNames[index] : std::string_view();
}

HumanBodyBones HumanBoneFromName(std::string_view name) {
    for (std::size_t i = 0; i < kHumanBoneCount; ++i)
        if (kNames[i] == name) return static_cast<HumanBodyBones>(i);
    return HumanBodyBones::LastBone;
}
