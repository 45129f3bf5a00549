#pragma once

union SDL_Event;
struct SDL_Window;

/// SDL's keyboard, mouse, touch and game pad events turned into the game's input feed.
struct SdlInput {
    /// Passes one event on; events of other kinds are ignored.
    static void Handle(const SDL_Event& event, SDL_Window& window);
    /// Opens the game pads present now (new ones are opened as they are plugged in).
    static void OpenGamepads();
    static void CloseGamepads();
};
