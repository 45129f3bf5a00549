#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIEvent.h"

class Scrollbar;

/// A scroll view: its content is dragged inside the viewport, keeps moving after release (inertia)
/// and is held within the viewport (elastically, springing back, or clamped hard). Its scroll bars
/// follow the content and move it when dragged. Positions are in canvas units; the motion runs on real
/// time, so a paused game still scrolls.
class ScrollRect : public Behaviour, public PointerHandler {
public:
    /// How the content is kept inside the viewport.
    enum class MovementType { Unrestricted, Elastic, Clamped };

    /// What scrolls, and the area it is seen through (its own rectangle when not set).
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    /// Seconds the content takes to spring back (Elastic).
    float elasticity = 0.1f;
    /// Keeps moving after release, slowing by `decelerationRate` (fraction of speed kept per second).
    bool inertia = true;
    float decelerationRate = 0.135f;
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;
    /// Called with the normalized position whenever the content moves.
    UIEvent<Vector2> onValueChanged;

    /// Speed of the content in canvas units per second.
    Vector2 velocity() const { return speed; }
    /// Where the view is: 0 at the content's left / bottom, 1 at its right / top, per axis.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 value);
    /// Stops any motion.
    void StopMovement() { speed = Vector2::zero; }
    bool IsDragging() const { return dragging; }

    bool TakesDrags() const override { return isActiveAndEnabled() && content; }
    void OnBeginDrag(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnEndDrag(const PointerEventData& event) override;
    void LateUpdate() override;

private:
    Rect ViewRect() const;
    float Scale() const;
    /// How far (pixels) the content must move to sit inside the view, per axis; 0 when it does.
    Vector2 Offset(Vector2 extraPixels = Vector2::zero) const;
    void SetContentPosition(Vector2 position);
    void SyncScrollbars();

    Vector2 speed;
    Vector2 dragStartContent;
    Vector2 dragStartPointer;
    Vector2 previousPosition;
    bool dragging = false;
};
