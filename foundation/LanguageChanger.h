#pragma once
#include "platform/core/Behaviour.h"

/// A language button: its click switches the interface to `LanguageIndex` and remembers the choice.
class LanguageChanger : public Behaviour {
public:
    /// The language this button chooses.
    int LanguageIndex = 0;

    /// Binds ChangeLanguage to the button on this object.
    void Start() override;
    /// Click sound, every label switched, "SelectedLanguage" stored, the button row redrawn.
    void ChangeLanguage();
};
