#pragma once
#include "platform/core/Behaviour.h"

/// The player's profile level. So far the level-up flag the campaign reads; the widget fills it in.
class PlayerLevel : public Behaviour {
public:
    /// Set when the profile level rises; the campaign shows its level-up panel and clears it.
    static bool isLevelUp;
};
