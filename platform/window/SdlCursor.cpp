#include "platform/window/SdlCursor.h"

#include <SDL.h>

void SdlCursor::Apply(CursorLockMode lockState, bool visible) {
    SDL_SetRelativeMouseMode(lockState == CursorLockMode::Locked ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowGrab(window, lockState == CursorLockMode::Confined ? SDL_TRUE : SDL_FALSE);
    // Relative mode hides the cursor by itself; otherwise it shows as asked.
    SDL_ShowCursor(visible && lockState != CursorLockMode::Locked ? SDL_ENABLE : SDL_DISABLE);
}
