#pragma once
#include "platform/core/Component.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

/// The rectangle of a UI element, laid out in its parent's rectangle: anchors as fractions of the
/// parent, a pivot as a fraction of itself, a size beyond the anchors and an offset from them, in
/// canvas units (screen pixels divided by the canvas's scale factor). Screen y grows upward.
class RectTransform : public Component {
public:
    /// Lower-left anchor, fractions of the parent's rectangle.
    Vector2 anchorMin{0.5f, 0.5f};
    /// Upper-right anchor.
    Vector2 anchorMax{0.5f, 0.5f};
    /// The point the element is placed and turned by, as a fraction of its own rectangle.
    Vector2 pivot{0.5f, 0.5f};
    /// Offset of the pivot from the anchors' reference point.
    Vector2 anchoredPosition{0.0f, 0.0f};
    /// Size beyond the distance between the anchors.
    Vector2 sizeDelta{100.0f, 100.0f};

    /// The element's rectangle in its own units, relative to its pivot.
    Rect rect() const;
    /// The element's rectangle on the screen, in pixels.
    Rect ScreenRect() const;
    /// The RectTransform of the parent object, or nullptr at the top of a UI tree.
    RectTransform* ParentRect() const;
    /// Stretches the element over its whole parent.
    void Stretch();
};
