/*
 * Scalar helpers that hold no state between calls: the one shared datum is a permutation table
 * built at compile time for the noise, and the spring's velocity belongs to the caller. The angle
 * functions build on each other: Repeat wraps a difference into one turn, DeltaAngle makes it
 * signed, and the angle variants use that to turn a circular problem into a straight-line one.
 * Several branches exist to keep NaN, empty lists or out-of-range values away from undefined casts
 * and divisions by zero.
 */
#include "platform/math/Mathf.h"

#include <array>
#include <cstdint>

namespace {

// Lattice hash for the noise: 0..255 shuffled once by a fixed LCG, doubled so lookups need no wrap.
constexpr std::array<std::uint8_t, 512> MakeNoisePermutation() {
    std::array<std::uint8_t, 256> p{};
    for (int i = 0; i < 256; ++i)
        p[i] = static_cast<std::uint8_t>(i);
    std::uint32_t state = 0x5EED1234u;
    // Shuffles from the top down: slot i swaps with some slot in 0..i, so every value 0..255 still
    // occurs exactly once.
    for (int i = 255; i > 0; --i) {
        state = state * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after very short cycles, so the lowest eight are
        // dropped before the modulo.
        const int j = static_cast<int>((state >> 8) % static_cast<std::uint32_t>(i + 1));
        const std::uint8_t swap = p[i];
        p[i] = p[j];
        p[j] = swap;
    }
    // The largest index PerlinNoise forms is 255 + 255 + 1 = 511, the last entry here.
    std::array<std::uint8_t, 512> doubled{};
    for (int i = 0; i < 512; ++i)
        doubled[i] = p[i & 255];
    return doubled;
}

constexpr std::array<std::uint8_t, 512> kNoisePermutation = MakeNoisePermutation();

// Eight unit gradients: the axes and the diagonals.
float NoiseGradient(int hash, float x, float y) {
    constexpr float d = 0.70710678f;
    switch (hash & 7) {
        case 0:
            return x;
        case 1:
            return -x;
        case 2:
            return y;
        case 3:
            return -y;
        case 4:
            return d * (x + y);
        case 5:
            return d * (-x + y);
        case 6:
            return d * (x - y);
        default:
            return d * (-x - y);
    }
}

// Quintic with zero first and second derivatives at t = 0 and t = 1, so neighbouring cells join
// without a visible crease. It gives 0.5 at t = 0.5.
float NoiseFade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

// Whole part wrapped into the 256-cell period, computed in double so huge inputs stay defined.
int NoiseCell(double floored) {
    // Flooring the quotient wraps negatives upwards: -1 gives -1 + 256 = 255, and 256 gives 0.
    return static_cast<int>(floored - 256.0 * std::floor(floored / 256.0)) & 255;
}

}  // namespace

float Mathf::Min(std::initializer_list<float> values) {
    if (values.size() == 0) return 0.0f;
    // Starting from the first element rather than 0 keeps {3, 5} from answering 0; the Max
    // overloads do the same for all-negative lists.
    float result = *values.begin();
    for (float v : values)
        result = Min(result, v);
    return result;
}

int Mathf::Min(std::initializer_list<int> values) {
    if (values.size() == 0) return 0;
    int result = *values.begin();
    for (int v : values)
        result = Min(result, v);
    return result;
}

float Mathf::Max(std::initializer_list<float> values) {
    if (values.size() == 0) return 0.0f;
    float result = *values.begin();
    for (float v : values)
        result = Max(result, v);
    return result;
}

int Mathf::Max(std::initializer_list<int> values) {
    if (values.size() == 0) return 0;
    int result = *values.begin();
    for (int v : values)
        result = Max(result, v);
    return result;
}

float Mathf::Round(float f) {
    // In double the fraction of a float is exact, so halves are recognised reliably.
    const double floored = std::floor(static_cast<double>(f));
    // NaN and the infinities give a NaN fraction, fail both tests below and leave through the last
    // return unchanged.
    const double fraction = static_cast<double>(f) - floored;
    if (fraction > 0.5) return static_cast<float>(floored + 1.0);
    if (fraction < 0.5) return static_cast<float>(floored);
    // fmod keeps the sign of its dividend, so an odd negative floor gives -1; comparing with 0
    // covers both signs. For -0.5 the floor is -1, which is odd, so the result is 0.
    return static_cast<float>(std::fmod(floored, 2.0) == 0.0 ? floored : floored + 1.0);
}

