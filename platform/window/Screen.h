#pragma once

/// The size of the picture the game draws into, in pixels (the window's drawable area, or the headless
/// default). Screen points have their origin at the bottom-left corner, y up.
struct Screen {
    /// Width in pixels.
    static int width;
    /// Height in pixels.
    static int height;
    /// Dots per inch the layout of on-screen controls assumes (a phone-like default).
    static float dpi;
    /// True while the window covers the whole display.
    static bool fullScreen;

    /// Back to the landscape default, 1280 x 720 (the engine calls this between tests).
    static void Reset();
};
