#pragma once
#include "platform/core/Behaviour.h"

/// The pause key and pad button ("Pause") pause a running campaign level, and resume it from the pause
/// panel.
class PauseKey : public Behaviour {
public:
    void Update() override;
};
