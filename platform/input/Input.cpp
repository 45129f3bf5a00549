/*
 * Turns queued input events into per-frame state for keys, mouse, touches and game pad. InputFeed
 * filters and queues events; BeginFrame clears the last frame's momentary values, applies the
 * queue in arrival order and calls UpdateVirtual last; the getters then read the result. All of
 * them share one State object, and a queued event stays invisible to the getters until the next
 * BeginFrame.
 */
#include "platform/input/Input.h"

#include <algorithm>

#include "platform/core/StaticReset.h"
#include "platform/input/InputState.h"

namespace input_detail {
// The state is built on first use, so callers do not depend on the order in which static objects
// are initialized.
State& Get() {
    static State state;
    return state;
}
}  // namespace input_detail

using namespace input_detail;

namespace {
const bool registered = [] {
    StaticReset::Register("Input", [] { Input::Reset(); });
    return true;
}();

// A key outside the table reads as a switch that was never pressed. A negative value is covered as
// well, because the cast turns it into a very large index.
const Switch& KeySwitch(KeyCode key) {
    static const Switch none;
    const auto index = static_cast<std::size_t>(key);
    return index < Get().keys.size() ? Get().keys[index] : none;
}

// Finished touches are skipped because they stay in the list for the rest of their frame. A finger
// that lifts and lands again in one frame thus gets a second entry with the same id.
Touch* FindTouch(State& s, int finger) {
    for (Touch& t : s.touches)
        if (t.fingerId == finger && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
            return &t;
    return nullptr;
}

void ApplyTouch(State& s, const Event& e) {
    Touch* touch = FindTouch(s, e.code);
    if (e.kind == Event::Kind::TouchDown) {
        if (!touch) s.touches.push_back({e.code, e.position, Vector2::zero, TouchPhase::Began});
        return;
    }
    if (!touch) return;
    if (touch->phase == TouchPhase::Began && e.kind != Event::Kind::TouchMove) {
        // A tap inside one frame still shows as a touch that began, then ends on the next frame.
        s.deferred.push_back(e);
        return;
    }
    // Moves within one frame add up: from x = 10, moves to 14 and then 20 give a delta of 10. The
    // old position is needed here, so it is replaced afterwards.
    touch->deltaPosition += e.position - touch->position;
    if (e.kind != Event::Kind::TouchCancel) touch->position = e.position;
    // A touch that starts and moves in the same frame keeps Began, so the game does not miss its
    // start.
    if (e.kind == Event::Kind::TouchMove && touch->phase != TouchPhase::Began)
        touch->phase = TouchPhase::Moved;
    if (e.kind == Event::Kind::TouchUp) touch->phase = TouchPhase::Ended;
    if (e.kind == Event::Kind::TouchCancel) touch->phase = TouchPhase::Canceled;
}

// Codes index the tables without a check here. InputFeed must therefore drop None, Count and mouse
// buttons outside 0..4 before queuing.
void Apply(State& s, const Event& e) {
    switch (e.kind) {
        case Event::Kind::Key: {
            Switch& key = s.keys[static_cast<std::size_t>(e.code)];
            e.down ? key.Press() : key.Release();
            break;
        }
        case Event::Kind::MouseButton: {
            // Mouse buttons live in the key table from Mouse0 on, so button 2 is at Mouse0 + 2.
            // That is why GetMouseButton can go through GetKey and anyKey also covers the mouse.
            Switch& key =
                s.keys[static_cast<std::size_t>(KeyCode::Mouse0) + static_cast<std::size_t>(e.code)];
            e.down ? key.Press() : key.Release();
            break;
        }
        case Event::Kind::MouseMove:
            // The delta must be taken before the position is overwritten; several moves in one
            // frame sum to the whole distance.
            s.mouseDelta += e.position - s.mouse;
            s.mouse = e.position;
            break;
        case Event::Kind::Scroll:
            s.scroll += e.position;
            break;
        case Event::Kind::PadButton: {
            Switch& button = s.pad[static_cast<std::size_t>(e.code)];
            e.down ? button.Press() : button.Release();
            break;
        }
        case Event::Kind::PadAxis:
            // An axis keeps its value until the next event for it, since BeginFrame does not clear
            // it.
            s.padAxes[static_cast<std::size_t>(e.code)] = e.value;
            break;
        default:
            ApplyTouch(s, e);
            break;
    }
}

void Queue(Event e) {
    Get().queue.push_back(e);
}
}  // namespace

void Input::BeginFrame(float dt) {
    State& s = Get();
    // Only the one-frame flags are cleared; held carries over between frames.
    for (Switch& key : s.keys)
        key.down = key.up = false;
    for (Switch& button : s.pad)
        button.down = button.up = false;
    s.mouseDelta = s.scroll = Vector2::zero;
    // Ended touches were reported for one frame; the others stand still until they move.
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    // This has to run before the events are applied. It moves last frame's Began touches to
    // Stationary, which lets a deferred lift or cancel take effect now instead of being put off
    // again.
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2::zero;
    }
    // Applying an event can add to the deferred list but not to this queue, so the loop stays
    // valid.
    for (const Event& e : s.queue)
        Apply(s, e);
    // Deferred events become the start of the next queue, ahead of whatever arrives later. The
    // events just applied end up in the other list and are cleared.
    s.queue.swap(s.deferred);
    s.deferred.clear();
    s.text.swap(s.pendingText);
    s.pendingText.clear();
    UpdateVirtual(s, dt);
}

