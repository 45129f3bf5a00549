/*
 * Checks float colours, byte colours and the conversions between them. Float channels may leave
 * the range 0 to 1 during arithmetic; limits are applied when a colour becomes a Color32. Blending
 * and HSV are tested with values that can be followed by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "platform/math/Color.h"

namespace {

TEST(ColorTest, EveryByteSurvivesTheTripThroughFloat) {
    for (int value = 0; value < 256; ++value) {
        const auto byte = static_cast<std::uint8_t>(value);
        // Green runs against red and blue, and 255 - value never equals value, so mixing up green
        // with either of them would show.
        const Color32 original(byte, static_cast<std::uint8_t>(255 - value), byte, 255);
        const Color asFloat = original;
        const Color32 back = asFloat;
        ASSERT_TRUE(back == original) << value;
    }
}

TEST(ColorTest, Color32RoundsAndClampsChannels) {
    // 0.5 * 255 = 127.5 rounds up to 128 and 0.999 * 255 = 254.7 to 255; the channels outside 0 to
    // 1 stop at the ends.
    const Color32 c = Color(0.5f, 1.7f, -0.3f, 0.999f);
    EXPECT_EQ(c.r, 128);
    EXPECT_EQ(c.g, 255);
    EXPECT_EQ(c.b, 0);
    EXPECT_EQ(c.a, 255);
    // Casting NaN to an integer is undefined in C++, so the conversion has to deal with it
    // beforehand; 0 is the agreed result.
    const Color32 fromNaN = Color(std::nanf(""), 0, 0, 1);
    EXPECT_EQ(fromNaN.r, 0);
}

TEST(ColorTest, LerpClampsTAndCoversAlpha) {
    EXPECT_TRUE(Color::Lerp(Color::black, Color::white, 0.5f) == Color::gray);
    EXPECT_TRUE(Color::Lerp(Color::clear, Color::red, 2.0f) == Color::red);
    EXPECT_FLOAT_EQ(Color::Lerp(Color::clear, Color::white, 0.25f).a, 0.25f);
    EXPECT_TRUE(Color::LerpUnclamped(Color::black, Color::gray, 2.0f) == Color::white);
    const Color32 mid = Color32::Lerp(Color32(0, 0, 0, 0), Color32(255, 100, 10, 255), 0.5f);
    EXPECT_TRUE(mid == Color32(128, 50, 5, 128));
    // The blend gives 400 per channel, which must stop at 255; cut down to a byte it would wrap to
    // 144.
    EXPECT_TRUE(Color32::LerpUnclamped(Color32(0, 0, 0, 0), Color32(200, 200, 200, 200), 2.0f) ==
                Color32(255, 255, 255, 255));
}

TEST(ColorTest, OperatorsActPerChannel) {
    const Color tint = Color(1.0f, 0.5f, 0.25f, 1.0f) * Color(0.5f, 0.5f, 1.0f, 0.5f);
    EXPECT_TRUE(tint == Color(0.5f, 0.25f, 0.25f, 0.5f));
    // Alpha adds up like the other channels, 1 + 1 = 2, and is not clamped.
    EXPECT_TRUE(Color::red + Color::green == Color(1, 1, 0, 2));
    EXPECT_TRUE(Color::white / 2.0f == Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_TRUE(Color::gray == Color::grey);
    EXPECT_FLOAT_EQ(Color::white.grayscale(), 1.0f);
    EXPECT_FLOAT_EQ(Color(0.2f, 0.9f, 0.4f).maxColorComponent(), 0.9f);
    EXPECT_THROW(Color::white[4], std::out_of_range);
}

TEST(ColorTest, HsvRoundTrips) {
    // Hue is a fraction of a full turn, so green is at 1/3. For (0.4, 0.2, 0.1) the spread is 0.3:
    // saturation is 0.3 / 0.4 = 0.75 and hue (0.1 / 0.3) / 6 = 1/18. Gray has no hue and reports
    // 0.
    const struct {
        Color rgb;
        float h, s, v;
    } table[] = {{Color::red, 0.0f, 1.0f, 1.0f},
                 {Color::green, 1.0f / 3.0f, 1.0f, 1.0f},
                 {Color::blue, 2.0f / 3.0f, 1.0f, 1.0f},
                 {Color::gray, 0.0f, 0.0f, 0.5f},
                 {Color::magenta, 5.0f / 6.0f, 1.0f, 1.0f},
                 {Color(0.4f, 0.2f, 0.1f), 1.0f / 18.0f, 0.75f, 0.4f}};
    for (const auto& row : table) {
        float h = -1, s = -1, v = -1;
        Color::RGBToHSV(row.rgb, h, s, v);
        EXPECT_NEAR(h, row.h, 1e-5f);
        EXPECT_NEAR(s, row.s, 1e-5f);
        EXPECT_NEAR(v, row.v, 1e-5f);
        EXPECT_TRUE(Color::HSVToRGB(h, s, v) == row.rgb);
    }
    // A hue of 1 is a full turn and must give red again, like 0.
    EXPECT_TRUE(Color::HSVToRGB(1.0f, 1.0f, 1.0f) == Color::red);
}

}  // namespace
