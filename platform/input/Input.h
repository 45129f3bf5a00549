#pragma once
#include <string>
#include <string_view>

#include "platform/input/InputBindings.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

/// Where a finger is in its touch.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen during this frame.
struct Touch {
    /// Stays the same for the whole touch.
    int fingerId = 0;
    /// Screen pixels, bottom-left origin.
    Vector2 position;
    /// Movement since the last frame, in pixels.
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

/// The player's input as the game reads it, the same all through a frame: keys, mouse, touches, game pad,
/// and the virtual axes and buttons of the bindings. Events arrive through InputFeed (from the window or a
/// test) and take effect at the start of the next frame.
class Input {
public:
    /// Held now; pressed this frame; released this frame.
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    /// Some key or mouse button held; some pressed this frame.
    static bool anyKey();
    static bool anyKeyDown();

    /// Mouse position in screen pixels (bottom-left origin, z = 0).
    static Vector3 mousePosition();
    /// Wheel movement this frame (y: away from the player is positive).
    static Vector2 mouseScrollDelta();
    /// Mouse buttons: 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    /// Fingers on the screen this frame (ended ones are reported for the frame they end in).
    static int touchCount();
    /// A touch by index 0..touchCount-1; a default touch outside that range.
    static Touch GetTouch(int index);

    /// Game pad buttons and axes (-1..1 sticks, up and right positive; 0..1 triggers).
    static bool GetGamepadButton(GamepadButton button);
    static bool GetGamepadButtonDown(GamepadButton button);
    static float GetGamepadAxis(GamepadAxis axis);

    /// A virtual axis by name, -1..1: keys smoothed, pad and mouse as they are; the strongest source wins.
    /// An unknown name logs an error once and reads 0.
    static float GetAxis(std::string_view name);
    /// The same without smoothing: keys give -1, 0 or 1.
    static float GetAxisRaw(std::string_view name);
    /// A virtual button by name: held, pressed this frame, released this frame.
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    /// Text typed this frame (UTF-8).
    static const std::string& inputString();

    /// On-screen sticks and buttons feed the virtual axes and buttons through these (held until changed).
    static void SetVirtualAxis(std::string_view name, float value);
    static void SetVirtualButton(std::string_view name, bool pressed);
    /// Sets every smoothed axis back to 0 (after a pause menu, so the player does not keep walking).
    static void ResetInputAxes();

    /// Uses these axes and buttons from now on.
    static void SetBindings(const InputBindings& bindings);
    static const InputBindings& bindings();

    /// Applies the events waiting since the last frame (the engine's Input phase calls this).
    static void BeginFrame(float unscaledDeltaTime);
    /// No keys held, no touches, no bindings (the engine calls this between tests).
    static void Reset();
};

/// Input events for the next frame, from the window or a scripted test: the same path either way.
struct InputFeed {
    static void Key(KeyCode key, bool down);
    /// Mouse position in screen pixels, bottom-left origin.
    static void MouseMove(Vector2 position);
    static void MouseButton(int button, bool down);
    static void Scroll(Vector2 delta);
    /// A finger goes down, moves, lifts, or the system cancels it.
    static void TouchDown(int fingerId, Vector2 position);
    static void TouchMove(int fingerId, Vector2 position);
    static void TouchUp(int fingerId, Vector2 position);
    static void TouchCancel(int fingerId);
    static void GamepadButtonEvent(GamepadButton button, bool down);
    static void GamepadAxisEvent(GamepadAxis axis, float value);
    static void Text(std::string_view utf8);
};
