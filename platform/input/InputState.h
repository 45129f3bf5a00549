#pragma once
// The input module's own state, shared by its files (game code uses Input and InputFeed).
#include <array>
#include <string>
#include <vector>

#include "platform/input/Input.h"

namespace input_detail {
/// Held, pressed this frame, released this frame.
struct Switch {
    bool held = false;
    bool down = false;
    bool up = false;
    void Press() {
        if (!held) down = true;
        held = true;
    }
    void Release() {
        if (held) up = true;
        held = false;
    }
};

struct Event {
    enum class Kind {
        Key,
        MouseMove,
        MouseButton,
        Scroll,
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        PadButton,
        PadAxis
    };
    Kind kind;
    int code = 0;
    bool down = false;
    Vector2 position;
    float value = 0.0f;
};

struct AxisState {
    float value = 0.0f;
    float virtualValue = 0.0f;
};

struct ButtonState {
    Switch state;
    bool virtualHeld = false;
};

struct State {
    std::array<Switch, static_cast<std::size_t>(KeyCode::Count)> keys{};
    std::array<Switch, static_cast<std::size_t>(GamepadButton::Count)> pad{};
    std::array<float, static_cast<std::size_t>(GamepadAxis::Count)> padAxes{};
    Vector2 mouse;
    Vector2 mouseDelta;
    Vector2 scroll;
    std::vector<Touch> touches;
    std::vector<Event> queue;
    /// Events held over to the next frame (a finger lifted in the frame it touched down).
    std::vector<Event> deferred;
    std::string text;
    std::string pendingText;
    InputBindings bindings;
    std::vector<AxisState> axes;
    std::vector<ButtonState> buttons;
    std::vector<std::string> reportedUnknown;
};

State& Get();
/// Updates the virtual axes and buttons from this frame's devices.
void UpdateVirtual(State& s, float dt);
}  // namespace input_detail
