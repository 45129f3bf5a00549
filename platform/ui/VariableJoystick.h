#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"

/// A touch stick whose rest follows the finger: the first touch anywhere on its area moves the stick's
/// background there, and dragging the knob up to `movementRange` canvas units from that rest gives -1..1
/// each way. Letting go puts the background back home and the value to 0.
class VariableJoystick : public Behaviour, public PointerHandler {
public:
    /// How far the knob travels from the rest, in canvas units.
    float movementRange = 60.0f;
    /// The stick's ring (anchored at the area's centre; moved to the first touch) and its knob (a child of
    /// the ring, anchored at its centre; moved under the finger).
    Ref<RectTransform> background;
    Ref<RectTransform> handle;

    /// The stick's value, -1..1 across and up.
    float Horizontal() const { return current.x; }
    float Vertical() const { return current.y; }
    Vector2 Direction() const { return current; }
    /// A finger is on the stick.
    bool held() const { return pointerId != kNoPointer; }

    bool TakesPresses() const override { return isActiveAndEnabled(); }
    bool TakesDrags() const override { return isActiveAndEnabled(); }
    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnDisable() override;

private:
    static constexpr int kNoPointer = -1000;
    float CanvasScale() const;
    void MoveTo(Vector2 pointer);
    void Release();

    Vector2 current;
    Vector2 restScreen;
    Vector2 backgroundHome;
    int pointerId = kNoPointer;
};
