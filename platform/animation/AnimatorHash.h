#pragma once
#include <cstdint>
#include <string_view>

/// The 32-bit name hash the animator uses for parameters, states and layers (FNV-1a). Stable across runs
/// and builds, so game code may compute hashes once (even at compile time) and keep them.
constexpr int AnimatorHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}
