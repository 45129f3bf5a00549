/*
 * Works out UI rectangles on demand from anchors, pivot, offset and size. ScreenRect climbs to the
 * root by recursion and resolves each level against its parent's pixels; rect converts that result
 * back to canvas units. Nothing is cached, so a changed field shows at the next call.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/device/Screen.h"
#include "platform/ui/Canvas.h"

namespace {
float ScaleOf(const RectTransform& element) {
    const Canvas* canvas = element.gameObject().GetComponentInParent<Canvas>();
    return canvas ? canvas->CurrentScale() : 1.0f;
}
}  // namespace

// Looks one level up only: a parent object without a RectTransform makes this element a root.
RectTransform* RectTransform::ParentRect() const {
    const Transform* parent = transform().parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::rect() const {
    const Rect screen = ScreenRect();
    const float scale = ScaleOf(*this);
    const Vector2 size{screen.width / scale, screen.height / scale};
    // Puts the pivot at the origin: a width of 100 with pivot 0.5 starts at x = -50.
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::ScreenRect() const {
    const RectTransform* parent = ParentRect();
    if (!parent) {
        // A canvas root covers the screen; any other root stands alone at its offset.
        if (GetComponent<Canvas>()) return {0.0f, 0.0f, float(Screen::width), float(Screen::height)};
        return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y,
                sizeDelta.x, sizeDelta.y};
    }
    const Rect area = parent->ScreenRect();
    const float scale = ScaleOf(*this);
    const Vector2 low{area.x + area.width * anchorMin.x, area.y + area.height * anchorMin.y};
    const Vector2 high{area.x + area.width * anchorMax.x, area.y + area.height * anchorMax.y};
    // Anchor distances are already pixels, so only sizeDelta and anchoredPosition are scaled. In a
    // parent 800 wide at x 0, with anchors and pivot at 0.5, sizeDelta 100, offset 10 and scale 2,
    // the width is 200, the pivot lands at 420 and the left edge at 320.
    const Vector2 size{high.x - low.x + sizeDelta.x * scale, high.y - low.y + sizeDelta.y * scale};
    const Vector2 pivotAt{low.x + (high.x - low.x) * pivot.x + anchoredPosition.x * scale,
                          low.y + (high.y - low.y) * pivot.y + anchoredPosition.y * scale};
    return {pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y};
}

void RectTransform::Stretch() {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    anchoredPosition = {0.0f, 0.0f};
    sizeDelta = {0.0f, 0.0f};
}
