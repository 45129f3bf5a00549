#include <gtest/gtest.h>

#include "autoplay/LookStep.h"

namespace {

struct LookCase {
    const char* name;
    Vector3 wanted;
    float yawError;
    float pitchError;
};

// Looking along +z: right is +x, up is +y. The signs are what the look axes expect (positive turns
// right and up), and large errors saturate the input instead of overshooting.
TEST(LookStepTest, ErrorsHaveTheLookAxesSignsAndTheInputSaturates) {
    const LookCase cases[] = {
        {"ahead", {0, 0, 1}, 0.0f, 0.0f},   {"right", {1, 0, 1}, 45.0f, 0.0f},
        {"left", {-1, 0, 1}, -45.0f, 0.0f}, {"up", {0, 1, 1}, 0.0f, 45.0f},
        {"down", {0, -1, 1}, 0.0f, -45.0f}, {"behind right", {1, 0, -1}, 135.0f, 0.0f},
    };
    for (const LookCase& c : cases) {
        const LookStep step = LookStep::Toward({0, 0, 1}, c.wanted, 4.0f, 0.5f);
        EXPECT_NEAR(step.yawError, c.yawError, 0.01f) << c.name;
        EXPECT_NEAR(step.pitchError, c.pitchError, 0.01f) << c.name;
        EXPECT_LE(std::abs(step.x), 1.0f) << c.name;
        EXPECT_LE(std::abs(step.y), 1.0f) << c.name;
        EXPECT_EQ(step.x > 0.0f, c.yawError > 0.0f) << c.name;
    }
}

TEST(LookStepTest, SmallErrorsCloseTheirShareOfTheGapAndDegenerateDirectionsDoNotTurn) {
    const LookStep small = LookStep::Toward({0, 0, 1}, {0.0349f, 0, 1}, 4.0f, 0.5f);  // 2 degrees right
    EXPECT_NEAR(small.x, 2.0f * 0.5f / 4.0f, 0.01f);
    const LookStep straightUp = LookStep::Toward({0, 0, 1}, {0, 1, 0}, 4.0f, 0.5f);
    EXPECT_FLOAT_EQ(straightUp.yawError, 0.0f);
    EXPECT_NEAR(straightUp.pitchError, 90.0f, 0.01f);
    const LookStep none = LookStep::Toward({0, 0, 1}, {0, 0, 0}, 0.0f, 0.5f);
    EXPECT_FLOAT_EQ(none.x, 0.0f);
    EXPECT_FLOAT_EQ(none.y, 0.0f);
}

}  // namespace
