#pragma once
#include "platform/core/Behaviour.h"

/// The main menu. So far the requests gameplay hands back to it; the menu screens fill it in.
class MainMenuManager : public Behaviour {
public:
    /// 1 = open that mode when the menu loads; the campaign clears the running mode's flag.
    static int sniperModeButtonPressed;
    static int coverStrikeModeButtonPressed;
    /// The gun the campaign's gun pop-up suggests trying.
    static int weaponIndex;
};
