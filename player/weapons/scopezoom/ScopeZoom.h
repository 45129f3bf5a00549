#pragma once
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/time/Routine.h"
#include "platform/ui/PointerEvents.h"

class AudioSource;
class RectTransform;
class ScrollRect;

namespace UI {

/// The scope's zoom wheel: a vertical scroll view of zoom steps `margin` high. Dragged, it ticks at
/// each step boundary the watched rectangle crosses; let go, it coasts, then glides to the nearest step
/// in `framesForCorrection` frames. A new drag stops the coasting or the glide where it is.
class ScopeZoom : public Behaviour, public PointerHandler {
public:
    int framesForCorrection = 10;
    std::vector<Coroutine> routinesInProccess;
    Ref<ScrollRect> contextScrollRect;
    Ref<AudioSource> audioSource;
    AudioClipRef tickSound;
    /// The rectangle whose vertical screen position is watched for ticks.
    Ref<RectTransform> transformRect;
    /// Where the rectangle stood at the last tick.
    Vector3 currentPos;
    /// The height of one zoom step in the content's units.
    float margin = 100.0f;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    bool TakesDrags() const override { return isActiveAndEnabled(); }
    void OnBeginDrag(const PointerEventData& event) override;
    void OnEndDrag(const PointerEventData& event) override;

    void StopAutoSnapping();
    void BeginAutoSnapping();

    /// The content position of the step nearest `position` (halves to the even step); x is kept. A
    /// step of no height keeps the position.
    static Vector2 ClosestStep(const Vector2& position, float margin);
    /// Whether the watched height `y` (screen units) is a tick after the last one at `last`.
    static bool IsTick(float y, float last, float margin);

private:
    Routine AutoSnappingRoutine();
    Routine WaitForInertiaStopsRoutine();
    Routine MoveToClosestPositionRoutine();
    RectTransform* Content() const;
    void Tick();
};

}  // namespace UI