void Input::Reset() {
    State& s = Get();
    // Replacing the whole state also discards events still queued or deferred and text not yet
    // delivered.
    s = State();
}

bool Input::GetKey(KeyCode key) {
    return KeySwitch(key).held;
}
bool Input::GetKeyDown(KeyCode key) {
    return KeySwitch(key).down;
}
bool Input::GetKeyUp(KeyCode key) {
    return KeySwitch(key).up;
}

bool Input::anyKey() {
    return std::any_of(Get().keys.begin(), Get().keys.end(), [](const Switch& k) { return k.held; });
}

bool Input::anyKeyDown() {
    return std::any_of(Get().keys.begin(), Get().keys.end(), [](const Switch& k) { return k.down; });
}

Vector3 Input::mousePosition() {
    return Get().mouse;
}

Vector2 Input::mouseScrollDelta() {
    return Get().scroll;
}

bool Input::GetMouseButton(int button) {
    // The range check keeps a bad button number from reading some other key's entry in the shared
    // table.
    return button >= 0 && button < 5 &&
           GetKey(static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button));
}
bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button < 5 &&
           GetKeyDown(static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button));
}
bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < 5 &&
           GetKeyUp(static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button));
}

int Input::touchCount() {
    return static_cast<int>(Get().touches.size());
}

Touch Input::GetTouch(int index) {
    const auto& touches = Get().touches;
    return index >= 0 && index < static_cast<int>(touches.size()) ? touches[static_cast<std::size_t>(index)]
                                                                  : Touch();
}

bool Input::GetGamepadButton(GamepadButton button) {
    const auto i = static_cast<std::size_t>(button);
    return i < Get().pad.size() && Get().pad[i].held;
}

bool Input::GetGamepadButtonDown(GamepadButton button) {
    const auto i = static_cast<std::size_t>(button);
    return i < Get().pad.size() && Get().pad[i].down;
}

float Input::GetGamepadAxis(GamepadAxis axis) {
    const auto i = static_cast<std::size_t>(axis);
    return i < Get().padAxes.size() ? Get().padAxes[i] : 0.0f;
}

const std::string& Input::inputString() {
    // The reference is to text that BeginFrame replaces, so copy it to keep it beyond this frame.
    return Get().text;
}

void InputFeed::Key(KeyCode key, bool down) {
    if (key == KeyCode::None || key == KeyCode::Count) return;
    Queue({Event::Kind::Key, static_cast<int>(key), down, {}, 0});
}
void InputFeed::MouseMove(Vector2 position) {
    Queue({Event::Kind::MouseMove, 0, false, position, 0});
}
void InputFeed::MouseButton(int button, bool down) {
    if (button >= 0 && button < 5) Queue({Event::Kind::MouseButton, button, down, {}, 0});
}
void InputFeed::Scroll(Vector2 delta) {
    Queue({Event::Kind::Scroll, 0, false, delta, 0});
}
void InputFeed::TouchDown(int finger, Vector2 position) {
    Queue({Event::Kind::TouchDown, finger, true, position, 0});
}
void InputFeed::TouchMove(int finger, Vector2 position) {
    Queue({Event::Kind::TouchMove, finger, true, position, 0});
}
void InputFeed::TouchUp(int finger, Vector2 position) {
    Queue({Event::Kind::TouchUp, finger, false, position, 0});
}
void InputFeed::TouchCancel(int finger) {
    Queue({Event::Kind::TouchCancel, finger, false, {}, 0});
}
void InputFeed::GamepadButtonEvent(GamepadButton button, bool down) {
    if (button != GamepadButton::Count)
        Queue({Event::Kind::PadButton, static_cast<int>(button), down, {}, 0});
}
void InputFeed::GamepadAxisEvent(GamepadAxis axis, float value) {
    if (axis != GamepadAxis::Count) Queue({Event::Kind::PadAxis, static_cast<int>(axis), false, {}, value});
}
void InputFeed::Text(std::string_view utf8) {
    // Text skips the event queue and collects in its own buffer; pieces fed between two frames are
    // joined in order.
    Get().pendingText += utf8;
}
