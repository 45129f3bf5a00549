#pragma once
#include <cstdint>

/// The next draw in [0, 1) of an effect's own xorshift32 sequence in `state`, started from `seed` (0 is
/// taken as 1) when `state` is 0. Particles and camera shakes draw from their own sequences, so effects
/// never disturb the game's shared random sequence.
inline float NextEffectRandom(std::uint32_t& state, std::uint32_t seed) {
    if (state == 0) state = seed ? seed : 1;
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
}
