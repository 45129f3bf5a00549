/*
 * Keeps the busy indicator as a chosen style and a shown flag, both returned to their start values
 * by the Reset registered with StaticReset.
 */
#include "platform/device/Handheld.h"

#include "platform/core/StaticReset.h"

namespace {
ActivityIndicatorStyle currentStyle = ActivityIndicatorStyle::DontShow;
bool shown = false;
const bool registered = (StaticReset::Register("Handheld", [] { Handheld::Reset(); }), true);
}  // namespace

void Handheld::SetActivityIndicatorStyle(ActivityIndicatorStyle style) {
    (void)registered;
    currentStyle = style;
}

ActivityIndicatorStyle Handheld::GetActivityIndicatorStyle() {
    return currentStyle;
}

void Handheld::StartActivityIndicator() {
    // The style counts at this call: choosing DontShow later leaves a shown indicator up until the
    // next start or stop.
    shown = currentStyle != ActivityIndicatorStyle::DontShow;
}

void Handheld::StopActivityIndicator() {
    shown = false;
}

bool Handheld::IsActivityIndicatorShown() {
    return shown;
}

void Handheld::Reset() {
    currentStyle = ActivityIndicatorStyle::DontShow;
    shown = false;
}
