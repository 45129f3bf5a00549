#pragma once
#include "platform/core/Behaviour.h"

/// Look input on the camera's parent. So far the dead-zone switch the crosshair reads; look fills it in.
class SmoothMouseLook : public Behaviour {
public:
    /// Aim moves the crosshair inside a dead zone before it turns the view.
    bool dzAiming = false;
};
