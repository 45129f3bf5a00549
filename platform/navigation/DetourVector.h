#pragma once
#include "platform/math/Vector3.h"

// Detour keeps points as float[3] in the same axes as the game (y up), so conversion is a copy.

/// A game vector as Detour's three floats.
struct DtVec {
    /// x, y, z.
    float v[3];
    /// Copies the vector's components.
    explicit DtVec(const Vector3& p) : v{p.x, p.y, p.z} {}
    /// The pointer Detour's functions take.
    const float* get() const { return v; }
};

/// Three Detour floats as a game vector.
inline Vector3 FromDt(const float* p) {
    return {p[0], p[1], p[2]};
}

/// Writes a game vector into Detour's three floats.
inline void ToDt(const Vector3& p, float* out) {
    out[0] = p.x;
    out[1] = p.y;
    out[2] = p.z;
}
