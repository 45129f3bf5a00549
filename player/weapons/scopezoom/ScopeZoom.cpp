/*
 * Plays a tick as a watched rectangle reaches step boundaries and, once a drag ends, settles the
 * scrolled content on a step. Two paths run side by side: Update polls the rectangle's screen
 * height, while the drag events stop and start a coroutine that waits for the coasting to end and
 * then glides. The coroutine handles share one list, which is emptied before a new sequence
 * starts.
 */
#include "player/weapons/scopezoom/ScopeZoom.h"

#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace UI {

namespace {
constexpr float kCoastingStopped = 5.0f;
constexpr int kLeastSteps = 2;

// The watched rectangle's pivot on the screen.
Vector3 ScreenPivot(const RectTransform& rect) {
    const Rect screen = rect.ScreenRect();
    return {screen.x + rect.pivot.x * screen.width, screen.y + rect.pivot.y * screen.height, 0.0f};
}
}  // namespace

void ScopeZoom::Awake() {
    if (!contextScrollRect) contextScrollRect = GetComponent<ScrollRect>();
    if (!audioSource) audioSource = GetComponent<AudioSource>();
}

// Both heights are cut to whole units first, so movement within one unit never ticks. With a
// margin of 100, going from 199.6 to 200.3 compares 199 with 200, and 200 % 100 is 0, so it ticks.
bool ScopeZoom::IsTick(float y, float last, float margin) {
    const int at = static_cast<int>(y);
    if (at == static_cast<int>(last)) return false;
    // A step under one unit high has no boundaries to tick at.
    const int step = static_cast<int>(margin);
    return step != 0 && at % step == 0;
}

Vector2 ScopeZoom::ClosestStep(const Vector2& position, float margin) {
    if (margin == 0.0f || !std::isfinite(margin)) return position;
    return {position.x, margin * std::nearbyint(position.y / margin)};
}

void ScopeZoom::Update() {
    Tick();
}

void ScopeZoom::Tick() {
    const RectTransform* watched = transformRect.get();
    if (!watched) return;
    const Vector3 at = ScreenPivot(*watched);
    if (!IsTick(at.y, currentPos.y, margin)) return;
    // Moves only on a tick, even if no sound can play, so a rectangle resting on a boundary does
    // not tick again every frame.
    currentPos = at;
    if (AudioSource* source = audioSource.get(); source && tickSound && source->isActiveAndEnabled())
        source->PlayOneShot(tickSound);
}

void ScopeZoom::OnDisable() {
    StopAutoSnapping();
}

void ScopeZoom::OnBeginDrag(const PointerEventData&) {
    StopAutoSnapping();
}

void ScopeZoom::OnEndDrag(const PointerEventData&) {
    BeginAutoSnapping();
}

void ScopeZoom::StopAutoSnapping() {
    // The list holds the outer routine and the two it waits for, so this ends whichever phase is
    // running. Finished handles stay listed until the next call.
    for (const Coroutine& routine : routinesInProccess)
        StopCoroutine(routine);
    routinesInProccess.clear();
}

void ScopeZoom::BeginAutoSnapping() {
    StopAutoSnapping();
    if (!gameObject().activeInHierarchy()) return;
    routinesInProccess.push_back(StartCoroutine(AutoSnappingRoutine()));
}

RectTransform* ScopeZoom::Content() const {
    const ScrollRect* view = contextScrollRect.get();
    return view ? view->content.get() : nullptr;
}

Routine ScopeZoom::AutoSnappingRoutine() {
    const RectTransform* content = Content();
    if (!content || content->transform().childCount() < kLeastSteps) co_return;
    Coroutine coasting = StartCoroutine(WaitForInertiaStopsRoutine());
    routinesInProccess.push_back(coasting);
    co_await coasting;
    Coroutine gliding = StartCoroutine(MoveToClosestPositionRoutine());
    routinesInProccess.push_back(gliding);
    co_await gliding;
}

Routine ScopeZoom::WaitForInertiaStopsRoutine() {
    Vector2 last = Content() ? Content()->anchoredPosition : Vector2::zero;
    while (true) {
        co_await NextFrame();
        const RectTransform* content = Content();
        if (!content) co_return;
        const Vector2 now = content->anchoredPosition;
        // The limit is units per frame, not per second: at 60 frames a second, 5 units is a speed
        // of 300.
        if ((now - last).magnitude() <= kCoastingStopped) co_return;
        last = now;
    }
}

Routine ScopeZoom::MoveToClosestPositionRoutine() {
    // Leftover scroll velocity would otherwise keep moving the content against the glide.
    if (ScrollRect* view = contextScrollRect.get()) view->StopMovement();
    RectTransform* content = Content();
    if (!content) co_return;
    const Vector2 start = content->anchoredPosition;
    const Vector2 target = ClosestStep(start, margin);
    // From 230 to 200 in 10 frames this writes 230, 227 and so on to 203; the line after the loop
    // lands on 200. A count of zero or less skips the loop and jumps straight to the target.
    for (int frame = 0; frame < framesForCorrection; ++frame) {
        if (RectTransform* moving = Content())
            moving->anchoredPosition = start + (target - start) * (static_cast<float>(frame) /
                                                                   static_cast<float>(framesForCorrection));
        co_await NextFrame();
    }
    if (RectTransform* moving = Content()) moving->anchoredPosition = target;
}

}  // namespace UI
