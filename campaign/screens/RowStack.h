#pragma once
#include "platform/core/Behaviour.h"

/// Stacks the shown children of its object from `top` down by `step`, so a panel's rows of one level
/// stand together however many of its possible rows are hidden.
class RowStack : public Behaviour {
public:
    float top = 0.0f;
    float step = 40.0f;

    void LateUpdate() override;
};
