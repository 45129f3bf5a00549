#pragma once
#include <memory>
#include <string>

class Engine;
class SdlCursor;
struct SDL_Window;

/// How the game window is opened.
struct WindowOptions {
    /// Size of the window in screen units (landscape by default).
    int width = 1280;
    int height = 720;
    /// Covers the whole display instead.
    bool fullscreen = false;
    /// Waits for the display's refresh when presenting, when the driver offers it.
    bool vsync = true;
    /// Title bar text.
    std::string title = "Offline Shooter";
};

/// The game's window with its OpenGL 3.3 core context. Without a display it draws offscreen (SDL's
/// offscreen video driver on Mesa's software renderer), so the same program runs in CI. Window events
/// become the game's events: focus, minimise (application pause), close (quit).
class Window {
public:
    /// Opens the window and makes its context current; nullptr with `error` set when no window or
    /// context can be made.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Handles the waiting window and input events: focus, pause, quit and size go to the engine and
    /// Screen, keys, mouse, touches and game pads to the input feed.
    void PumpEvents(Engine& engine);
    /// Shows the frame drawn since the last call.
    void Present();

    /// The video driver in use ("x11", "wayland", "offscreen"...).
    std::string videoDriver() const;
    /// Whether presenting waits for the display's refresh.
    bool vsync() const { return vsyncOn; }
    /// Drawable size in pixels.
    int drawableWidth() const;
    int drawableHeight() const;
    /// The loader of GL functions for the renderer.
    static void* GetProcAddress(const char* name);

private:
    Window() = default;
    void RefreshScreenSize() const;
    SDL_Window* window = nullptr;
    std::unique_ptr<SdlCursor> cursor;
    void* context = nullptr;
    bool vsyncOn = false;
    bool minimised = false;
    bool fullscreen = false;
};
