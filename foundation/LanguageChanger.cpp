/*
 * Makes a click on this button switch the language: it plays the click sound, tells the registered
 * labels, stores the index and has the row around the button redrawn.
 */
#include "foundation/LanguageChanger.h"

#include "foundation/AudioManager.h"
#include "foundation/LanugageSelectionManager.h"
#include "foundation/LocalizationManager.h"
#include "platform/core/GameObject.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"

void LanguageChanger::Start() {
    if (Button* button = GetComponent<Button>()) button->onClick.AddListener([this] { ChangeLanguage(); });
}

void LanguageChanger::ChangeLanguage() {
    if (AudioManager* audio = AudioManager::instance.get()) audio->NormalClick();
    LocalizationManager::SetLanguage(LanguageIndex);
    // Must come before the redraw, because ResetButtons reads the choice from the store and not
    // from LocalizationManager.
    PlayerPrefs::SetInt(LocalizationManager::kStoreKey, LanguageIndex);
    if (const Transform* parent = transform().parent())
        if (auto* row = parent->gameObject().GetComponent<LanugageSelectionManager>()) row->ResetButtons();
}
