#pragma once
#include <string>
#include <vector>

#include "platform/input/KeyCode.h"

/// A named axis: keys pushing it negative and positive (smoothed), a game pad axis, pad buttons (the
/// d-pad: -1, 0 or 1 at once), the mouse.
struct AxisBinding {
    /// What the mouse gives this axis: its movement across or up, or its wheel.
    enum class MouseSource { None, X, Y, Wheel };

    std::string name;
    std::vector<KeyCode> negative;
    std::vector<KeyCode> positive;
    /// The pad's stick or trigger feeding it (GamepadAxis::Count: none), optionally reversed.
    GamepadAxis gamepadAxis = GamepadAxis::Count;
    bool invert = false;
    /// Pad buttons pushing it to -1 and to +1 with no smoothing (both ways held: 0).
    std::vector<GamepadButton> gamepadNegative;
    std::vector<GamepadButton> gamepadPositive;
    MouseSource mouse = MouseSource::None;
    /// Units per second the key value falls back to 0, and rises towards +-1.
    float gravity = 3.0f;
    float sensitivity = 3.0f;
    /// Pad values nearer 0 than this read 0 (the rest is rescaled to 0..1).
    float dead = 0.19f;
    /// Pressing the opposite way jumps to 0 first.
    bool snap = true;
};

/// A named button: keys, pad buttons, or a pad axis pushed past half way (a trigger).
struct ButtonBinding {
    std::string name;
    std::vector<KeyCode> keys;
    std::vector<GamepadButton> gamepadButtons;
    GamepadAxis gamepadAxis = GamepadAxis::Count;
};

/// The game's virtual axes and buttons, as data/input/bindings.json describes them.
struct InputBindings {
    std::vector<AxisBinding> axes;
    std::vector<ButtonBinding> buttons;

    /// Parses bindings JSON; false with `error` naming the first bad entry. Unknown key names are errors.
    static bool Parse(const std::string& json, InputBindings& out, std::string& error);
    /// Reads and parses a bindings file.
    static bool Load(const std::string& path, InputBindings& out, std::string& error);
};
