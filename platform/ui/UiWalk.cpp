/*
 * Walks the UI tree depth first and hands each active object to the callbacks with its inherited
 * state. Visit takes its node by value, so what a group or mask changes reaches the objects below
 * it but not its siblings. The canvases are taken in the order given; sorting them is up to the
 * caller.
 */
#include "platform/ui/UiWalk.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace {
// Rectangles that do not overlap give an empty one, not a negative size: spans 0 to 10 and 20 to
// 30 become 20 to 20.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::max(x0, std::min(a.xMax(), b.xMax())),
                y1 = std::max(y0, std::min(a.yMax(), b.yMax()));
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

void Visit(GameObject& object, UiNode node, const std::function<void(const UiNode&)>& enter,
           const std::function<void(const UiNode&)>& leave) {
    if (!object.activeInHierarchy()) return;
    node.object = &object;
    if (const CanvasGroup* group = object.GetComponent<CanvasGroup>(); group && group->isActiveAndEnabled()) {
        const float a = Mathf::Clamp01(group->alpha);
        // A group at 0.5 under a parent at 0.5 gives 0.25, or 0.5 when it ignores parent groups.
        node.alpha = group->ignoreParentGroups ? a : node.alpha * a;
        node.blocksRaycasts = (group->ignoreParentGroups || node.blocksRaycasts) && group->blocksRaycasts;
    }
    enter(node);
    const RectMask* mask = object.GetComponent<RectMask>();
    const RectTransform* rect = object.GetComponent<RectTransform>();
    // The mask changes this copy alone, so it clips the children while the masking object itself
    // keeps its parent's clip.
    UiNode below = node;
    if (mask && mask->isActiveAndEnabled() && rect) {
        const Rect area = rect->ScreenRect();
        below.clip = node.clipped ? Intersect(node.clip, area) : area;
        below.clipped = true;
    }
    for (Transform* child : object.transform().Children())
        Visit(child->gameObject(), below, enter, leave);
    leave(node);
}
}  // namespace

void WalkUi(const std::vector<Canvas*>& sortedCanvases, const std::function<void(const UiNode&)>& enter,
            const std::function<void(const UiNode&)>& leave) {
    for (Canvas* canvas : sortedCanvases) {
        if (canvas->renderMode == Canvas::RenderMode::WorldSpace || !canvas->isActiveAndEnabled()) continue;
        // A canvas inside another is drawn as part of the outer one.
        const Transform* parent = canvas->transform().parent();
        // The search starts at the parent so that it cannot find this canvas itself.
        if (parent && parent->gameObject().GetComponentInParent<Canvas>()) continue;
        UiNode root;
        root.canvas = canvas;
        root.scale = canvas->CurrentScale();
        Visit(canvas->gameObject(), root, enter, leave);
    }
}
