#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Ray.h"
#include "platform/math/Rect.h"
#include "platform/render/Texture.h"

/// What a camera does to its area before drawing.
enum class CameraClearFlags {
    /// Fills it with the background colour and clears depth.
    SolidColor,
    /// Keeps the colours of cameras drawn before it, clears depth (weapon and overlay cameras).
    Depth,
    /// Clears nothing.
    Nothing,
};

/// A view into the world. Cameras draw in order of depth (lowest first), each into its viewport of the
/// screen or of its render texture. Looks along its transform's +z, y up.
///
/// Points: viewport points are 0..1 across the camera's area, (0, 0) at the bottom left; screen points
/// are pixels of the target with (0, 0) at its bottom left. In both, z is the distance in world units in
/// front of the camera (along its forward axis).
class Camera : public Behaviour {
public:
    /// Vertical field of view in degrees (perspective cameras).
    float fieldOfView = 60.0f;
    /// Nearest and farthest distance drawn.
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    /// Drawing order: lower depth draws first.
    float depth = 0.0f;
    /// Layers drawn: bit n set draws objects on layer n.
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    /// The area drawn, as fractions of the target (x, y, width, height).
    Rect rect{0, 0, 1, 1};
    /// What happens to the area before drawing, and the colour it is filled with.
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.12f, 0.14f, 0.18f, 1.0f};
    /// An orthographic camera sees a box `orthographicSize` half-height tall, without perspective.
    bool orthographic = false;
    float orthographicSize = 5.0f;
    /// Where it draws: nullptr for the screen.
    std::shared_ptr<RenderTexture> targetTexture;

    /// The first enabled camera tagged "MainCamera" (lowest depth first), or nullptr.
    static Camera* main();
    /// The enabled cameras in drawing order (depth, then the order they were enabled).
    static void GetAllCameras(std::vector<Camera*>& out);

    /// Size in pixels of what it draws into (the screen or its texture).
    int targetWidth() const;
    int targetHeight() const;
    /// Its area in pixels of the target.
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    /// Width over height of its area.
    float aspect() const;

    /// World to view space (left-handed, looking along +z; the camera's scale is ignored).
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;
    /// View space to clip space (OpenGL's -1..1 cube).
    Matrix4x4 projectionMatrix() const;

    /// World point to viewport point (z: distance in front of the camera).
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    /// World point to screen point in pixels (z: distance in front of the camera).
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    /// Viewport point (z: distance in front) to world point.
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    /// Screen point (z: distance in front) to world point.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    /// Screen pixels to viewport fractions and back (z is kept).
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    /// The ray from the near plane through a viewport or screen point, away from the camera.
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;

    void OnEnable() override;
    void OnDisable() override;
};
