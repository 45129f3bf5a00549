#include "foundation/LocalizedText.h"

#include "foundation/LocalizationManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/ArabicShaping.h"

namespace {
constexpr int kArabic = 4;
}

std::string LocalizedText::TranslationFor(const std::vector<std::string>& translations, int i) {
    if (translations.empty()) return {};
    // A language the label was not translated into (an index from an older store or a newer button row)
    // shows the first language rather than nothing.
    const bool known = i >= 0 && static_cast<std::size_t>(i) < translations.size();
    const std::string& entry = translations[known ? static_cast<std::size_t>(i) : 0];
    return known && i == kArabic ? ArabicShaping::Shape(entry) : entry;
}

void LocalizedText::OnEnable() {
    if (first) {
        text = GetComponent<Text>();
        LocalizationManager::LocalContainer.Add(*this, [this](int i) { ChangeTranslation(i); });
        first = false;
    }
    ChangeTranslation(LocalizationManager::CurrentLangauge);
}

void LocalizedText::OnDisable() {
    first = true;
    LocalizationManager::LocalContainer.Remove(*this);
}

void LocalizedText::ChangeTranslation(int i) {
    Text* label = text.get();
    if (!label || !label->gameObject().activeSelf() || Translations.empty()) return;
    label->SetText(TranslationFor(Translations, i));
}
