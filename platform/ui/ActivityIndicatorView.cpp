/*
 * Polls the device's indicator flag and the unscaled clock on each update, and rewrites the label
 * only when the number of dots changes.
 */
#include "platform/ui/ActivityIndicatorView.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/device/Handheld.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"

namespace {
// Four frames at this rate repeat every 4/3 s: at 1.5 s, int(4.5) % 4 is 0, so the dots have
// started over.
constexpr float kDotsPerSecond = 3.0f;
const char* const kFrames[] = {"", ".", "..", "..."};
}  // namespace

void ActivityIndicatorView::Update() {
    Text* label = GetComponent<Text>();
    if (!label) return;
    // Unscaled: the indicator keeps turning while the game's clock is paused.
    int dots = Handheld::IsActivityIndicatorShown() ? int(Time::unscaledTime * kDotsPerSecond) % 4 : -1;
    if (dots == shownDots) return;
    shownDots = dots;
    label->SetText(dots < 0 ? std::string() : std::string("Loading") + kFrames[dots]);
}
