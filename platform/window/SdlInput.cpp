/*
 * Translates SDL events into InputFeed calls, with positions turned into screen pixels from the
 * bottom-left corner. Handle picks the translation by event type, using lookup helpers for keys,
 * buttons and axes. Two pieces of state last between events: the open controller handles and the
 * last mouse position, from which locked-cursor movement is added up. OpenGamepads also sets the
 * hints that keep touch and mouse events apart, and CloseGamepads gives back the handles gathered
 * there and in Handle.
 */
#include "platform/window/SdlInput.h"

#include <SDL.h>

#include <vector>

#include "platform/device/Screen.h"
#include "platform/input/Input.h"

namespace {
// Holds one entry for each successful open. SDL counts opens of the same controller, so a pad
// opened at start and again by its added event is listed twice and needs both closes.
std::vector<SDL_GameController*>& Pads() {
    static std::vector<SDL_GameController*> pads;
    return pads;
}

// Maps by key code, so letters follow the keyboard layout, not the physical position. The range
// sums rely on both enums listing letters, digits and function keys in sequence: SDLK_c is two
// past SDLK_a and becomes A + 2. Keys without a match give None.
KeyCode KeyOf(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_INSERT:
            return KeyCode::Insert;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        default:
            return KeyCode::None;
    }
}

// Window coordinates (top-left origin, window units) to screen pixels (bottom-left origin).
Vector2 ToScreen(SDL_Window& window, int x, int y) {
    // The starting 1 and the checks below keep the divisions from dividing by zero when the window
    // has no size.
    int w = 1, h = 1;
    SDL_GetWindowSize(&window, &w, &h);
    // Window units can differ from drawable pixels on high-density displays. With a 640 x 360
    // window and a 1280 x 720 screen, the point (100, 50) becomes (200, 620).
    const float sx = static_cast<float>(Screen::width) / static_cast<float>(w > 0 ? w : 1);
    const float sy = static_cast<float>(Screen::height) / static_cast<float>(h > 0 ? h : 1);
    return {static_cast<float>(x) * sx, static_cast<float>(Screen::height) - static_cast<float>(y) * sy};
}

// The last mouse position given to the feed: while the cursor is locked SDL reports only movement, which
// is added to it, so the game's mouse deltas carry on as before.
Vector2 lastMouse;

// Mouse positions reach the feed through here, so the remembered position matches what the game
// last saw.
void FeedMouse(Vector2 position) {
    lastMouse = position;
    InputFeed::MouseMove(position);
}

void MouseMotion(SDL_Window& window, const SDL_MouseMotionEvent& motion) {
    if (SDL_GetRelativeMouseMode()) {
        // Subtracting the converted origin removes the offset of the y flip and leaves a scaled
        // movement: 10 units down at scale 2 is 700 - 720 = -20. The sum is not limited to the
        // screen, so a locked cursor can go on turning in one direction.
        const Vector2 moved = ToScreen(window, motion.xrel, motion.yrel) - ToScreen(window, 0, 0);
        FeedMouse(lastMouse + moved);
    } else {
        FeedMouse(ToScreen(window, motion.x, motion.y));
    }
}

// SDL gives touches as fractions of the window from the top-left, so no window size is needed:
// (0.25, 0.25) on 1280 x 720 is (320, 540).
Vector2 FingerToScreen(float x, float y) {
    return {x * static_cast<float>(Screen::width), (1.0f - y) * static_cast<float>(Screen::height)};
}

// The game's order is left, right, middle, while SDL numbers the middle button before the right
// one. Other buttons give -1, which Handle still passes to the feed.
int MouseButtonOf(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        case SDL_BUTTON_X1:
            return 3;
        case SDL_BUTTON_X2:
            return 4;
        default:
            return -1;
    }
}

// An axis without a match gives Count, which PadAxis passes on like any other value.
GamepadAxis AxisOf(Uint8 axis) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            return GamepadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY:
            return GamepadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            return GamepadAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            return GamepadAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            return GamepadAxis::LeftTrigger;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return GamepadAxis::RightTrigger;
        default:
            return GamepadAxis::Count;
    }
}

