/*
 * Renders small scenes with a real backend into an offscreen target and checks the pixels read
 * back. Each test builds its objects, calls Draw to run a frame and fetch the picture, then
 * samples points or counts colours in a region. Together they cover lit and unlit meshes,
 * projection, render textures, the 2D overlay, a UI canvas, point lights and sub-mesh materials.
 * Where the renderer cannot be opened, the tests are skipped instead of failing. Picture rows
 * count up from the bottom, the same way as screen points.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/device/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/text/TextLayout.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRenderer.h"
#include "tests/support/OffscreenRenderer.h"
#include "tests/support/TestWorld.h"

namespace {

class OffscreenDrawTest : public ::testing::Test {
protected:
    // A skip here keeps the test body from running, so `render` is not used while it is still
    // null.
    void SetUp() override {
        std::string error;
        if (!offscreen.Open(320, 180, error)) GTEST_SKIP() << error;
        render = offscreen.render.get();
    }
    // Runs before the fixture's members are destroyed, so the renderer is closed while the world
    // still exists. It also runs after a skipped SetUp.
    void TearDown() override { offscreen.Close(); }

    Camera& MakeCamera(const Vector3& position, const Color& background) {
        GameObject& object = GameObject::Create("Main Camera");
        object.tag = "MainCamera";
        object.transform().SetPosition(position);
        Camera& camera = object.AddComponent<Camera>();
        camera.backgroundColor = background;
        return camera;
    }

    // The frame has to run before the read, or there is nothing new to see. A failed read is
    // reported but still returns the picture, so the caller goes on.
    Picture Draw() {
        world.RunFrames(1);
        Picture picture;
        EXPECT_TRUE(render->ReadScreen(picture));
        return picture;
    }

    TestWorld world;
    OffscreenRenderer offscreen;
    // Borrowed from `offscreen`, which owns it; not to be used after Close.
    RenderSystem* render = nullptr;
};

// The red limit is well below 255 because a lit face is darker than its material; the low limits
// on green and blue rule out white and grey.
bool IsReddish(Color32 c) {
    return c.r > 120 && c.g < 60 && c.b < 60;
}

TEST_F(OffscreenDrawTest, ABoxWhereTheCameraLooksIsDrawnInItsColourOverTheBackground) {
    MakeCamera({0, 0, -5}, Color::blue);
    GameObject& sun = GameObject::Create("Sun");
    sun.transform().SetEulerAngles({30, 20, 0});
    sun.AddComponent<Light>();
    CreatePrimitiveObject(PrimitiveType::Box, Color::red);

    Picture picture = Draw();
    ASSERT_EQ(picture.width, Screen::width);
    ASSERT_EQ(picture.height, Screen::height);
    EXPECT_TRUE(IsReddish(picture.At(picture.width / 2, picture.height / 2)));
    // Close to the corner and clear of the box, so the clear colour can be compared exactly.
    const Color32 corner = picture.At(2, 2);
    EXPECT_EQ(corner.r, 0);
    EXPECT_EQ(corner.g, 0);
    EXPECT_EQ(corner.b, 255) << "the background is the camera's clear colour";
}

TEST_F(OffscreenDrawTest, PixelsLandWhereTheCameraProjectsThem) {
    Camera& camera = MakeCamera({0, 1, -8}, Color::black);
    camera.transform().LookAt(Vector3(0, 0, 0));
    const Vector3 target{1.5f, 0.8f, 2.0f};
    GameObject& marker = CreatePrimitiveObject(PrimitiveType::Sphere, Color::red);
    // Unlit, so the whole disc passes IsReddish without a light in the scene and the average below
    // is not pulled towards a lit side.
    marker.GetComponent<MeshRenderer>()->material().shading = ShadingMode::Unlit;
    marker.transform().SetPosition(target);
    // Kept small, so that the middle of the drawn disc stays close to the projected centre.
    marker.transform().SetLocalScale(Vector3::one * 0.3f);

    Picture picture = Draw();
    double sumX = 0, sumY = 0;
    int count = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (IsReddish(picture.At(x, y))) {
                // Half a pixel is added because a pixel's centre, not its corner, is the point to
                // average.
                sumX += x + 0.5;
                sumY += y + 0.5;
                ++count;
            }
    // Stops the test before the divisions below if the marker was not drawn.
    ASSERT_GT(count, 10);
    const Vector3 expected = camera.WorldToScreenPoint(target);
    EXPECT_NEAR(sumX / count, expected.x, 1.5);
    EXPECT_NEAR(sumY / count, expected.y, 1.5);
}

TEST_F(OffscreenDrawTest, ACameraDrawsIntoItsRenderTexture) {
    // A different size from the 320 by 180 screen, so a picture read from the wrong target would
    // show in its width.
    auto target = std::make_shared<RenderTexture>(64, 32);
    Camera& camera = MakeCamera({0, 0, -5}, Color::green);
    camera.targetTexture = target;
    GameObject& box = CreatePrimitiveObject(PrimitiveType::Box, Color::red);
    box.GetComponent<MeshRenderer>()->material().shading = ShadingMode::Unlit;

    Picture screen = Draw();
    Picture texture;
    // Draw reads the screen, so the camera's output has to be fetched from the texture separately.
    ASSERT_TRUE(render->backend().ReadTexture(*target, texture));
    EXPECT_EQ(texture.width, 64);
    EXPECT_TRUE(IsReddish(texture.At(32, 16)));
    EXPECT_EQ(texture.At(1, 1).g, 255);
    EXPECT_EQ(screen.At(screen.width / 2, screen.height / 2).g, 0) << "the screen stays black";
}

TEST_F(OffscreenDrawTest, ALabelOnTheOverlayCoversItsRegionOverTheScene) {
    MakeCamera({0, 0, -5}, Color::blue);
    const Rect label(20, 100, 200, 40);
    TextSettings settings;
    settings.fontSize = 28;
    settings.color = Color::white;
    // The callback runs during Draw and holds `settings` and `label` by reference, so both must
    // live until the frame is done.
    render->AddOverlay(0, [&](DrawList2D& list) {
        list.AddQuad(Rect(250, 20, 30, 30), Color32(255, 255, 0, 255));
        DrawText(list, "Version 0.1.0", settings, label);
    });
    Picture picture = Draw();
    int white = 0, blue = 0;
    for (int y = static_cast<int>(label.yMin()); y < static_cast<int>(label.yMax()); ++y)
        for (int x = static_cast<int>(label.xMin()); x < static_cast<int>(label.xMax()); ++x) {
            const Color32 c = picture.At(x, y);
            // A comparison adds 1 or 0. Pixels on the blended edges of glyphs may count as neither
            // colour, so the two sums need not reach the region's 8000 pixels.
            white += c.r > 200 && c.g > 200 && c.b > 200;
            blue += c.r == 0 && c.g == 0 && c.b == 255;
        }
    EXPECT_GT(white, 150) << "the glyphs are drawn";
    EXPECT_GT(blue, 1000) << "between them the scene shows";
    // The middle of the quad, which covers x 250 to 280 and y 20 to 50; the point at y 60 checked
    // below is just above it.
    const Color32 square = picture.At(265, 35);
    EXPECT_EQ(square.r, 255);
    EXPECT_EQ(square.g, 255);
    EXPECT_EQ(square.b, 0);
    EXPECT_EQ(picture.At(265, 60).b, 255) << "y runs up from the bottom of the screen";
}

TEST_F(OffscreenDrawTest, ACanvasDrawsItsPanelAndLabelOverTheScene) {
    MakeCamera({0, 0, -5}, Color::blue);
    CreatePrimitiveObject(PrimitiveType::Box, Color::red).GetComponent<MeshRenderer>()->material().shading =
        ShadingMode::Unlit;
    // Declared inside the test, so it is destroyed before TearDown closes the renderer it refers
    // to.
    UiRenderer ui(*render);
    GameObject& root = GameObject::Create("Canvas");
    Canvas& canvas = root.AddComponent<Canvas>();
    // Equal to the size opened in SetUp, so one canvas unit is one pixel and the bar's 40 units
    // cover rows 0 to 39.
    canvas.referenceResolution = {320, 180};
    root.AddComponent<RectTransform>();
    GameObject& bar = GameObject::Create("Bar");
    bar.transform().SetParent(&root.transform(), false);
    RectTransform& barRect = bar.AddComponent<RectTransform>();
    // The anchors span the parent's bottom edge, so a width delta of 0 means the full width, and
    // the pivot at the bottom makes the bar grow upwards.
    barRect.anchorMin = {0, 0};
    barRect.anchorMax = {1, 0};
    barRect.pivot = {0.5f, 0};
    barRect.sizeDelta = {0, 40};
    bar.AddComponent<Image>().SetColor(Color::black);
    GameObject& label = GameObject::Create("Version");
    label.transform().SetParent(&bar.transform(), false);
    // Fills the bar, so centring the text in its own rectangle also centres it in the bar.
    label.AddComponent<RectTransform>().Stretch();
    Text& text = label.AddComponent<Text>();
    text.SetText("Version 0.1.0");
    text.SetFontSize(24);
    text.SetAlignment(TextAnchor::MiddleCenter);

    Picture picture = Draw();
    EXPECT_TRUE(IsReddish(picture.At(160, 100))) << "the scene shows above the bar";
    int white = 0, black = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 320; ++x) {
            const Color32 c = picture.At(x, y);
            white += c.r > 200 && c.g > 200 && c.b > 200;
            black += c.r == 0 && c.g == 0 && c.b == 0;
        }
    EXPECT_GT(white, 150) << "the label's glyphs";
    // The bar covers 320 * 40 = 12800 pixels; the limit leaves room for the glyphs and their soft
    // edges.
    EXPECT_GT(black, 8000) << "the bar behind them";
    EXPECT_EQ(picture.At(5, 5).b, 0) << "the bar covers the background";
}

TEST_F(OffscreenDrawTest, APointLightBrightensTheFloorNearItAndNothingPastItsRange) {
    Camera& camera = MakeCamera({0, 10, 0}, Color::blue);
    camera.transform().SetEulerAngles({90, 0, 0});  // looking straight down
    // Without ambient light or a sun the flash is the sole source, so floor it does not reach must
    // read exactly 0.
    RenderSettings::ambientLight = Color::black;
    CreatePrimitiveObject(PrimitiveType::Plane, Color::white);
    GameObject& bulb = GameObject::Create("Flash");
    bulb.transform().SetPosition({-3, 1, 0});
    Light& flash = bulb.AddComponent<Light>();
    flash.type = LightType::Point;
    flash.range = 4;

    Picture picture = Draw();
    // Finds the pixel that shows a point on the floor, using the camera's own projection, so the
    // checks can be written in world coordinates.
    auto at = [&](const Vector3& world) {
        const Vector3 p = camera.WorldToScreenPoint(world);
        return picture.At(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    // Under the light: 1 m away, straight on: (1 - 1/16)^2 of white.
    EXPECT_NEAR(at({-3, 0, 0}).g, 224, 6);
    // The squared distance is 1 + 4 = 5, so the falloff is (1 - 5/16)^2 = 0.47. The slant gives 1
    // / sqrt(5) = 0.45, and together they make about 54 of 255, well inside the limits.
    const Color32 aside = at({-3, 0, 2});
    EXPECT_GT(aside.g, 20);
    EXPECT_LT(aside.g, 120) << "farther and more slanted: dimmer";
    EXPECT_EQ(at({3, 0, 0}).g, 0) << "out of range the floor is unlit (no sun, no ambient light)";
    // The background is blue, so a blue of 0 shows that black floor covers it here rather than
    // nothing being drawn.
    EXPECT_EQ(at({3, 0, 0}).b, 0) << "but drawn";
}

TEST_F(OffscreenDrawTest, EachSubMeshIsDrawnWithItsOwnMaterial) {
    MakeCamera({0, 0, -5}, Color::black);
    auto mesh = std::make_shared<Mesh>();
    // Two separate quads with a gap from x -0.2 to 0.2, so the middle of the picture shows the
    // background.
    mesh->SetVertices({{-2, -1, 0},
                       {-2, 1, 0},
                       {-0.2f, 1, 0},
                       {-0.2f, -1, 0},
                       {0.2f, -1, 0},
                       {0.2f, 1, 0},
                       {2, 1, 0},
                       {2, -1, 0}});
    ASSERT_TRUE(mesh->SetTriangles({0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    ASSERT_TRUE(mesh->SetSubMeshes({{0, 6}, {6, 6}}));
    GameObject& sign = GameObject::Create("Sign");
    sign.AddComponent<MeshFilter>(mesh);
    auto left = std::make_shared<Material>(Color::red, ShadingMode::Unlit);
    auto right = std::make_shared<Material>(Color::green, ShadingMode::Unlit);
    // With both sides drawn, the result does not depend on which way the triangles are wound.
    left->doubleSided = right->doubleSided = true;
    sign.AddComponent<MeshRenderer>().SetSharedMaterials({left, right});

    Picture picture = Draw();
    const int y = picture.height / 2;
    EXPECT_TRUE(IsReddish(picture.At(picture.width / 2 - 40, y)));
    const Color32 green = picture.At(picture.width / 2 + 40, y);
    // Unlit green on a black background: the full value shows that the second range got the second
    // material.
    EXPECT_EQ(green.g, 255);
    EXPECT_EQ(green.r, 0);
    EXPECT_EQ(picture.At(picture.width / 2, y).g, 0) << "the gap between them";
}

}  // namespace
