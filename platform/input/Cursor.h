#pragma once

/// How the mouse cursor is held: free, locked to the window's centre (the mouse then only turns the
/// view), or kept inside the window.
enum class CursorLockMode { None, Locked, Confined };

/// What carries the cursor state to the real mouse (the window while one is open).
class CursorDevice {
public:
    virtual ~CursorDevice() = default;
    /// Applies a lock mode and visibility.
    virtual void Apply(CursorLockMode lockState, bool visible) = 0;
};

/// The mouse cursor as the game asks for it. Game code writes the two fields; the input phase of the next
/// frame hands a change to the window (SDL's relative mouse mode for Locked, a window grab for Confined).
/// Without a window nothing happens beyond the record tests read.
struct Cursor {
    /// The lock mode the game wants (None at start).
    static CursorLockMode lockState;
    /// Whether the cursor is shown (true at start).
    static bool visible;

    /// Hands the wanted state to the device when it differs from the last one applied (the input phase
    /// calls this once a frame).
    static void Apply();
    /// The device that applies the state (the window installs itself; nullptr: headless). A new device
    /// gets the wanted state at once.
    static void SetDevice(CursorDevice* device);
    /// The state last applied, and how many changes were applied since the start (tests).
    static CursorLockMode appliedLockState();
    static bool appliedVisible();
    static int appliedChanges();
    /// Back to a free, visible cursor with nothing applied (between tests).
    static void Reset();
};
