#pragma once

/// The scripted player's hands: what it holds this frame, handed to the named axes and buttons the
/// on-screen controls and a pad feed. Anything not set this frame is let go.
struct VirtualPad {
    float moveX = 0.0f;
    float moveY = 0.0f;
    float lookX = 0.0f;
    float lookY = 0.0f;
    bool fire = false;
    bool zoom = false;
    bool reload = false;
    bool jump = false;

    /// Hands this frame's state to the input (it takes effect at the next frame's input phase).
    void Apply() const;
    /// Lets go of everything.
    static void Release();
};
