/*
 * Checks how a camera maps points between the world, the viewport and the screen, and which camera
 * counts as the main one. Each test makes its own TestWorld and builds cameras through MakeCamera,
 * then compares projected points with values that follow from the pose, field of view and target
 * size. The third component of a projected point is its distance along the view direction, which
 * the way back to the world needs. Where pixel values depend on the screen, the resolution is set
 * first.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/device/Screen.h"
#include "platform/render/Camera.h"
#include "tests/platform/math/MathAssertions.h"
#include "tests/support/TestWorld.h"

namespace {

// The component belongs to the new object, so the returned reference holds just as long as that
// object lives. Angles are in degrees.
Camera& MakeCamera(const std::string& name, const Vector3& position, const Vector3& euler) {
    GameObject& object = GameObject::Create(name);
    object.transform().SetPosition(position);
    object.transform().SetEulerAngles(euler);
    return object.AddComponent<Camera>();
}

TEST(CameraTest, APointStraightAheadIsTheViewportMiddleAtItsDistance) {
    TestWorld world;
    Screen::SetResolution(1280, 720, false);
    Camera& camera = MakeCamera("Cam", {1, 2, 3}, {0, 90, 0});  // looking along +x
    // The camera is at x = 1 and the point at x = 11, which gives the depth of 10. On a screen of
    // 1280 by 720 the middle of the viewport is pixel (640, 360).
    EXPECT_TRUE(VectorNear(camera.WorldToViewportPoint({11, 2, 3}), {0.5f, 0.5f, 10.0f}));
    EXPECT_TRUE(VectorNear(camera.WorldToScreenPoint({11, 2, 3}), {640.0f, 360.0f, 10.0f}));
    // Turned to look along +x, the camera's right is -z and its up stays +y.
    const Vector3 rightAndUp = camera.WorldToViewportPoint({11, 3, 2});
    // Seen from the camera, the point lies 10 ahead, 1 up and 1 along -z, so it must land right of
    // the middle and above it.
    EXPECT_GT(rightAndUp.x, 0.5f);
    EXPECT_GT(rightAndUp.y, 0.5f);
}

TEST(CameraTest, TheVerticalFieldOfViewSpansTheViewportHeight) {
    TestWorld world;
    Screen::SetResolution(1280, 720, false);
    Camera& camera = MakeCamera("Cam", {0, 0, 0}, {0, 0, 0});
    camera.fieldOfView = 90.0f;  // at distance d the view is 2d tall
    // Half of 90 degrees has a tangent of 1, so at distance 5 the view reaches 5 up, and a point
    // at y = 5 lies on the top edge, where the viewport's y is 1.
    EXPECT_TRUE(VectorNear(camera.WorldToViewportPoint({0, 5, 5}), {0.5f, 1.0f, 5.0f}));
    // The width follows the aspect ratio: 5 * 1280 / 720 is about 8.89, which puts the next point
    // on the left edge.
    const float halfWidth = 5.0f * 1280.0f / 720.0f;
    EXPECT_TRUE(VectorNear(camera.WorldToViewportPoint({-halfWidth, 0, 5}), {0.0f, 0.5f, 5.0f}));
}

TEST(CameraTest, ViewportAndScreenPointsRoundTripThroughTheWorld) {
    TestWorld world;
    Screen::SetResolution(800, 600, false);
    Camera& perspective = MakeCamera("P", {3, 1, -4}, {20, -35, 10});
    // The camera covers just part of the screen, so the screen conversions must add the
    // rectangle's offset as well as scale by its size.
    perspective.rect = Rect(0.25f, 0.0f, 0.5f, 0.5f);
    Camera& orthographic = MakeCamera("O", {0, 10, 0}, {90, 0, 0});
    orthographic.orthographic = true;
    orthographic.orthographicSize = 7.0f;
    for (Camera* camera : {&perspective, &orthographic}) {
        for (const Vector3& viewport :
             {Vector3(0.5f, 0.5f, 2.0f), Vector3(0.1f, 0.9f, 12.0f), Vector3(1.0f, 0.0f, 40.0f)}) {
            // Inside the loop this name means a point and hides the TestWorld declared above.
            const Vector3 world = camera->ViewportToWorldPoint(viewport);
            EXPECT_TRUE(VectorNear(camera->WorldToViewportPoint(world), viewport, 1e-3f)) << camera->name();
            const Vector3 screen = camera->ViewportToScreenPoint(viewport);
            EXPECT_TRUE(VectorNear(camera->ScreenToWorldPoint(screen), world, 1e-3f)) << camera->name();
        }
    }
    // On a screen of 800 by 600, 0.25 * 800 = 200 is the left edge and the size is 400 by 300. The
    // middle is therefore at x = 200 + 200 = 400 and y = 150.
    EXPECT_EQ(perspective.pixelRect(), Rect(200, 0, 400, 300));
    EXPECT_TRUE(VectorNear(perspective.ViewportToScreenPoint({0.5f, 0.5f, 1}), {400, 150, 1}));
}

TEST(CameraTest, AScreenPointsRayPassesThroughTheWorldPointShownThere) {
    TestWorld world;
    Camera& camera = MakeCamera("Cam", {0, 4, -6}, {0, 0, 0});
    camera.transform().LookAt(Vector3(2, 0, 5));
    const Vector3 target{-1.5f, 0.5f, 8.0f};
    const Vector3 screen = camera.WorldToScreenPoint(target);
    // The depth is replaced by zero, so the ray has to be found from the pixel alone.
    const Ray ray = camera.ScreenPointToRay({screen.x, screen.y, 0});
    EXPECT_NEAR(ray.direction.magnitude(), 1.0f, 1e-5f);
    // Projects the target onto the ray. The point at that length is the nearest one on the ray's
    // line, so it equals the target only if the ray passes through it.
    const float along = Vector3::Dot(target - ray.origin, ray.direction);
    EXPECT_GT(along, 0.0f);
    EXPECT_TRUE(VectorNear(ray.GetPoint(along), target, 1e-3f));
    // Measured along the view direction, since a ray away from the middle of the view starts
    // further from the camera than the near distance itself.
    EXPECT_NEAR(Vector3::Dot(ray.origin - camera.transform().position(), camera.transform().forward()),
                camera.nearClipPlane, 1e-4f)
        << "rays start on the near plane";
}

TEST(CameraTest, MainIsTheEnabledMainCameraOfLowestDepth) {
    TestWorld world;
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& untagged = MakeCamera("Untagged", {}, {});
    // The lowest depth of the three, yet without the tag this camera must not be chosen.
    untagged.depth = -10;
    Camera& high = MakeCamera("High", {}, {});
    high.gameObject().tag = "MainCamera";
    high.depth = 5;
    Camera& low = MakeCamera("Low", {}, {});
    low.gameObject().tag = "MainCamera";
    low.depth = 1;
    EXPECT_EQ(Camera::main(), &low);
    // Two ways of dropping out are tried: disabling the component here, and deactivating the whole
    // object below.
    low.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &high);
    high.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST(CameraTest, ARenderTextureTargetSetsThePixelSizeAndAspect) {
    TestWorld world;
    Camera& camera = MakeCamera("Cam", {}, {});
    camera.targetTexture = std::make_shared<RenderTexture>(256, 128);
    EXPECT_EQ(camera.pixelWidth(), 256);
    EXPECT_EQ(camera.pixelHeight(), 128);
    EXPECT_FLOAT_EQ(camera.aspect(), 2.0f);
    // The middle of the 256 by 128 texture. No screen resolution is set here, because the target's
    // size takes its place.
    EXPECT_TRUE(VectorNear(camera.WorldToScreenPoint({0, 0, 3}), {128, 64, 3}));
}

}  // namespace
