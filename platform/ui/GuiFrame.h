#pragma once
#include "platform/math/Vector2.h"

class DrawList2D;

/// The pointer as the immediate-mode pass sees it: GUI pixels (top-left origin, y down).
struct GuiPointer {
    /// Where the pointer is.
    Vector2 position;
    /// Pressed this frame.
    bool down = false;
    /// Released this frame.
    bool up = false;
    /// Held now.
    bool held = false;
};

/// Opens and closes the window in which the Gui calls draw (ImmediateGuiPass uses it).
struct GuiFrame {
    /// From now on Gui draws into `list` on a screen `screenHeight` pixels high, with this pointer;
    /// the tint and matrix start fresh.
    static void Begin(DrawList2D& list, float screenHeight, const GuiPointer& pointer);
    /// Ends drawing; a release lets go of the held button.
    static void End();
    /// Forgets the held button (between tests).
    static void Reset();
};
