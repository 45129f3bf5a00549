/*
 * Moves the needle by signed speed each frame, reverses at an end and clamps there, so one long
 * frame cannot carry it off the bar.
 */
#include "campaign/road/NeedleSweep.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"

void NeedleSweep::Update() {
    auto* rect = GetComponent<RectTransform>();
    if (!rect || right <= left) return;
    Vector2 at = rect->anchoredPosition;
    at.x += direction * speed * Time::unscaledDeltaTime;
    if (at.x >= right || at.x <= left) direction = at.x >= right ? -1.0f : 1.0f;
    at.x = std::clamp(at.x, left, right);
    rect->anchoredPosition = at;
}
