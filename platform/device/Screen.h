#pragma once

/// A display mode: size in pixels and refresh rate.
struct Resolution {
    /// Width in pixels.
    int width = 0;
    /// Height in pixels.
    int height = 0;
    /// Refresh rate in Hz.
    int refreshRate = 60;
};

/// Which way up the screen is, or automatic rotation.
enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

/// Values of Screen::sleepTimeout besides a number of seconds.
struct SleepTimeout {
    /// The screen never dims while the game runs.
    static constexpr int NeverSleep = -1;
    /// The system's own setting.
    static constexpr int SystemSetting = -2;
};

/// The screen: the display's own mode, the resolution the game renders at, orientation and sleep.
struct Screen {
    /// Render resolution width in pixels (what SetResolution chose).
    static int width;
    /// Render resolution height in pixels.
    static int height;
    /// Whether the game fills the display.
    static bool fullScreen;
    /// Refresh rate the game asked for, at most the display's.
    static int refreshRate;
    /// The display's native mode (the real screen).
    static Resolution currentResolution;
    /// Dots per inch of the display.
    static float dpi;
    /// The orientation lock; AutoRotation lets the device turn between the allowed landscape sides.
    static ScreenOrientation orientation;
    /// Seconds of no input before the screen dims, or a SleepTimeout value.
    static int sleepTimeout;

    /// Renders at `w` × `h`; sizes of 0 or less are refused with a warning (the resolution stays).
    /// `preferredRefreshRate` 0 keeps the display's rate.
    static void SetResolution(int w, int h, bool fullscreen, int preferredRefreshRate = 0);
    /// Sets the display's native mode (from the device profile) and renders at it.
    static void SetDisplay(const Resolution& display, float displayDpi);
    /// Back to the start values: a 1920 × 1080 display at 60 Hz, rendered at full size.
    static void Reset();
};
