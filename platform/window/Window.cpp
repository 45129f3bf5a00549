/*
 * Opens the SDL window with its OpenGL context and drains SDL's event queue into the engine. Open
 * starts the video subsystem, sets the context attributes, then creates window, context, game pads
 * and cursor in that order, and the destructor releases whatever of these exists. Each frame's
 * events come in through PumpEvents, which handles quit, pause, focus and size here and passes the
 * other kinds to SdlInput. The pixel size of the drawable is pushed to Screen once while opening
 * and again on each size change.
 */
#include "platform/window/Window.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/Screen.h"
#include "platform/input/Cursor.h"
#include "platform/window/DriverAllocations.h"
#include "platform/window/SdlCursor.h"
#include "platform/window/SdlInput.h"

namespace {
// The return value alone tells success: after a fallback to offscreen, error still holds the
// reason the first attempt failed. If both attempts fail, it holds both reasons.
bool InitVideo(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) == 0) return true;
    error = SDL_GetError();
    // No display to open a window on: draw offscreen, unless a driver was asked for by name.
    if (std::getenv("SDL_VIDEODRIVER")) return false;
    // The hint has to be set before the second SDL_InitSubSystem, because SDL picks its video
    // driver during that call.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) == 0) {
        Debug::Log("no display (" + error + "): drawing offscreen");
        return true;
    }
    error += std::string("; offscreen: ") + SDL_GetError();
    return false;
}
}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    // Stays in scope until Open returns, so its lifetime covers video start-up, window and context
    // creation, and also the destruction of a half-built Window on a failure path.
    DriverAllocations ignoreDriverStartUp;
    if (!InitVideo(error)) {
        error = "no video: " + error;
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and the context, so they must all be
    // set before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Constructed only after InitVideo has succeeded, because the destructor quits those
    // subsystems. From here on an early return cleans up through the destructor, which checks for
    // a missing cursor, context or window.
    std::unique_ptr<Window> w(new Window());
    w->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 options.width, options.height, flags);
    if (!w->window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    w->context = SDL_GL_CreateContext(w->window);
    if (!w->context) {
        error = std::string("cannot make an OpenGL 3.3 context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window, static_cast<SDL_GLContext>(w->context));
    // True only if vsync was asked for and the driver accepted the interval, so vsync() reports
    // what is in effect and not what was requested.
    w->vsyncOn = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    // Set explicitly, since a new context may start with an interval other than 0.
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    // Must be stored before RefreshScreenSize, which hands it on to Screen::SetResolution.
    w->fullscreen = options.fullscreen;
    w->RefreshScreenSize();
    SdlInput::OpenGamepads();
    w->cursor = std::make_unique<SdlCursor>(*w->window);
    Cursor::SetDevice(w->cursor.get());
    return w;
}

Window::~Window() {
    // Cursor is given a raw pointer to an object this window owns, so it is cleared before the
    // cursor member is destroyed after this body.
    if (cursor) Cursor::SetDevice(nullptr);
    SdlInput::CloseGamepads();
    // The context goes before the window it was created for, and both go before the video
    // subsystem is quit.
    if (context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

std::string Window::videoDriver() const {
    // SDL returns null when no video driver is initialised, and building a std::string from null
    // would be undefined behaviour.
    const char* name = SDL_GetCurrentVideoDriver();
    return name ? name : "";
}

int Window::drawableWidth() const {
    int w = 0, h = 0;
    // Pixels can outnumber screen units because the window allows high DPI: a 1280 by 720 window
    // on a display scaled by 2 has a drawable of 2560 by 1440.
    SDL_GL_GetDrawableSize(window, &w, &h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return h;
}

void* Window::GetProcAddress(const char* name) {
    return SDL_GL_GetProcAddress(name);
}

// A drawable with a zero side is ignored, so Screen keeps its last usable resolution.
void Window::RefreshScreenSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    // The game draws at the window's pixel size, whatever the device profile's display says.
    if (w > 0 && h > 0) Screen::SetResolution(w, h, fullscreen);
}

void Window::Present() {
    SDL_GL_SwapWindow(window);
}

void Window::PumpEvents(Engine& engine) {
    SDL_Event event;
    // Empties the whole queue in one call. The breaks below leave only the switch, so events
    // queued behind a quit are still handled.
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                Application::Quit();
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                engine.SetApplicationPaused(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                engine.SetApplicationPaused(false);
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        engine.SetApplicationFocused(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        engine.SetApplicationFocused(false);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        minimised = true;
                        engine.SetApplicationPaused(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        // Maximising a window that was not minimised also arrives here; the flag
                        // keeps that from sending a resume with no matching pause.
                        if (minimised) engine.SetApplicationPaused(false);
                        minimised = false;
                        break;
                    // SDL sends this for changes made by the program as well as by the user, so
                    // one case covers both.
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        RefreshScreenSize();
                        break;
                    default:
                        break;
                }
                break;
            default:
                SdlInput::Handle(event, *window);
                break;
        }
    }
}
