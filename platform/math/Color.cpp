/*
 * Converts colours between float channels, bytes and hue, saturation and value, and blends them.
 * Everything that ends in a byte goes through RoundToByte, which does the limiting and rounding,
 * and the Lerp functions limit t before handing over to their unclamped forms.
 */
#include "platform/math/Color.h"

#include <ostream>
#include <stdexcept>

#include "platform/math/Mathf.h"

namespace {

// A 0..255 value rounded to a byte; NaN reads as 0 so the cast is always defined.
std::uint8_t RoundToByte(float value) {
    if (!(value > 0.0f)) return 0;
    if (value >= 255.0f) return 255;
    // Adding a half before the cast cuts off the fraction rounds to nearest: a channel of 0.5
    // becomes 127.5 and then 128.
    return static_cast<std::uint8_t>(value + 0.5f);
}

std::uint8_t ToByte(float channel) {
    return RoundToByte(channel * 255.0f);
}

// From 10 to 20 at t 0.25 gives 12.5, stored as 13.
std::uint8_t LerpByte(std::uint8_t a, std::uint8_t b, float t) {
    return RoundToByte(Mathf::LerpUnclamped(a, b, t));
}

}  // namespace

float& Color::operator[](int index) {
    switch (index) {
        case 0:
            return r;
        case 1:
            return g;
        case 2:
            return b;
        case 3:
            return a;
        default:
            throw std::out_of_range("Color index must be 0, 1, 2 or 3");
    }
}

float Color::operator[](int index) const {
    // Casting const away does no harm here: the other overload only picks a channel, and its value
    // is copied out.
    return const_cast<Color&>(*this)[index];
}

Color Color::Lerp(const Color& a, const Color& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

void Color::RGBToHSV(const Color& color, float& h, float& s, float& v) {
    const float max = color.maxColorComponent();
    const float min = Mathf::Min({color.r, color.g, color.b});
    const float delta = max - min;
    v = max;
    s = max > 0.0f ? delta / max : 0.0f;
    // Greys have no hue, so 0 is reported; returning here also avoids dividing by a zero delta.
    if (delta <= 0.0f) {
        h = 0.0f;
        return;
    }
    float sector;
    if (max == color.r) {
        sector = (color.g - color.b) / delta;
    } else if (max == color.g) {
        sector = (color.b - color.r) / delta + 2.0f;
    } else {
        sector = (color.r - color.g) / delta + 4.0f;
    }
    // Sectors count sixths of the wheel, with red at 0, green at 2 and blue at 4. Colour (1, 0,
    // 0.5) gives sector -0.5, and Repeat wraps -0.083 to about 0.917.
    h = Mathf::Repeat(sector / 6.0f, 1.0f);
}

Color Color::HSVToRGB(float h, float s, float v) {
    s = Mathf::Clamp01(s);
    v = Mathf::Clamp01(v);
    const float scaled = Mathf::Repeat(h, 1.0f) * 6.0f;
    // Min keeps the sector within 0..5 even if scaled comes out as 6.
    const int sector = Mathf::Min(Mathf::FloorToInt(scaled), 5);
    // f is the position inside the sector: q falls and t rises as it grows. Hue 0.25 at full s and
    // v gives sector 1, f 0.5 and q 0.5, so the colour is (0.5, 1, 0).
    const float f = scaled - static_cast<float>(sector);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
        case 0:
            return {v, t, p};
        case 1:
            return {q, v, p};
        case 2:
            return {p, v, t};
        case 3:
            return {p, q, v};
        case 4:
            return {t, p, v};
        default:
            return {v, p, q};
    }
}

Color32::Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

Color32 Color32::Lerp(Color32 a, Color32 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Color32 Color32::LerpUnclamped(Color32 a, Color32 b, float t) {
    // With t outside 0..1 a channel may overshoot; LerpByte brings it back to 0..255.
    return {LerpByte(a.r, b.r, t), LerpByte(a.g, b.g, t), LerpByte(a.b, b.b, t), LerpByte(a.a, b.a, t)};
}

std::ostream& operator<<(std::ostream& out, const Color& c) {
    return out << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
