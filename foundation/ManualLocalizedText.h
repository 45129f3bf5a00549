#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

/// A translated label that registers once, on its first enable, and follows every language change for
/// the rest of its life, even while the component itself is disabled (its label's object still active).
class ManualLocalizedText : public Behaviour {
public:
    /// The label on this object.
    Ref<Text> text;
    /// The label's text in each language, by index.
    std::vector<std::string> Translations;
    /// True until the first registration.
    bool first = true;

    void OnEnable() override;
    /// Shows entry `i` as LocalizedText does.
    void ChangeTranslation(int i);
};
