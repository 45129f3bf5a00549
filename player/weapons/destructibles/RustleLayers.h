#pragma once
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

/// Who makes fences and foliage rustle: the player (layer 11) and the kit's characters (layer 13).
namespace RustleLayers {
inline bool Rustles(const Collider& other) {
    const int layer = other.gameObject().layer;
    return layer == 11 || layer == 13;
}
}  // namespace RustleLayers
