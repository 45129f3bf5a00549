/*
 * Holds the display's own mode and the mode the game renders at as separate static values.
 * SetDisplay writes both, while SetResolution changes only the render side and takes the display's
 * refresh rate as its upper limit. A display set later therefore replaces a resolution chosen
 * earlier.
 */
#include "platform/device/Screen.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"

namespace {
constexpr Resolution kDefaultDisplay{1920, 1080, 60};
constexpr float kDefaultDpi = 160.0f;
[[maybe_unused]] const bool kRegistered = (StaticReset::Register("Screen", &Screen::Reset), true);
}  // namespace

int Screen::width = kDefaultDisplay.width;
int Screen::height = kDefaultDisplay.height;
bool Screen::fullScreen = true;
int Screen::refreshRate = kDefaultDisplay.refreshRate;
Resolution Screen::currentResolution = kDefaultDisplay;
float Screen::dpi = kDefaultDpi;
ScreenOrientation Screen::orientation = ScreenOrientation::AutoRotation;
int Screen::sleepTimeout = SleepTimeout::SystemSetting;

void Screen::SetResolution(int w, int h, bool fullscreen, int preferredRefreshRate) {
    // The check comes before any write, so a refused size leaves the full-screen flag and refresh
    // rate unchanged too.
    if (w <= 0 || h <= 0) {
        Debug::LogWarning("refused a screen resolution of " + std::to_string(w) + " x " + std::to_string(h));
        return;
    }
    width = w;
    height = h;
    fullScreen = fullscreen;
    // On a 60 Hz display a preferred rate of 120 gives 60, 30 gives 30, and 0 or less gives 60.
    refreshRate = preferredRefreshRate > 0 ? std::min(preferredRefreshRate, currentResolution.refreshRate)
                                           : currentResolution.refreshRate;
}

void Screen::SetDisplay(const Resolution& display, float displayDpi) {
    currentResolution = display;
    dpi = displayDpi;
    width = display.width;
    height = display.height;
    refreshRate = display.refreshRate;
}

void Screen::Reset() {
    SetDisplay(kDefaultDisplay, kDefaultDpi);
    fullScreen = true;
    orientation = ScreenOrientation::AutoRotation;
    sleepTimeout = SleepTimeout::SystemSetting;
}
