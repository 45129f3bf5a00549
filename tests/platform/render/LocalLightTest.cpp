/*
 * Places point and spot lights around named boxes, runs frames through the null renderer and reads
 * back the set of local lights stored with each box's draw. The falloff curve is checked alone
 * first, and the later tests use it as the expected weight. Boxes are found again by material
 * name, which ties the helper that creates them to the one that looks them up. The last test
 * counts allocations instead of looking at recorded draws.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LocalLights.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "tests/platform/animation/AllocationCounter.h"
#include "tests/platform/render/NullRenderTest.h"

namespace {

// Point and spot lights as the null renderer saw them: which lights each draw got, and how strongly.
class LocalLightTest : public NullRenderTest {
protected:
    // The camera stands well back on -z, so the boxes around the origin are in front of it and get
    // drawn.
    LocalLightTest() { AddCamera({0, 0, -20}); }

    // Returns the light so that a test can still change its colour, intensity or cone before the
    // frame runs.
    Light& AddLight(const std::string& name, LightType type, const Vector3& at, float range) {
        GameObject& object = GameObject::Create(name);
        object.transform().SetPosition(at);
        Light& light = object.AddComponent<Light>();
        light.type = type;
        light.range = range;
        return light;
    }

    void Box(const std::string& name, const Vector3& at) {
        GameObject& box = CreatePrimitiveObject(PrimitiveType::Box, Color::white, name);
        box.transform().SetPosition(at);
        // LightsOf finds the draw by this name, so boxes that are looked up one by one need
        // different names.
        box.GetComponent<MeshRenderer>()->material().name = name;
    }

    // The lights of the draw of the material called `name` in the last frame.
    const LocalLightSet& LightsOf(const std::string& name) const {
        // The result refers to the recorded frame, so look it up again after running another one;
        // at() throws if no pass was recorded.
        for (const MeshDraw& draw : null->passes.at(0).meshes)
            if (draw.material->name == name) return draw.lights;
        ADD_FAILURE() << name << " was not drawn";
        // The failure above does not stop the test, so a reference still has to be returned; a
        // static set outlives the call.
        static const LocalLightSet none;
        return none;
    }
};

TEST(LocalLightFalloffTest, FadesFromFullAtTheLightToNothingAtItsRange) {
    struct Case {
        float distance, range, expected;
    };
    // The values follow (1 - (d/r)^2)^2: for 2.5 of 10 that is (1 - 0.0625)^2 = 0.87890625. Past
    // the range the inner term must be held at zero before squaring, or 12 of 10 would give
    // (-0.44)^2 = 0.1936. A range of zero gives no light rather than a division by zero.
    const Case cases[] = {
        {0, 10, 1},  {2.5f, 10, 0.87890625f}, {5, 10, 0.5625f}, {9, 10, 0.0361f}, {10, 10, 0},
        {12, 10, 0}, {0.5f, 1, 0.5625f},      {1, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(LocalLightFalloff(c.distance, c.range), c.expected, 1e-5f)
            << c.distance << " from a light of range " << c.range;
}

TEST_F(LocalLightTest, EachObjectGetsThePointLightsInRangeWithTheirFalloffAtItsCentre) {
    Light& flash = AddLight("Muzzle flash", LightType::Point, {0, 0, 0}, 10);
    flash.color = Color(1, 0.5f, 0);
    flash.intensity = 2;
    Box("near", {0, 0, 3});
    Box("far", {0, 0, 8});
    Box("edge", {0, 0, 10.4f});  // its near face is inside the range, its centre is not
    Box("outside", {0, 0, 12});
    world.RunFrames(1);

    const LocalLightSet& near = LightsOf("near");
    ASSERT_EQ(near.count, 1);
    EXPECT_EQ(near.items[0].source, &flash);
    // Intensity scales alpha as well: (1, 0.5, 0, 1) times 2 is (2, 1, 0, 2).
    EXPECT_TRUE(near.items[0].color == Color(2, 1, 0, 2)) << "colour times intensity";
    EXPECT_NEAR(near.items[0].weight, LocalLightFalloff(3, 10), 1e-5f);
    // A literal beside the call above, so that a changed falloff function is noticed too: (1 -
    // 0.09)^2 = 0.8281.
    EXPECT_NEAR(near.items[0].weight, 0.8281f, 1e-4f);
    ASSERT_EQ(LightsOf("far").count, 1);
    EXPECT_NEAR(LightsOf("far").items[0].weight, 0.1296f, 1e-4f);
    ASSERT_EQ(LightsOf("edge").count, 1) << "the range reaches its bounds";
    // Whether a light is picked depends on the box's bounds, its weight on the centre. The near
    // face is at 9.9, inside the range of 10, but the centre at 10.4 is past it, so the light is
    // listed with weight 0.
    EXPECT_EQ(LightsOf("edge").items[0].weight, 0.0f);
    EXPECT_EQ(LightsOf("outside").count, 0);

    flash.gameObject().SetActive(false);
    world.RunFrames(1);
    EXPECT_EQ(LightsOf("near").count, 0) << "a disabled light lights nothing";
}

TEST_F(LocalLightTest, OnlyTheFourNearestLightAnObjectNearestFirst) {
    // Created out of order, so that creation order cannot pass for distance order. Distances 1, 2,
    // 3 and 4 are at indices 3, 1, 5 and 4; the lights at 5 and 6 find no place.
    const float distances[] = {6, 2, 5, 1, 4, 3};
    std::vector<Light*> lights;
    for (float d : distances)
        lights.push_back(&AddLight("Spark", LightType::Point, {d, 0, 0}, 20));
    // Nearer than all the sparks, yet with no intensity it must not take one of the four places.
    Light& dark = AddLight("Off", LightType::Point, {0.5f, 0, 0}, 20);
    dark.intensity = 0;
    Box("crate", {0, 0, 0});
    world.RunFrames(1);

    const LocalLightSet& set = LightsOf("crate");
    ASSERT_EQ(set.count, LocalLightSet::kMax);
    const Light* expected[] = {lights[3], lights[1], lights[5], lights[4]};
    for (int i = 0; i < set.count; ++i)
        EXPECT_EQ(set.items[i].source, expected[i]) << "place " << i;
    EXPECT_GT(set.items[0].weight, set.items[3].weight);
}

TEST_F(LocalLightTest, SpotLightsLightWhatTheirConeReachesAndFadeAtItsEdge) {
    // A weapon light at the origin, pointing along +x with a 60 degree cone.
    Light& torch = AddLight("Weapon light", LightType::Spot, {0, 0, 0}, 20);
    torch.spotAngle = 60;
    // A yaw of 90 degrees turns the forward axis from +z to +x.
    torch.transform().SetEulerAngles({0, 90, 0});
    Box("ahead", {5, 0, 0});
    // A 60 degree cone reaches 30 degrees to each side of its axis, so 27 is still inside but
    // close to the edge.
    Box("edge", {5, 5 * Mathf::Tan(27 * Mathf::Deg2Rad), 0});  // 27 degrees off the axis
    Box("behind", {-5, 0, 0});
    world.RunFrames(1);

    ASSERT_EQ(LightsOf("ahead").count, 1);
    EXPECT_NEAR(LightsOf("ahead").items[0].weight, LocalLightFalloff(5, 20), 1e-4f)
        << "inside the inner cone";
    ASSERT_EQ(LightsOf("edge").count, 1);
    const float edge = LightsOf("edge").items[0].weight;
    EXPECT_GT(edge, 0.0f);
    // The box is 5 / cos(27) = 5.61 away. Using 5.7 gives a slightly smaller falloff, so distance
    // alone cannot explain a weight below 0.8 of it; the cone must have dimmed it.
    EXPECT_LT(edge, LocalLightFalloff(5.7f, 20) * 0.8f) << "dimmer towards the cone's edge";
    EXPECT_EQ(LightsOf("behind").count, 0) << "the cone cannot reach it";
}

TEST_F(LocalLightTest, PointLightsNeverBecomeTheSun) {
    GameObject& sun = GameObject::Create("Sun");
    sun.transform().SetEulerAngles({90, 0, 0});
    sun.AddComponent<Light>().intensity = 0.5f;
    // Much brighter than the sun, so choosing the main light by intensity alone would pick this
    // one.
    AddLight("Explosion", LightType::Point, {0, 0, 0}, 10).intensity = 8;
    Box("crate", {0, 0, 0});
    world.RunFrames(1);
    EXPECT_EQ(Light::Active(), sun.GetComponent<Light>());
    EXPECT_TRUE(null->passes[0].lighting.lightColor == Color(0.5f, 0.5f, 0.5f, 0.5f));
    // The explosion alone: the sun arrives through the pass lighting and takes no place in the
    // local set.
    EXPECT_EQ(LightsOf("crate").count, 1);
}

TEST_F(LocalLightTest, PickingLightsEachFrameAllocatesNothing) {
    // The checks below need no recorded draws, just the draw counter, which still runs with
    // recording off.
    null->record = false;
    for (int i = 0; i < 6; ++i)
        AddLight("Spark", i % 2 ? LightType::Spot : LightType::Point, {i * 1.0f, 0, 0}, 8);
    for (int i = 0; i < 20; ++i)
        Box("crate", {i * 0.5f - 5, 0, 2});
    // Warm-up frames run before counting starts, so storage that is set up once and then reused
    // does not count.
    world.RunFrames(3);
    AllocationCounter::Start();
    world.RunFrames(5);
    EXPECT_EQ(AllocationCounter::Stop(), 0u);
    // Twenty boxes give twenty draws in the last frame; the counter is not a sum over the frames
    // run.
    EXPECT_EQ(null->meshDrawCount, 20);
}

}  // namespace
