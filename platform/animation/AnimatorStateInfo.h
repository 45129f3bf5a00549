#pragma once
#include <string_view>

#include "platform/animation/AnimatorHash.h"

/// Where a layer of an animator stands in one of its states.
struct AnimatorStateInfo {
    /// Hash of "Layer.State".
    int fullPathHash = 0;
    /// Hash of the state's short name.
    int nameHash = 0;
    /// Time in clip lengths since the state began: the whole part counts loops; past 1 on a state that does
    /// not loop means its last pose is holding.
    float normalizedTime = 0.0f;
    /// Length in seconds of the state's clip at speed 1 (1 for a state without a clip).
    float length = 0.0f;
    /// The state's own speed factor, times its speed parameter.
    float speed = 1.0f;
    /// Whether the state's clip loops.
    bool loop = false;

    /// True when `name` is the state's short name or its "Layer.State" name.
    bool IsName(std::string_view name) const {
        const int hash = AnimatorHash(name);
        return hash == nameHash || hash == fullPathHash;
    }
};

/// Which clock an animator follows: game time (stops at time scale 0) or real time (pause menus).
enum class AnimatorUpdateMode { Normal, UnscaledTime };
