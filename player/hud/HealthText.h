#pragma once
#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"

/// A HUD value label (health, hunger, thirst) beside a Text on the same object. So far the value and
/// the label's own colour; the drawing comes with the HUD.
class HealthText : public Behaviour {
public:
    /// The value shown.
    float healthGui = 0.0f;
    /// The label's own colour, to which it returns when the value is no longer low.
    Color textColor = Color::white;
};
