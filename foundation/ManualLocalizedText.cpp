/*
 * Keeps one label in step with the language, taking its text from LocalizedText::TranslationFor so
 * both label classes resolve an index alike.
 */
#include "foundation/ManualLocalizedText.h"

#include "foundation/LocalizationManager.h"
#include "foundation/LocalizedText.h"
#include "platform/core/GameObject.h"

void ManualLocalizedText::OnEnable() {
    if (first) {
        text = GetComponent<Text>();
        LocalizationManager::LocalContainer.Add(*this, [this](int i) { ChangeTranslation(i); });
        first = false;
    }
    // Runs on each enable, because ChangeTranslation skips changes that arrive while the label's
    // object is inactive.
    ChangeTranslation(LocalizationManager::CurrentLangauge);
}

void ManualLocalizedText::ChangeTranslation(int i) {
    Text* label = text.get();
    if (!label || !label->gameObject().activeSelf() || Translations.empty()) return;
    label->SetText(LocalizedText::TranslationFor(Translations, i));
}
