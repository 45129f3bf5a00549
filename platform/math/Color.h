#pragma once
#include <cstdint>
#include <iosfwd>

/// A colour with float channels, normally 0..1 (above 1 for bright, emissive tints). Constants are
/// `static const` members defined `inline constexpr` after the class, as with Vector3.
struct Color {
    /// Red.
    float r = 0.0f;
    /// Green.
    float g = 0.0f;
    /// Blue.
    float b = 0.0f;
    /// Alpha: 1 is opaque, 0 fully transparent.
    float a = 0.0f;

    /// Transparent black (0, 0, 0, 0).
    constexpr Color() = default;
    /// An opaque colour.
    constexpr Color(float r, float g, float b) : r(r), g(g), b(b), a(1.0f) {}
    /// A colour with the given alpha.
    constexpr Color(float r, float g, float b, float a) : r(r), g(g), b(b), a(a) {}

    /// (1, 1, 1, 1).
    static const Color white;
    /// (0, 0, 0, 1).
    static const Color black;
    /// (1, 0, 0, 1).
    static const Color red;
    /// (0, 1, 0, 1).
    static const Color green;
    /// (0, 0, 1, 1).
    static const Color blue;
    /// (1, 1, 0, 1).
    static const Color yellow;
    /// (0, 1, 1, 1).
    static const Color cyan;
    /// (1, 0, 1, 1).
    static const Color magenta;
    /// (0.5, 0.5, 0.5, 1).
    static const Color gray;
    /// Same as gray.
    static const Color grey;
    /// (0, 0, 0, 0).
    static const Color clear;

    /// Channel 0..3 (r, g, b, a); throws std::out_of_range for any other index.
    float& operator[](int index);
    /// Channel 0..3 (r, g, b, a); throws std::out_of_range for any other index.
    float operator[](int index) const;

    /// Perceived brightness: 0.299 r + 0.587 g + 0.114 b.
    constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    /// The largest of r, g and b.
    constexpr float maxColorComponent() const;

    /// a to b by t, with t limited to [0, 1] (all four channels).
    static Color Lerp(const Color& a, const Color& b, float t);
    /// a to b by t, extrapolating outside [0, 1].
    static constexpr Color LerpUnclamped(const Color& a, const Color& b, float t);
    /// Hue, saturation and value, each 0..1, of an rgb colour (alpha is ignored).
    static void RGBToHSV(const Color& color, float& h, float& s, float& v);
    /// Opaque colour of hue, saturation and value (hue wraps around 0..1; s and v are limited to 0..1).
    static Color HSVToRGB(float h, float s, float v);
};

inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::yellow{1.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};

/// Channel-wise sum.
constexpr Color operator+(const Color& x, const Color& y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}
/// Channel-wise difference.
constexpr Color operator-(const Color& x, const Color& y) {
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
}
/// Channel-wise product (tinting).
constexpr Color operator*(const Color& x, const Color& y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}
/// All four channels scaled.
constexpr Color operator*(const Color& c, float d) {
    return {c.r * d, c.g * d, c.b * d, c.a * d};
}
/// All four channels scaled.
constexpr Color operator*(float d, const Color& c) {
    return c * d;
}
/// All four channels divided.
constexpr Color operator/(const Color& c, float d) {
    return {c.r / d, c.g / d, c.b / d, c.a / d};
}
/// Approximate: true when the four channels differ by less than 1e-5 in all (as a 4D distance).
constexpr bool operator==(const Color& x, const Color& y) {
    const Color d = x - y;
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-10f;
}
/// Negation of the approximate ==.
constexpr bool operator!=(const Color& x, const Color& y) {
    return !(x == y);
}
/// Writes "RGBA(r, g, b, a)" for logs and test messages.
std::ostream& operator<<(std::ostream& out, const Color& c);

constexpr float Color::maxColorComponent() const {
    const float rg = r > g ? r : g;
    return rg > b ? rg : b;
}

constexpr Color Color::LerpUnclamped(const Color& a, const Color& b, float t) {
    return a * (1.0f - t) + b * t;
}

/// A colour with byte channels 0..255, as textures and vertex colours store it.
struct Color32 {
    /// Red.
    std::uint8_t r = 0;
    /// Green.
    std::uint8_t g = 0;
    /// Blue.
    std::uint8_t b = 0;
    /// Alpha: 255 is opaque.
    std::uint8_t a = 0;

    /// Transparent black.
    constexpr Color32() = default;
    /// The four channels.
    constexpr Color32(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a)
        : r(r), g(g), b(b), a(a) {}
    /// Each channel limited to 0..1, times 255, rounded to the nearest byte.
    Color32(const Color& c);  // NOLINT: implicit by design
    /// Each channel divided by 255.
    constexpr operator Color() const {  // NOLINT: implicit by design
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }

    /// a to b by t, with t limited to [0, 1], each channel rounded.
    static Color32 Lerp(Color32 a, Color32 b, float t);
    /// a to b by t, extrapolating (each channel then limited to 0..255).
    static Color32 LerpUnclamped(Color32 a, Color32 b, float t);
};

/// Exact channel-wise equality.
constexpr bool operator==(Color32 x, Color32 y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}
/// Negation of ==.
constexpr bool operator!=(Color32 x, Color32 y) {
    return !(x == y);
}
