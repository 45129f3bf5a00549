#pragma once
#include "platform/core/Behaviour.h"

/// Draws the phone's busy indicator: a label whose dots run while the indicator is shown, hidden otherwise.
class ActivityIndicatorView : public Behaviour {
public:
    void Update() override;

private:
    int shownDots = -1;
};