GamepadButton ButtonOf(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return GamepadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return GamepadButton::B;
        case SDL_CONTROLLER_BUTTON_X:
            return GamepadButton::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return GamepadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK:
            return GamepadButton::Back;
        case SDL_CONTROLLER_BUTTON_START:
            return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return GamepadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return GamepadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return GamepadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return GamepadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return GamepadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return GamepadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return GamepadButton::DpadRight;
        default:
            return GamepadButton::Count;
    }
}

void PadAxis(const SDL_ControllerAxisEvent& e) {
    const GamepadAxis axis = AxisOf(e.axis);
    // SDL's range is -32768 to 32767, so full negative travel comes out just below -1 and is cut
    // back. This happens before the flip, so a stick pushed fully up gives exactly 1.
    float value = static_cast<float>(e.value) / 32767.0f;
    if (value < -1.0f) value = -1.0f;
    // SDL's sticks grow downwards; the game's grow upwards.
    if (axis == GamepadAxis::LeftY || axis == GamepadAxis::RightY) value = -value;
    // The controller's id is not passed on, so all open pads drive the same set of axes.
    InputFeed::GamepadAxisEvent(axis, value);
}
}  // namespace

void SdlInput::OpenGamepads() {
    // Touches are read as touches, not also as a mouse (and the mouse not as a touch).
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Joysticks for which SDL has no controller mapping are skipped, as are pads that fail to
    // open.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i))
            if (SDL_GameController* pad = SDL_GameControllerOpen(i)) Pads().push_back(pad);
}

// Call it while SDL's controller subsystem is still running, as the handles belong to it. Clearing
// the list makes a second call harmless.
void SdlInput::CloseGamepads() {
    for (SDL_GameController* pad : Pads())
        SDL_GameControllerClose(pad);
    Pads().clear();
}

void SdlInput::Handle(const SDL_Event& event, SDL_Window& window) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat is dropped, so a held key reports a single press until it is released.
            if (!event.key.repeat) InputFeed::Key(KeyOf(event.key.keysym.sym), event.type == SDL_KEYDOWN);
            break;
        case SDL_TEXTINPUT:
            // Typed characters come separately from the keys, because layouts, dead keys and input
            // methods decide which text a key press makes.
            InputFeed::Text(event.text.text);
            break;
        case SDL_MOUSEMOTION:
            MouseMotion(window, event.motion);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // The position goes first so that the press lands where the pointer is, even without a
            // motion event before it. While the cursor is locked the event's coordinates are not
            // used, and the summed position stands.
            if (!SDL_GetRelativeMouseMode()) FeedMouse(ToScreen(window, event.button.x, event.button.y));
            InputFeed::MouseButton(MouseButtonOf(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_MOUSEWHEEL:
            // The precise values keep the fractions of a step that smooth wheels and touchpads
            // send.
            InputFeed::Scroll({event.wheel.preciseX, event.wheel.preciseY});
            break;
        case SDL_FINGERDOWN:
            // SDL's finger ids are 64-bit. Down, move and up narrow them in the same way, so the
            // events of one touch still carry matching ids.
            InputFeed::TouchDown(static_cast<int>(event.tfinger.fingerId),
                                 FingerToScreen(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            InputFeed::TouchMove(static_cast<int>(event.tfinger.fingerId),
                                 FingerToScreen(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERUP:
            InputFeed::TouchUp(static_cast<int>(event.tfinger.fingerId),
                               FingerToScreen(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // In this event `which` is a device index, as the open call expects; in the other
            // controller events it is an instance id.
            if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) Pads().push_back(pad);
            break;
        case SDL_CONTROLLERAXISMOTION:
            PadAxis(event.caxis);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            InputFeed::GamepadButtonEvent(ButtonOf(event.cbutton.button),
                                          event.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        default:
            break;
    }
}
