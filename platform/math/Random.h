#pragma once
#include <cstdint>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

/// The game's one random source: a single deterministic xorshift128 generator shared by all game code
/// (which runs on the main thread only). Seeding it, or restoring a saved State, replays every draw.
class Random {
public:
    /// The full generator state; copy it out with GetState and back with SetState to replay draws.
    struct State {
        /// The four 32-bit words of the xorshift128 state (never all zero).
        std::uint32_t s0, s1, s2, s3;
    };

    /// The seed the generator starts from, and returns to on Reset.
    static constexpr int defaultSeed = 0;

    /// Restarts the sequence from a seed; equal seeds give equal sequences.
    static void InitState(int seed);
    /// Back to defaultSeed (the engine calls this between tests).
    static void Reset() { InitState(defaultSeed); }
    /// A copy of the current state.
    static State GetState();
    /// Continues from a state copied earlier; an all-zero state (which would stall) is replaced by the
    /// default seed's.
    static void SetState(const State& state);

    /// A float in [0, 1], both ends included.
    static float value();
    /// An int with min <= r < max; min when min == max; in (max, min] when min > max.
    static int Range(int min, int max);
    /// A float between min and max, both ends included (either order).
    static float Range(float min, float max);
    /// A point inside or on the sphere of radius 1, spread evenly through its volume.
    static Vector3 insideUnitSphere();
    /// A point on the sphere of radius 1, spread evenly over its surface.
    static Vector3 onUnitSphere();
    /// A point inside or on the circle of radius 1, spread evenly over its area.
    static Vector2 insideUnitCircle();
    /// A rotation spread evenly over all orientations.
    static Quaternion rotation();

private:
    static std::uint32_t NextUInt();
};