int Mathf::SaturatingToInt(float whole) {
    // NaN must be caught first, because it fails both range tests and would reach the undefined
    // cast.
    if (std::isnan(whole)) return 0;
    // The limit is 2^31 because float cannot hold 2^31 - 1; with >= every value that reaches the
    // cast fits.
    if (whole >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (whole <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(whole);
}

float Mathf::Clamp(float value, float min, float max) {
    // NaN fails both comparisons and is returned as it came.
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

int Mathf::Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

float Mathf::InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    // Also works for a descending range: a = 10, b = 0, value = 7.5 gives -2.5 / -10 = 0.25.
    return Clamp01((value - a) / (b - a));
}

float Mathf::LerpAngle(float a, float b, float t) {
    // The result is not wrapped: halfway from 350 to 10 is 350 + 20 * 0.5 = 360.
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    // Within reach, the caller's own target is returned rather than an equivalent angle. Otherwise
    // the goal is current + delta: from 350 to 10 with a step of 5, MoveTowards heads for 370 and
    // returns 355.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::DeltaAngle(float current, float target) {
    // From 10 to 350 the wrapped difference is 340, which becomes -20; exactly 180 stays positive.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // Written as a negation so that a NaN step is also rejected; the velocity is left untouched.
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Rational approximation of exp(-x), cheap and stable for long steps: at x = 1 it gives 0.3683
    // against 0.3679.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    // Speed is limited by shortening the distance the spring sees. With an infinite maxSpeed the
    // clamp changes nothing.
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // The spring never carries the value past where it was asked to go.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        // Moving up, both sides of the test are true only past the goal; moving down, both are
        // false only at or past it. The velocity is cleared too, or the next call would start by
        // pushing beyond the goal.
        output = originalTarget;
        currentVelocity = 0.0f;
    }
    return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                             float maxSpeed, float deltaTime) {
    // Re-expresses the target within half a turn of current, so 350 to 10 becomes 350 to 370 and
    // the plain spring takes the short way.
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

float Mathf::Repeat(float t, float length) {
    const double l = length;
    // Flooring rather than truncating brings negatives into range: -30 with length 360 gives -30 +
    // 360 = 330.
    const float wrapped = static_cast<float>(t - std::floor(t / l) * l);
    // Rounding can land exactly on length (or a hair below zero); both mean the start of the period.
    if (wrapped >= length || wrapped < 0.0f) return 0.0f;
    return wrapped;
}

float Mathf::PingPong(float t, float length) {
    // One bounce takes twice the length: with length 3, t = 5 gives 3 - |5 - 3| = 1.
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
}

bool Mathf::Approximately(float a, float b) {
    // The Epsilon term matters near zero: for two zeros the relative tolerance is 0, and the
    // strict < would call them different.
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

int Mathf::NextPowerOfTwo(int value) {
    if (value <= 0 || value > (1 << 30)) return 0;
    // Subtracting one first lets an exact power map to itself. The shifts then fill every bit
    // below the highest: 5 becomes 4, then 7, then 8.
    std::uint32_t v = static_cast<std::uint32_t>(value) - 1u;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return static_cast<int>(v + 1u);
}

int Mathf::ClosestPowerOfTwo(int value) {
    if (value <= 0) return 0;
    const int next = NextPowerOfTwo(value);
    // Zero here means value is above 2^30, the largest power of two an int can hold.
    if (next == 0) return 1 << 30;
    const int previous = next == value ? next : next >> 1;
    // For 6 both distances are 2 and 8 wins; for 5 they are 3 and 1, so 4 wins.
    return next - value <= value - previous ? next : previous;
}

float Mathf::PerlinNoise(float x, float y) {
    const double fx = std::floor(static_cast<double>(x));
    const double fy = std::floor(static_cast<double>(y));
    const int xi = NoiseCell(fx);
    const int yi = NoiseCell(fy);
    const float xf = static_cast<float>(x - fx);
    const float yf = static_cast<float>(y - fy);
    const auto& p = kNoisePermutation;
    // Each corner hashes its own lattice coordinates, so adjacent cells agree on the corners they
    // share. Index xi + 1 may be 256, which repeats entry 0 and makes the noise tile every 256
    // units.
    const int h00 = p[p[xi] + yi];
    const int h10 = p[p[xi + 1] + yi];
    const int h01 = p[p[xi] + yi + 1];
    const int h11 = p[p[xi + 1] + yi + 1];
    const float u = NoiseFade(xf);
    const float v = NoiseFade(yf);
    // Each gradient is dotted with the offset from its own corner. That offset is zero at the
    // corner itself, which is why grid points give 0.5.
    const float bottom = LerpUnclamped(NoiseGradient(h00, xf, yf), NoiseGradient(h10, xf - 1.0f, yf), u);
    const float top =
        LerpUnclamped(NoiseGradient(h01, xf, yf - 1.0f), NoiseGradient(h11, xf - 1.0f, yf - 1.0f), u);
    const float noise = LerpUnclamped(bottom, top, v);
    // Unit gradients keep 2D noise within +-sqrt(1/2); map that onto [0, 1].
    return Clamp01(0.5f + noise * 0.70710678f);
}
