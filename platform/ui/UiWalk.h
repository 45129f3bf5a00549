#pragma once
#include <functional>
#include <vector>

#include "platform/math/Rect.h"

class Canvas;
class GameObject;

/// One UI object as the drawing and the pointer hits see it, with what its parents pass down.
struct UiNode {
    GameObject* object = nullptr;
    /// The canvas it is drawn on.
    const Canvas* canvas = nullptr;
    /// Pixels per canvas unit.
    float scale = 1.0f;
    /// The product of the canvas groups' alphas down to here.
    float alpha = 1.0f;
    /// False below a canvas group that lets pointers through.
    bool blocksRaycasts = true;
    /// The mask rectangle (screen pixels) everything here is clipped to, when `clipped`.
    Rect clip;
    bool clipped = false;
};

/// Walks every enabled screen-space canvas, lowest sorting order first, and each one's active objects in
/// drawing order (a parent before its children, siblings in order), calling `enter` on the way down and
/// `leave` on the way back up. World-space canvases are not walked.
void WalkUi(const std::vector<Canvas*>& sortedCanvases, const std::function<void(const UiNode&)>& enter,
            const std::function<void(const UiNode&)>& leave);
