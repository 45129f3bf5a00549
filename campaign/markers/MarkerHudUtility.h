#pragma once
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

class Camera;
class Transform;

/// Screen arithmetic of the enemy markers.
namespace MarkerHudUtility {
/// The main camera, else the first camera drawing.
Camera* mCamera();
/// Pixel height over pixel width.
float GetScreenSlope();
int MidlleHeight();
int MiddleWidth();
float HalfSize(float size);
/// Degrees of the direction from (x1, y1) to (x2, y2) in screen pixels (y down); 0 when both are the
/// same point.
float GetRotation(float x1, float y1, float x2, float y2);
/// Where the ray from the screen centre toward (x, y) meets the screen shrunk by size / 2 on every side.
Vector2 GetPivot(float x, float y, float size);
/// The interface scale of the reference resolution, matched by width or height by `match` (0..1).
float RetineAspect(Vector2 referenceResolution, float match);
Rect ScalerRect(const Rect& rect, Vector2 referenceResolution, float match);
/// The target's viewport point on the marker camera (x, y in 0..1 on screen; z its depth).
Vector3 ScreenPosition(const Transform& target);
/// Inside the screen (with a hair of margin) and in front of the camera.
bool isOnScreen(const Vector3& viewport, const Transform& target);
}  // namespace MarkerHudUtility
