/*
 * Builds small scenes, runs a frame and reads back what a recording backend was asked to draw, so
 * no pixels are compared. The world, the render system and the backend come from the base fixture;
 * the helpers here add cameras and boxes to that world. Each test arranges objects first, then
 * calls RunFrames, and only afterwards looks at the passes, their mesh lists, lighting and
 * viewports. The passes describe the latest frame, which is why tests that run a second frame read
 * index 0 again.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/device/LayerCullDistances.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "tests/platform/render/NullRenderTest.h"

namespace {

// The frame as the null renderer saw it: which cameras drew, and what each was asked to draw.
class RenderPipelineTest : public NullRenderTest {
protected:
    // Cameras stand at z = -10 and see toward +z, so a box at the origin is 10 units ahead. The
    // distances in the tests below are counted from there.
    Camera& MakeCamera(const std::string& name, float depth) {
        Camera& camera = AddCamera({0, 0, -10}, name);
        camera.depth = depth;
        return camera;
    }

    // The name given here is the object's, used by world.Find. Drawn reports material names
    // instead, so a test that wants to recognise a box in a pass must name its material too.
    GameObject& Box(const std::string& name, const Vector3& at, const Color& color = Color::white) {
        GameObject& box = CreatePrimitiveObject(PrimitiveType::Box, color, name);
        box.transform().SetPosition(at);
        return box;
    }

    // Keeps the order of the pass, so comparing the result with a list checks the draw order as
    // well as the selection.
    static std::vector<std::string> Drawn(const NullRenderBackend::PassRecord& pass) {
        std::vector<std::string> names;
        for (const MeshDraw& draw : pass.meshes)
            names.push_back(draw.material->name);
        return names;
    }
};

TEST_F(RenderPipelineTest, CamerasDrawTextureTargetsFirstThenByDepth) {
    Camera& overlay = MakeCamera("Overlay", 10);
    overlay.clearFlags = CameraClearFlags::Depth;
    MakeCamera("Main", 0);
    Camera& mirror = MakeCamera("Mirror", 50);
    // By depth 50 this camera would come last. Having a target texture puts it ahead of both
    // screen cameras, which then follow as 0 and 10.
    mirror.targetTexture = std::make_shared<RenderTexture>(64, 64);
    world.RunFrames(1);
    // An assert, because the lines below index the passes and must not run when one is missing.
    ASSERT_EQ(null->passes.size(), 3u);
    EXPECT_EQ(null->passes[0].pass.target, mirror.targetTexture.get());
    EXPECT_EQ(null->passes[0].pass.viewport, Rect(0, 0, 64, 64));
    // The two screen passes have no name to compare, so their differing clear flags tell Main from
    // Overlay.
    EXPECT_EQ(null->passes[1].pass.clear, CameraClearFlags::SolidColor);
    EXPECT_EQ(null->passes[2].pass.clear, CameraClearFlags::Depth);
    EXPECT_EQ(null->frames, 1);
}

TEST_F(RenderPipelineTest, OnlyEnabledRenderersOnVisibleLayersInsideTheViewAreDrawn) {
    Camera& camera = MakeCamera("Main", 0);
    // Every bit but bit 8 stays set, so layer 8 is the one layer this camera leaves out.
    camera.cullingMask = ~(1u << 8);
    Box("Seen", {0, 0, 0}).GetComponent<MeshRenderer>()->material().name = "seen";
    Box("Hidden layer", {1, 0, 0}).layer = 8;
    Box("Disabled", {-1, 0, 0}).GetComponent<MeshRenderer>()->SetEnabled(false);
    Box("Inactive", {0, 1, 0}).SetActive(false);
    // Ten units behind the camera, while the next box is 2010 units in front of it, past the far
    // limit. Both are enabled and on a visible layer, so their position alone excludes them.
    GameObject& behind = Box("Behind", {0, 0, -20});
    GameObject& far = Box("Too far", {0, 0, 2000});
    world.RunFrames(1);
    ASSERT_EQ(null->passes.size(), 1u);
    EXPECT_EQ(Drawn(null->passes[0]), std::vector<std::string>{"seen"});
    EXPECT_FALSE(behind.GetComponent<MeshRenderer>()->isVisible());
    EXPECT_FALSE(far.GetComponent<MeshRenderer>()->isVisible());
    EXPECT_TRUE(world.Find("Seen")->GetComponent<MeshRenderer>()->isVisible());
}

TEST_F(RenderPipelineTest, ACamerasLayerDistancesCullFarObjectsOfThatLayer) {
    Camera& camera = MakeCamera("Main", 0);
    auto& distances = camera.gameObject().AddComponent<LayerCullDistances>();
    // Seen from z = -10, the near prop is 20 away and stays, and the far prop is 60 away and is
    // culled. The wall is also 60 away but on another layer, so the limit of 30 does not touch it.
    distances.layerCullDistances[23] = 30.0f;
    Box("Near prop", {0, 0, 10}).layer = 23;
    Box("Far prop", {0, 0, 50}).layer = 23;
    Box("Far wall", {0, 0, 50});
    world.RunFrames(1);
    EXPECT_EQ(null->passes[0].meshes.size(), 2u);
    EXPECT_FALSE(world.Find("Far prop")->GetComponent<MeshRenderer>()->isVisible());
    EXPECT_TRUE(world.Find("Far wall")->GetComponent<MeshRenderer>()->isVisible());
}

TEST_F(RenderPipelineTest, BlendedDrawsFollowOpaqueOnesFarthestFirst) {
    MakeCamera("Main", 0);
    // Returns the renderer's own material by reference, so the caller can go on to change colour
    // or blend mode in the same statement.
    auto named = [](GameObject& o, const char* name) -> Material& {
        Material& m = o.GetComponent<MeshRenderer>()->material();
        m.name = name;
        return m;
    };
    // Only alpha is lowered here and no blend mode is set, yet the draw is expected among the
    // blended ones.
    named(Box("Near glass", {0, 0, 1}), "near glass").color.a = 0.5f;
    named(Box("Far glass", {0, 0, 8}), "far glass").blend = BlendMode::Transparent;
    named(Box("Wall", {0, 0, 5}), "wall");
    GameObject& topGlass = Box("Top glass", {0, 0, 20});
    named(topGlass, "on top").blend = BlendMode::Additive;
    // At 30 units from the camera this glass would lead the blended draws, before 18 and 11. The
    // higher sorting order outranks distance and moves it to the end.
    topGlass.GetComponent<MeshRenderer>()->sortingOrder = 1;
    world.RunFrames(1);
    EXPECT_EQ(Drawn(null->passes[0]),
              (std::vector<std::string>{"wall", "far glass", "near glass", "on top"}));
}

TEST_F(RenderPipelineTest, EachPassCarriesTheActiveLightAmbientAndFog) {
    MakeCamera("Main", 0);
    GameObject& dim = GameObject::Create("Dim");
    // Created first but weaker, so the expected colour below shows that the brighter sun is
    // picked, not the first light found.
    dim.AddComponent<Light>().intensity = 0.2f;
    GameObject& sun = GameObject::Create("Sun");
    sun.transform().SetEulerAngles({90, 0, 0});  // shining straight down
    Light& light = sun.AddComponent<Light>();
    light.color = Color(1, 0.5f, 0.25f);
    light.intensity = 2.0f;
    RenderSettings::ambientLight = Color(0.1f, 0.2f, 0.3f);
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Linear;
    world.RunFrames(1);
    const LightingState& lit = null->passes[0].lighting;
    EXPECT_TRUE(lit.hasLight);
    EXPECT_TRUE(lit.towardLight == Vector3::up);
    // Colour times intensity, alpha included: (1, 0.5, 0.25, 1) * 2 gives (2, 1, 0.5, 2).
    EXPECT_TRUE(lit.lightColor == Color(2, 1, 0.5f, 2));
    EXPECT_TRUE(lit.ambient == Color(0.1f, 0.2f, 0.3f));
    EXPECT_TRUE(lit.fog);
    EXPECT_EQ(lit.fogMode, FogMode::Linear);

    // Both lights must go, otherwise the dim one could take the sun's place.
    sun.SetActive(false);
    dim.SetActive(false);
    world.RunFrames(1);
    EXPECT_FALSE(null->passes[0].lighting.hasLight);
}

TEST_F(RenderPipelineTest, OverlaysDrawInOrderAfterTheCamerasAndCanBeRemoved) {
    std::vector<int> calls;
    // Added first with the higher order, so running second proves that the order number decides
    // and not the time of adding.
    render->AddOverlay(5, [&](DrawList2D& list) {
        calls.push_back(5);
        list.AddQuad(Rect(0, 0, 10, 10), Color32(255, 0, 0, 255));
    });
    const int low = render->AddOverlay(-1, [&](DrawList2D&) { calls.push_back(-1); });
    world.RunFrames(1);
    EXPECT_EQ(calls, (std::vector<int>{-1, 5}));
    // One quad is two triangles of three vertices. The other overlay adds no geometry.
    EXPECT_EQ(null->overlayVertices, 6u);
    // Removal goes by the number AddOverlay returned, not by the order value -1.
    render->RemoveOverlay(low);
    calls.clear();
    world.RunFrames(1);
    EXPECT_EQ(calls, std::vector<int>{5});
}

TEST_F(RenderPipelineTest, AViewportOutsideTheScreenIsSkipped) {
    Camera& camera = MakeCamera("Main", 0);
    // The rect is in fractions of the screen: it spans x from 1.2 to 1.7, wholly beyond the right
    // edge at 1.
    camera.rect = Rect(1.2f, 0, 0.5f, 1);
    world.RunFrames(1);
    EXPECT_TRUE(null->passes.empty());
}

}  // namespace
