#pragma once
#include <string_view>

/// Keys of the keyboard and the mouse buttons, as the game asks about them.
enum class KeyCode {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Space,
    Return,
    Escape,
    Tab,
    Backspace,
    Delete,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    /// Mouse buttons: left, right, middle, and two side buttons.
    Mouse0,
    Mouse1,
    Mouse2,
    Mouse3,
    Mouse4,
    /// Two more keys of the desk keyboard.
    Insert,
    End,
    Count
};

/// Buttons of a game pad, by position (A is the bottom face button).
enum class GamepadButton {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};

/// Sticks and triggers of a game pad: sticks -1..1 (up and right positive), triggers 0..1.
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

/// The name of a key as bindings files write it ("A", "Space", "LeftArrow", "Mouse0"...).
std::string_view KeyCodeName(KeyCode key);
/// The key of a name (exact, case-sensitive); KeyCode::None when unknown.
KeyCode KeyCodeFromName(std::string_view name);
/// The game pad button of a name ("A", "Start", "LeftShoulder"...); Count when unknown.
GamepadButton GamepadButtonFromName(std::string_view name);
/// The game pad axis of a name ("LeftX", "RightTrigger"...); Count when unknown.
GamepadAxis GamepadAxisFromName(std::string_view name);
