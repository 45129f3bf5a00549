#pragma once
#include <cmath>
#include <initializer_list>
#include <limits>

#include "platform/time/Time.h"

/// Float maths the game's formulas are written against. Angles are in degrees unless a name says radians.
struct Mathf {
    /// The ratio of a circle's circumference to its diameter.
    static constexpr float PI = 3.14159265358979f;
    /// Multiply degrees by this to get radians.
    static constexpr float Deg2Rad = PI / 180.0f;
    /// Multiply radians by this to get degrees.
    static constexpr float Rad2Deg = 180.0f / PI;
    /// The smallest positive float (a denormal); used as the floor of Approximately's tolerance.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    /// Positive infinity (the default "no limit" for speeds).
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    /// Negative infinity.
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    /// Absolute value.
    static float Abs(float f) { return std::fabs(f); }
    /// Absolute value of an int.
    static int Abs(int value) { return value < 0 ? -value : value; }
    /// Smaller of two floats.
    static float Min(float a, float b) { return a < b ? a : b; }
    /// Smaller of two ints.
    static int Min(int a, int b) { return a < b ? a : b; }
    /// Smallest of a list; 0 for an empty list.
    static float Min(std::initializer_list<float> values);
    /// Smallest of a list; 0 for an empty list.
    static int Min(std::initializer_list<int> values);
    /// Larger of two floats.
    static float Max(float a, float b) { return a > b ? a : b; }
    /// Larger of two ints.
    static int Max(int a, int b) { return a > b ? a : b; }
    /// Largest of a list; 0 for an empty list.
    static float Max(std::initializer_list<float> values);
    /// Largest of a list; 0 for an empty list.
    static int Max(std::initializer_list<int> values);

    /// Square root (NaN for negatives).
    static float Sqrt(float f) { return std::sqrt(f); }
    /// f raised to the power p.
    static float Pow(float f, float p) { return std::pow(f, p); }
    /// e raised to the power.
    static float Exp(float power) { return std::exp(power); }
    /// Natural logarithm.
    static float Log(float f) { return std::log(f); }
    /// Logarithm in the given base.
    static float Log(float f, float base) { return std::log(f) / std::log(base); }
    /// Base-10 logarithm.
    static float Log10(float f) { return std::log10(f); }
    /// Sine of an angle in radians.
    static float Sin(float radians) { return std::sin(radians); }
    /// Cosine of an angle in radians.
    static float Cos(float radians) { return std::cos(radians); }
    /// Tangent of an angle in radians.
    static float Tan(float radians) { return std::tan(radians); }
    /// Arc-sine in radians.
    static float Asin(float f) { return std::asin(f); }
    /// Arc-cosine in radians.
    static float Acos(float f) { return std::acos(f); }
    /// Arc-tangent in radians.
    static float Atan(float f) { return std::atan(f); }
    /// Angle in radians of the point (x, y), i.e. atan(y / x) in the right quadrant.
    static float Atan2(float y, float x) { return std::atan2(y, x); }

    /// Largest whole number not above f.
    static float Floor(float f) { return std::floor(f); }
    /// Smallest whole number not below f.
    static float Ceil(float f) { return std::ceil(f); }
    /// Floor as an int (saturating outside the int range; 0 for NaN, as for all the ...ToInt functions).
    static int FloorToInt(float f) { return SaturatingToInt(std::floor(f)); }
    /// Ceil as an int.
    static int CeilToInt(float f) { return SaturatingToInt(std::ceil(f)); }
    /// Nearest whole number; exact halves go to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
    static float Round(float f);
    /// Round as an int, same halves-to-even rule.
    static int RoundToInt(float f) { return SaturatingToInt(Round(f)); }
    /// 1 for zero and positives, -1 for negatives.
    static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    /// value limited to [min, max].
    static float Clamp(float value, float min, float max);
    /// value limited to [min, max].
    static int Clamp(int value, int min, int max);
    /// value limited to [0, 1].
    static float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    /// a to b by t, with t limited to [0, 1].
    static float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
    /// a to b by t, extrapolating outside [0, 1]; exact at both ends.
    static float LerpUnclamped(float a, float b, float t) { return a * (1.0f - t) + b * t; }
    /// Where value lies between a and b, limited to [0, 1]; 0 when a == b.
    static float InverseLerp(float a, float b, float value);
    /// Lerp between two angles the shortest way around (350 -> 10 passes through 0).
    static float LerpAngle(float a, float b, float t);
    /// current moved towards target by at most maxDelta, never past it.
    static float MoveTowards(float current, float target, float maxDelta);
    /// MoveTowards for angles, the shortest way around.
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    /// Shortest signed difference from current to target, in (-180, 180].
    static float DeltaAngle(float current, float target);
    /// Hermite ease from `from` to `to` by t in [0, 1] (flat at both ends).
    static float SmoothStep(float from, float to, float t);

    /// Critically damped spring from current towards target, reaching it in about smoothTime seconds,
    /// never faster than maxSpeed and never overshooting. `currentVelocity` is the caller's state between
    /// calls. A step of zero or negative time changes nothing.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed = Infinity, float deltaTime = Time::deltaTime);
    /// SmoothDamp for angles, the shortest way around (the result is not wrapped into [0, 360)).
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                                 float maxSpeed = Infinity, float deltaTime = Time::deltaTime);

    /// t wrapped into [0, length) (length must be positive).
    static float Repeat(float t, float length);
    /// t bounced back and forth between 0 and length.
    static float PingPong(float t, float length);
    /// True when a and b are equal up to float rounding: |a - b| < max(1e-6 * max(|a|, |b|), Epsilon * 8).
    static bool Approximately(float a, float b);

    /// True for 1, 2, 4, 8, ...; false for zero and negatives.
    static bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
    /// Smallest power of two not below value; 0 for zero, negatives and values above 2^30.
    static int NextPowerOfTwo(int value);
    /// Power of two nearest to value (the larger one on a tie); 0 for zero and negatives.
    static int ClosestPowerOfTwo(int value);

    /// Smooth deterministic 2D gradient noise in [0, 1]; 0.5 on every whole-number grid point.
    static float PerlinNoise(float x, float y);

private:
    /// A whole float as an int, clamped to the int range (a plain cast would be undefined there).
    static int SaturatingToInt(float whole);
};
