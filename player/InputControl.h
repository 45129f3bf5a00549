#pragma once
#include "platform/core/Behaviour.h"

/// The player's input state for this frame. So far the buttons the player body reads; the touch
/// controls fill them in.
class InputControl : public Behaviour {
public:
    /// The bullet-time button went down this frame.
    bool bulletTimePress = false;
    /// The zoom button is held.
    bool zoomHold = false;
    /// The use button is held.
    bool useHold = false;
};
