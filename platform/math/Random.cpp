#include "platform/math/Random.h"

#include <cmath>

#include "platform/math/Mathf.h"

namespace {

// Spreads a seed over four words with a multiplicative step; the +1 keeps the state from being all zero.
constexpr Random::State Seeded(int seed) {
    Random::State state{};
    state.s0 = static_cast<std::uint32_t>(seed);
    state.s1 = state.s0 * 1812433253u + 1u;
    state.s2 = state.s1 * 1812433253u + 1u;
    state.s3 = state.s2 * 1812433253u + 1u;
    return state;
}

constinit Random::State g_state = Seeded(Random::defaultSeed);

constexpr std::uint32_t kValueMask = 0x7FFFFFu;

}  // namespace

void Random::InitState(int seed) {
    g_state = Seeded(seed);
}

Random::State Random::GetState() {
    return g_state;
}

void Random::SetState(const State& state) {
    const bool stalled = state.s0 == 0 && state.s1 == 0 && state.s2 == 0 && state.s3 == 0;
    g_state = stalled ? Seeded(defaultSeed) : state;
}

std::uint32_t Random::NextUInt() {
    State& s = g_state;
    const std::uint32_t t = s.s0 ^ (s.s0 << 11);
    s.s0 = s.s1;
    s.s1 = s.s2;
    s.s2 = s.s3;
    s.s3 = s.s3 ^ (s.s3 >> 19) ^ t ^ (t >> 8);
    return s.s3;
}

float Random::value() {
    // 23 bits over 2^23 - 1 steps, so both 0 and 1 can come out exactly.
    return static_cast<float>(NextUInt() & kValueMask) / static_cast<float>(kValueMask);
}

int Random::Range(int min, int max) {
    if (min == max) return min;
    // The span is computed in 64 bits so even Range(INT_MIN, INT_MAX) cannot overflow.
    const std::int64_t span = static_cast<std::int64_t>(max) - static_cast<std::int64_t>(min);
    const std::uint64_t width = static_cast<std::uint64_t>(span < 0 ? -span : span);
    const std::int64_t offset = static_cast<std::int64_t>(NextUInt() % width);
    return static_cast<int>(span > 0 ? min + offset : min - offset);
}

float Random::Range(float min, float max) {
    const float result = Mathf::LerpUnclamped(min, max, value());
    // Rounding in the blend must not step outside the requested interval.
    return min <= max ? Mathf::Clamp(result, min, max) : Mathf::Clamp(result, max, min);
}

Vector3 Random::onUnitSphere() {
    const float z = Range(-1.0f, 1.0f);
    const float angle = value() * 2.0f * Mathf::PI;
    const float ring = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
    return {ring * std::cos(angle), ring * std::sin(angle), z};
}

Vector3 Random::insideUnitSphere() {
    const Vector3 direction = onUnitSphere();
    return direction * std::cbrt(value());
}

Vector2 Random::insideUnitCircle() {
    const float angle = value() * 2.0f * Mathf::PI;
    const float radius = std::sqrt(value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

Quaternion Random::rotation() {
    // Three uniform numbers mapped evenly onto the unit 3-sphere of rotations.
    const float u1 = value();
    const float a = value() * 2.0f * Mathf::PI;
    const float b = value() * 2.0f * Mathf::PI;
    const float r1 = std::sqrt(1.0f - u1);
    const float r2 = std::sqrt(u1);
    return Quaternion(r1 * std::sin(a), r1 * std::cos(a), r2 * std::sin(b), r2 * std::cos(b)).normalized();
}
