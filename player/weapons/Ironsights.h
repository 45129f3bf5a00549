#pragma once
#include "platform/core/Behaviour.h"

/// Aiming and the view model's zoom. So far the zoom mode and the reload flag the player body reads;
/// the view-model motion fills it in.
class Ironsights : public Behaviour {
public:
    /// How the zoom button behaves: held, toggled, or toggled with a release after a long hold.
    enum zoomModeType { hold = 0, toggle = 1, both = 2 };
    zoomModeType zoomMode = both;
    /// The weapon in hand is reloading.
    bool reloading = false;
};
