// The named axes and buttons: bindings applied to this frame's keys, pad, mouse and on-screen controls.
#include <algorithm>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputState.h"
#include "platform/math/Mathf.h"

using namespace input_detail;

namespace {
// An empty list gives false, so a direction with no keys bound adds nothing.
bool AnyHeld(const State& s, const std::vector<KeyCode>& keys) {
    for (KeyCode k : keys)
        if (s.keys[static_cast<std::size_t>(k)].held) return true;
    return false;
}

// Looks at this frame's edges rather than at what is held: releases when `up` is true, presses
// otherwise.
bool AnyDown(const State& s, const std::vector<KeyCode>& keys, bool up) {
    for (KeyCode k : keys) {
        const Switch& key = s.keys[static_cast<std::size_t>(k)];
        if (up ? key.up : key.down) return true;
    }
    return false;
}

// Both ways held cancel out: 1 - 1 = 0.
float KeyTarget(const State& s, const AxisBinding& a) {
    return (AnyHeld(s, a.positive) ? 1.0f : 0.0f) - (AnyHeld(s, a.negative) ? 1.0f : 0.0f);
}

float PadValue(const State& s, const AxisBinding& a) {
    // Count is one past the last slot of padAxes, so it has to be ruled out before indexing.
    if (a.gamepadAxis == GamepadAxis::Count) return 0.0f;
    const float raw = s.padAxes[static_cast<std::size_t>(a.gamepadAxis)];
    const float size = Mathf::Abs(raw);
    // Inside the dead zone the stick rests; outside, the rest of its travel is stretched to 0..1.
    if (size <= a.dead) return 0.0f;
    // With dead at 0.19, a raw -0.595 gives -(0.405 / 0.81) = -0.5. Starting from 0 at the edge of
    // the dead zone avoids a jump there, and Min caps raw values beyond 1.
    const float value = Mathf::Sign(raw) * Mathf::Min(1.0f, (size - a.dead) / (1.0f - a.dead));
    return a.invert ? -value : value;
}

bool AnyPadHeld(const State& s, const std::vector<GamepadButton>& buttons) {
    for (GamepadButton b : buttons)
        if (s.pad[static_cast<std::size_t>(b)].held) return true;
    return false;
}

// The d-pad as an axis: whole steps at once, as a pad reports it.
float PadButtonValue(const State& s, const AxisBinding& a) {
    return (AnyPadHeld(s, a.gamepadPositive) ? 1.0f : 0.0f) -
           (AnyPadHeld(s, a.gamepadNegative) ? 1.0f : 0.0f);
}

// Scales this frame's movement by sensitivity with no clamp, so the result can go beyond -1..1.
// For keys the same sensitivity field is a rate per second instead.
float MouseValue(const State& s, const AxisBinding& a) {
    switch (a.mouse) {
        case AxisBinding::MouseSource::X:
            return s.mouseDelta.x * a.sensitivity;
        case AxisBinding::MouseSource::Y:
            return s.mouseDelta.y * a.sensitivity;
        case AxisBinding::MouseSource::Wheel:
            return s.scroll.y * a.sensitivity;
        case AxisBinding::MouseSource::None:
            return 0.0f;
    }
    return 0.0f;
}

// Picks the value furthest from 0 and keeps its sign. Sources are not added up, so a key and a
// stick pushed together still give at most 1. On a tie the earlier one wins: {0.5, -0.5} gives
// 0.5.
float Strongest(std::initializer_list<float> values) {
    float best = 0.0f;
    for (float v : values)
        if (Mathf::Abs(v) > Mathf::Abs(best)) best = v;
    return best;
}

bool ButtonHeld(const State& s, const ButtonBinding& b, bool virtualHeld) {
    if (virtualHeld || AnyHeld(s, b.keys) || AnyPadHeld(s, b.gamepadButtons)) return true;
    // Reads the raw axis without a dead zone, and only a push in the positive direction counts.
    return b.gamepadAxis != GamepadAxis::Count && s.padAxes[static_cast<std::size_t>(b.gamepadAxis)] > 0.5f;
}

// -1 when the name is not bound (reported once per name).
template <class T>
int IndexOf(const std::vector<T>& list, std::string_view name, const char* kind) {
    // If two entries share a name, the first one wins.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name) return static_cast<int>(i);
    auto& reported = Get().reportedUnknown;
    // The kind is part of the key, so an axis and a button with the same unknown name are each
    // reported.
    const std::string key = std::string(kind) + ":" + std::string(name);
    if (std::find(reported.begin(), reported.end(), key) == reported.end()) {
        reported.push_back(key);
        Debug::LogError(std::string("input ") + kind + " '" + std::string(name) + "' is not in the bindings");
    }
    return -1;
}
}  // namespace

