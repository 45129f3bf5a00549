#include "platform/window/Screen.h"

#include "platform/core/StaticReset.h"

// The values live here (not inline in the header) so that any use of Screen links this file, and with it
// the registration that puts the screen back between tests.
int Screen::width = 1280;
int Screen::height = 720;
float Screen::dpi = 160.0f;
bool Screen::fullScreen = false;

namespace {
const bool registered = [] {
    StaticReset::Register("Screen", [] { Screen::Reset(); });
    return true;
}();
}  // namespace

void Screen::Reset() {
    width = 1280;
    height = 720;
    dpi = 160.0f;
    fullScreen = false;
}
