#pragma once
#include "platform/input/Cursor.h"

struct SDL_Window;

/// The window's cursor: Locked is SDL's relative mouse mode (hidden, movement only), Confined a window
/// grab, visibility SDL's cursor display.
class SdlCursor : public CursorDevice {
public:
    /// Controls the cursor over this window.
    explicit SdlCursor(SDL_Window& window) : window(&window) {}
    void Apply(CursorLockMode lockState, bool visible) override;

private:
    SDL_Window* window;
};
