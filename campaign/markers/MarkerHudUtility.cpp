/*
 * Supplies the camera lookup and the screen geometry for drawing markers: angles, border points,
 * resolution scaling and visibility. The functions keep no state apart from a reused camera buffer
 * and read the screen or camera afresh on each call. ScreenPosition yields fractions of the
 * camera's pixel size, the form isOnScreen expects.
 */
#include "campaign/markers/MarkerHudUtility.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/device/Screen.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"

namespace MarkerHudUtility {

namespace {
constexpr float kEdge = 0.001f;
}  // namespace

Camera* mCamera() {
    if (Camera* main = Camera::main()) return main;
    // Kept between calls so the fallback can reuse its storage; the shared buffer means calls must
    // not overlap across threads.
    static std::vector<Camera*> cameras;
    Camera::GetAllCameras(cameras);
    return cameras.empty() ? nullptr : cameras.front();
}

float GetScreenSlope() {
    return Screen::width > 0 ? float(Screen::height) / float(Screen::width) : 0.0f;
}

int MidlleHeight() {
    return Screen::height / 2;
}

int MiddleWidth() {
    return Screen::width / 2;
}

float HalfSize(float size) {
    return size / 2.0f;
}

// The angle of a direction whatever its quadrant, and 0 for no direction (a target dead behind on the
// camera's axis) rather than the angle of 0 / 0.
float GetRotation(float x1, float y1, float x2, float y2) {
    return std::atan2(y2 - y1, x2 - x1) * Mathf::Rad2Deg;
}

// Slides the point along its line from the screen centre onto the border of a box inset by half of
// `size`. On an 800 by 600 screen with size 100, the point (800, 300) moves to (750, 300).
Vector2 GetPivot(float x, float y, float size) {
    const Vector2 centre(float(Screen::width) / 2.0f, float(Screen::height) / 2.0f);
    const float halfWidth = std::max(0.0f, centre.x - size / 2.0f);
    const float halfHeight = std::max(0.0f, centre.y - size / 2.0f);
    const float dx = x - centre.x;
    const float dy = y - centre.y;
    if (dx == 0.0f && dy == 0.0f) return centre;
    const float inf = std::numeric_limits<float>::infinity();
    // The smaller factor belongs to the edge met first. A zero component gets infinity, so the
    // other axis decides and nothing is divided by zero.
    const float t =
        std::min(dx != 0.0f ? halfWidth / std::abs(dx) : inf, dy != 0.0f ? halfHeight / std::abs(dy) : inf);
    return Vector2(centre.x + dx * t, centre.y + dy * t);
}

float RetineAspect(Vector2 referenceResolution, float match) {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || Screen::width <= 0 ||
        Screen::height <= 0)
        return 1.0f;
    const float byWidth = std::log2(float(Screen::width) / referenceResolution.x);
    const float byHeight = std::log2(float(Screen::height) / referenceResolution.y);
    // Blending logarithms treats doubling and halving as equal and opposite. A 1600 by 600 screen
    // against 800 by 600 at match 0.5 gives 2 to the power 0.5, about 1.41.
    return std::pow(2.0f, Mathf::Lerp(byWidth, byHeight, Mathf::Clamp01(match)));
}

Rect ScalerRect(const Rect& rect, Vector2 referenceResolution, float match) {
    const float scale = RetineAspect(referenceResolution, match);
    return Rect(rect.x * scale, rect.y * scale, rect.width * scale, rect.height * scale);
}

Vector3 ScreenPosition(const Transform& target) {
    Camera* camera = mCamera();
    // Zero lies outside the edge margin, so isOnScreen rejects this result.
    if (!camera || camera->pixelWidth() <= 0 || camera->pixelHeight() <= 0) return Vector3::zero;
    const Vector3 screen = camera->WorldToScreenPoint(target.position());
    return Vector3(screen.x / float(camera->pixelWidth()), screen.y / float(camera->pixelHeight()), screen.z);
}

bool isOnScreen(const Vector3& viewport, const Transform& target) {
    const Camera* camera = mCamera();
    if (!camera) return false;
    const bool inside = viewport.x >= kEdge && viewport.x <= 1.0f - kEdge && viewport.y >= kEdge &&
                        viewport.y <= 1.0f - kEdge;
    const Transform& eye = camera->transform();
    // A point behind the camera can still project inside the screen range, so the target also has
    // to lie in front.
    return inside && Vector3::Dot(target.position() - eye.position(), eye.forward()) > 0.0f;
}

}  // namespace MarkerHudUtility
