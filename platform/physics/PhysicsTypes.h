#pragma once
#include <cstdint>

/// Whether a query reports trigger colliders; UseGlobal follows Physics::queriesHitTriggers.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

/// How a force given to a rigid body is applied.
enum class ForceMode {
    /// Newtons, spread over the next fixed step (mass matters).
    Force,
    /// m/s², spread over the next fixed step (mass does not matter).
    Acceleration,
    /// N·s, applied at once (mass matters).
    Impulse,
    /// m/s, applied at once (mass does not matter).
    VelocityChange,
};

/// Axes along or about which a rigid body may not move; the axes are the world's.
enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezePosition = 14,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezeRotation = 112,
    FreezeAll = 126,
};

/// Union of two constraint sets.
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
/// Intersection of two constraint sets.
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
/// Every constraint not in the set.
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return static_cast<RigidbodyConstraints>(~static_cast<std::uint32_t>(a) &
                                             static_cast<std::uint32_t>(RigidbodyConstraints::FreezeAll));
}
/// True when every constraint of `part` is in `set`.
constexpr bool HasConstraints(RigidbodyConstraints set, RigidbodyConstraints part) {
    return (set & part) == part;
}

/// Discrete bodies may pass through thin walls at high speed; continuous ones sweep their motion.
enum class CollisionDetectionMode { Discrete, Continuous };

/// Layer masks: bit n stands for layer n (0..31).
struct LayerMask {
    /// The mask holding just this layer; 0 for a layer outside 0..31.
    static constexpr int Of(int layer) {
        return layer >= 0 && layer < 32 ? static_cast<int>(1u << static_cast<unsigned>(layer)) : 0;
    }
    /// True when the mask holds the layer.
    static constexpr bool Contains(int mask, int layer) { return (mask & Of(layer)) != 0; }
};
