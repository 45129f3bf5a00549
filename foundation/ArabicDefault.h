#pragma once
#include <string>

#include "platform/core/Behaviour.h"

/// A label that is always Arabic, whatever the interface language.
class ArabicDefault : public Behaviour {
public:
    /// The text, shown shaped.
    std::string Text;

    /// Shows `Text` shaped on the label of this object.
    void OnEnable() override;
};
