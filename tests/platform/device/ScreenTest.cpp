/*
 * Pins the limits that the display and quality statics put on what a caller asks for, plus
 * per-layer culling and the collection counter. SetDisplay describes the hardware first, and
 * SetResolution is then judged against it. Out-of-range requests are either refused whole or
 * brought to the nearest allowed value, depending on the setting.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/device/GarbageCollector.h"
#include "platform/device/LayerCullDistances.h"
#include "platform/device/QualitySettings.h"
#include "platform/device/Screen.h"
#include "tests/support/TestWorld.h"

namespace {

class ScreenTest : public ::testing::Test {
protected:
    TestWorld world;
};

TEST_F(ScreenTest, SetResolutionKeepsTheCurrentSizeForSizesOfZeroOrLess) {
    Screen::SetDisplay({2400, 1080, 60}, 400.0f);
    Screen::SetResolution(1800, 810, true, 60);
    for (auto [w, h] : {std::pair{0, 0}, std::pair{-1, 720}, std::pair{1280, 0}}) {
        // Asks for windowed mode too, so the fullScreen check below shows that a refused call
        // changes nothing, not even its valid part. One bad side is enough: 1280 x 0 is refused
        // like 0 x 0.
        Screen::SetResolution(w, h, false);
        EXPECT_EQ(Screen::width, 1800) << w << " x " << h;
        EXPECT_EQ(Screen::height, 810);
        EXPECT_TRUE(Screen::fullScreen);
    }
    EXPECT_TRUE(world.Logged(LogLevel::Warning, "refused a screen resolution"));
}

TEST_F(ScreenTest, RefreshRateIsAtMostTheDisplays) {
    Screen::SetDisplay({1280, 720, 60}, 200.0f);
    Screen::SetResolution(1280, 720, true, 120);
    EXPECT_EQ(Screen::refreshRate, 60);
    Screen::SetResolution(1280, 720, true, 30);
    EXPECT_EQ(Screen::refreshRate, 30);
    // With no rate given the display's 60 applies, not the 30 left by the previous call.
    Screen::SetResolution(1280, 720, true);
    EXPECT_EQ(Screen::refreshRate, 60);
}

TEST_F(ScreenTest, QualityLevelStaysInsideItsRange) {
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    // Levels run from 0 to 2, so -3 becomes 0 and 9 becomes 2.
    for (auto [asked, got] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{-3, 0}, std::pair{9, 2}}) {
        QualitySettings::SetQualityLevel(asked);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), got) << asked;
    }
    EXPECT_EQ(QualitySettings::names[0], "Low");
}

TEST_F(ScreenTest, LayerCullingMeasuresSphericallyOrAlongTheView) {
    auto& cull = GameObject::Create("Camera").AddComponent<LayerCullDistances>();
    cull.layerCullDistances[24] = 100.0f;
    const Vector3 eye{0, 0, 0}, forward{0, 0, 1};
    const Vector3 aside{80, 0, 80};  // 80 ahead along the view, 113 away
    struct Case {
        bool spherical;
        int layer;
        Vector3 point;
        bool culled;
    };
    // Layer 24 has a limit of 100. The point aside is kept when measured along the view (80) and
    // culled when measured spherically (113). Layers 5 and 40 were given no limit, so the far
    // plane of 250 decides: 251 is culled, 240 is kept.
    const Case cases[] = {
        {false, 24, aside, false}, {true, 24, aside, true},      {true, 24, {0, 0, 99}, false},
        {true, 5, aside, false},   {true, 5, {0, 0, 251}, true}, {false, 40, {0, 0, 240}, false},
    };
    for (const Case& c : cases) {
        cull.layerCullSpherical = c.spherical;
        EXPECT_EQ(cull.IsCulled(c.layer, eye, forward, c.point, 250.0f), c.culled)
            << "layer " << c.layer << " spherical " << c.spherical;
    }
    EXPECT_FLOAT_EQ(cull.CullDistance(24, 50.0f), 50.0f) << "never farther than the far clip plane";
}

TEST_F(ScreenTest, CollectionsAreCounted) {
    GarbageCollector::Collect();
    GarbageCollector::Collect();
    // An exact count, so a collection triggered anywhere else in this test would break it.
    EXPECT_EQ(GarbageCollector::CollectionCount(), 2);
}

}  // namespace
