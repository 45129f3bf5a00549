#pragma once
#include "platform/core/Behaviour.h"

/// Keeps its object only in the mode it belongs to: when enabled it switches the object off unless
/// `mode` is the mode chosen.
class ModeTypeDisabler : public Behaviour {
public:
    int mode = 0;
    void OnEnable() override;
};
