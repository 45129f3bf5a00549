#pragma once
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/render/RenderSystem.h"
#include "platform/render/gl/GlRenderBackend.h"
#include "platform/window/Window.h"

/// The real renderer on SDL's offscreen driver (Mesa's software renderer), for tests that check drawn
/// pixels: no display is needed.
struct OffscreenRenderer {
    std::unique_ptr<Window> window;
    std::unique_ptr<RenderSystem> render;

    /// Opens a window of that size and its OpenGL renderer; false, with `error` saying why, where no
    /// OpenGL 3.3 context can be made (the test then skips).
    bool Open(int width, int height, std::string& error) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        WindowOptions options;
        options.width = width;
        options.height = height;
        window = Window::Open(options, error);
        if (!window) {
            error = "no OpenGL context can be made here: " + error;
            return false;
        }
        auto backend = GlRenderBackend::Create(&Window::GetProcAddress, error);
        if (!backend) {
            error = "no OpenGL 3.3 renderer here: " + error;
            return false;
        }
        render = std::make_unique<RenderSystem>(std::move(backend));
        return true;
    }
    /// The renderer goes before the window whose context it draws in.
    void Close() {
        render.reset();
        window.reset();
    }
    ~OffscreenRenderer() { Close(); }
};