namespace input_detail {
// Advances the smoothed key value of each axis and works out each button's held, down and up. The
// state lists run parallel to the bindings by index. Pad, mouse and on-screen axis values are not
// stored here; GetAxis reads them when asked.
void UpdateVirtual(State& s, float dt) {
    for (std::size_t i = 0; i < s.bindings.axes.size(); ++i) {
        const AxisBinding& a = s.bindings.axes[i];
        float& value = s.axes[i].value;
        const float target = KeyTarget(s, a);
        if (target == 0.0f) {
            value = Mathf::MoveTowards(value, 0.0f, a.gravity * dt);
        } else {
            // Example with value 0.6, target -1, sensitivity 3 and dt 0.1: with snap the value
            // drops to 0 and ends at -0.3; without it, it only falls to 0.3.
            if (a.snap && value != 0.0f && Mathf::Sign(value) != Mathf::Sign(target)) value = 0.0f;
            value = Mathf::MoveTowards(value, target, a.sensitivity * dt);
        }
    }
    for (std::size_t i = 0; i < s.bindings.buttons.size(); ++i) {
        const ButtonBinding& b = s.bindings.buttons[i];
        ButtonState& state = s.buttons[i];
        // Has to be taken before held is overwritten, since the edges below compare the old state
        // with the new.
        const bool wasHeld = state.state.held;
        state.state.held = ButtonHeld(s, b, state.virtualHeld);
        // A key tapped within the frame counts as pressed and released even though it is not held now.
        state.state.down = (state.state.held && !wasHeld) || AnyDown(s, b.keys, false);
        state.state.up = (!state.state.held && wasHeld) || AnyDown(s, b.keys, true);
    }
}
}  // namespace input_detail

void Input::SetBindings(const InputBindings& bindings) {
    State& s = Get();
    s.bindings = bindings;
    // One fresh state per binding, in the same order, because an index found in the bindings is
    // used for these lists too. Old values are dropped, as the same index may now mean another
    // axis.
    s.axes.assign(bindings.axes.size(), AxisState());
    s.buttons.assign(bindings.buttons.size(), ButtonState());
    s.reportedUnknown.clear();
}

const InputBindings& Input::bindings() {
    return Get().bindings;
}

// Only the key part is smoothed; the other sources count at their present value. An unknown name
// gives 0.
float Input::GetAxis(std::string_view name) {
    State& s = Get();
    const int i = IndexOf(s.bindings.axes, name, "axis");
    if (i < 0) return 0.0f;
    const AxisBinding& a = s.bindings.axes[static_cast<std::size_t>(i)];
    const AxisState& state = s.axes[static_cast<std::size_t>(i)];
    return Strongest(
        {state.value, PadValue(s, a), PadButtonValue(s, a), MouseValue(s, a), state.virtualValue});
}

float Input::GetAxisRaw(std::string_view name) {
    State& s = Get();
    const int i = IndexOf(s.bindings.axes, name, "axis");
    if (i < 0) return 0.0f;
    const AxisBinding& a = s.bindings.axes[static_cast<std::size_t>(i)];
    const float pad = PadValue(s, a);
    // Keys skip the smoothing and the pad is cut down to -1, 0 or 1, after its dead zone so that a
    // resting stick stays 0. Mouse and on-screen values pass unchanged, so the result can still be
    // a fraction.
    return Strongest({KeyTarget(s, a), pad == 0.0f ? 0.0f : Mathf::Sign(pad), PadButtonValue(s, a),
                      MouseValue(s, a), s.axes[static_cast<std::size_t>(i)].virtualValue});
}

bool Input::GetButton(std::string_view name) {
    const int i = IndexOf(Get().bindings.buttons, name, "button");
    // The index test comes first, so an unknown name reads as not held and never reaches the list.
    return i >= 0 && Get().buttons[static_cast<std::size_t>(i)].state.held;
}

bool Input::GetButtonDown(std::string_view name) {
    const int i = IndexOf(Get().bindings.buttons, name, "button");
    return i >= 0 && Get().buttons[static_cast<std::size_t>(i)].state.down;
}

bool Input::GetButtonUp(std::string_view name) {
    const int i = IndexOf(Get().bindings.buttons, name, "button");
    return i >= 0 && Get().buttons[static_cast<std::size_t>(i)].state.up;
}

// The value stays until it is set again or new bindings are installed, so a control that is let go
// must set 0 itself.
void Input::SetVirtualAxis(std::string_view name, float value) {
    const int i = IndexOf(Get().bindings.axes, name, "axis");
    if (i >= 0) Get().axes[static_cast<std::size_t>(i)].virtualValue = Mathf::Clamp(value, -1.0f, 1.0f);
}

// Takes effect at the next UpdateVirtual, which also derives the down and up edges from it.
void Input::SetVirtualButton(std::string_view name, bool pressed) {
    const int i = IndexOf(Get().bindings.buttons, name, "button");
    if (i >= 0) Get().buttons[static_cast<std::size_t>(i)].virtualHeld = pressed;
}

// Clears the smoothed key values only. A key still held builds up again from 0 at the next update,
// and on-screen values stay.
void Input::ResetInputAxes() {
    for (AxisState& a : Get().axes)
        a.value = 0.0f;
}
