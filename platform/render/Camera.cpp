/*
 * Turns the camera's transform, lens fields and viewport into matrices, and converts points
 * between world, viewport and pixel space. The clipped pixelRect is the common base: aspect comes
 * from it, the projection and ViewportToWorldPoint use that aspect, and the screen conversions use
 * its origin and size. Screen functions pass through viewport space, so both routes share one set
 * of formulas. No result is cached here, so a changed field or target size shows in the next call.
 * OnEnable and OnDisable maintain the registry list that main and GetAllCameras read.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/device/Screen.h"
#include "platform/render/RenderRegistry.h"

Camera* Camera::main() {
    Camera* best = nullptr;
    // The strict comparison lets the camera listed first in the registry win when depths are
    // equal.
    for (Camera* camera : RenderRegistry::Cameras())
        if (camera->CompareTag("MainCamera") && (!best || camera->depth < best->depth)) best = camera;
    return best;
}

void Camera::GetAllCameras(std::vector<Camera*>& out) {
    out.assign(RenderRegistry::Cameras().begin(), RenderRegistry::Cameras().end());
    RenderRegistry::SortStable(out, [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

void Camera::OnEnable() {
    RenderRegistry::Add(RenderRegistry::Cameras(), this);
}

void Camera::OnDisable() {
    RenderRegistry::Remove(RenderRegistry::Cameras(), this);
}

int Camera::targetWidth() const {
    return targetTexture ? targetTexture->width() : Screen::width;
}

int Camera::targetHeight() const {
    return targetTexture ? targetTexture->height() : Screen::height;
}

Rect Camera::pixelRect() const {
    // The viewport is clipped to the target, as a graphics viewport would be.
    const float w = static_cast<float>(targetWidth());
    const float h = static_cast<float>(targetHeight());
    // Edges are clamped before they are scaled: on a target 800 wide, a rect from -0.25 to 0.25
    // becomes pixels 0 to 200.
    const float x0 = Mathf::Clamp01(rect.xMin()) * w;
    const float y0 = Mathf::Clamp01(rect.yMin()) * h;
    const float x1 = Mathf::Clamp01(rect.xMax()) * w;
    const float y1 = Mathf::Clamp01(rect.yMax()) * h;
    // A rect with negative width or height collapses to zero size here instead of giving a
    // negative area.
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

int Camera::pixelWidth() const {
    return Mathf::RoundToInt(pixelRect().width);
}

int Camera::pixelHeight() const {
    return Mathf::RoundToInt(pixelRect().height);
}

float Camera::aspect() const {
    const Rect r = pixelRect();
    // An empty area reports 1, which avoids a division by zero and keeps the projection finite.
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    return Matrix4x4::TRS(transform().position(), transform().rotation(), Vector3::one);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    return cameraToWorldMatrix().inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    if (orthographic) {
        const float halfW = orthographicSize * aspect();
        return Matrix4x4::Ortho(-halfW, halfW, -orthographicSize, orthographicSize, nearClipPlane,
                                farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
    const Vector3 ndc = projectionMatrix().MultiplyPoint(view);
    // x and y are mapped from -1..1 to 0..1, while z is taken from view space because the
    // projected depth is no longer a distance.
    return {(ndc.x + 1.0f) * 0.5f, (ndc.y + 1.0f) * 0.5f, view.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const float z = viewport.z;
    float halfH = orthographicSize;
    // Half the height seen at distance z: with a 60 degree field of view and z = 10, tan(30°) * 10
    // is about 5.77.
    if (!orthographic) halfH = Mathf::Tan(fieldOfView * Mathf::Deg2Rad * 0.5f) * z;
    const float halfW = halfH * aspect();
    const Vector3 view{(viewport.x * 2.0f - 1.0f) * halfW, (viewport.y * 2.0f - 1.0f) * halfH, z};
    return cameraToWorldMatrix().MultiplyPoint3x4(view);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    const Rect r = pixelRect();
    return {r.width > 0.0f ? (screen.x - r.x) / r.width : 0.0f,
            r.height > 0.0f ? (screen.y - r.y) / r.height : 0.0f, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    const Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    const Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    if (orthographic) return Ray(onNear, transform().forward());
    // Perspective rays spread out from the camera position, so the direction differs per point;
    // the orthographic rays above are parallel.
    return Ray(onNear, onNear - transform().position());
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}
