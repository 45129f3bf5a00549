#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

/// A translated label: one text per language index, shown by the current language. It follows language
/// changes while it is enabled (registering on each enable, leaving on each disable), and catches up
/// when it is enabled again.
class LocalizedText : public Behaviour {
public:
    /// The label on this object (found when it first registers).
    Ref<Text> text;
    /// The label's text in each language, by index.
    std::vector<std::string> Translations;
    /// True while a registration is due.
    bool first = true;

    void OnEnable() override;
    void OnDisable() override;
    /// Shows entry `i` (entry 0 when there is no entry `i`), shaped for Arabic at index 4; only while
    /// the label exists and its own object is active.
    void ChangeTranslation(int i);

    /// What a label with these translations shows for language `i` (shared with ManualLocalizedText).
    static std::string TranslationFor(const std::vector<std::string>& translations, int i);
};
