/*
 * Builds the row of language buttons and shows which one is chosen. CreateRow gives each language
 * a button with two looks, a click component and a label; ResetButtons compares each position with
 * the stored index and activates one look. That happens at start and again after a click, when
 * LanguageChanger calls back through the button's parent. One index links the translation table,
 * the button list and the stored choice, so their order must agree.
 */
#include "foundation/LanugageSelectionManager.h"

#include <string>

#include "foundation/ArabicDefault.h"
#include "foundation/LanguageChanger.h"
#include "foundation/LocalizationManager.h"
#include "foundation/TranslationTable.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/ArabicShaping.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
// The position of Arabic in the language list; the button with this index gets shaped text.
constexpr int kArabic = 4;
constexpr float kButtonWidth = 160.0f;
constexpr float kButtonHeight = 60.0f;

GameObject& Child(GameObject& parent, const char* name) {
    GameObject& child = GameObject::Create(name);
    child.transform().SetParent(&parent.transform(), false);
    child.AddComponent<RectTransform>().Stretch();
    return child;
}
}  // namespace

void LanugageSelectionManager::Start() {
    ResetButtons();
}

void LanugageSelectionManager::ResetButtons() {
    // A stored index that matches no button leaves the whole row in its unselected look.
    const int selected = PlayerPrefs::GetInt(LocalizationManager::kStoreKey);
    for (std::size_t n = 0; n < Buttons.size(); ++n) {
        GameObject* button = Buttons[n].get();
        // Destroyed buttons and those without both looks are passed over, since the lines below
        // need children 0 and 1.
        if (!button || button->transform().childCount() < 2) continue;
        const bool isSelected = static_cast<int>(n) == selected;
        button->transform().GetChild(0)->gameObject().SetActive(isSelected);
        button->transform().GetChild(1)->gameObject().SetActive(!isSelected);
    }
}

LanugageSelectionManager& LanugageSelectionManager::CreateRow(Transform* parent) {
    GameObject& row = GameObject::Create("LanguageButtons");
    if (parent) row.transform().SetParent(parent, false);
    row.AddComponent<RectTransform>().sizeDelta = {0.0f, kButtonHeight};
    auto& manager = row.AddComponent<LanugageSelectionManager>();
    const std::vector<std::string>& languages = TranslationTable::Languages();
    for (std::size_t n = 0; n < languages.size(); ++n) {
        GameObject& button = GameObject::Create("Language" + std::to_string(n));
        button.transform().SetParent(&row.transform(), false);
        auto& rect = button.AddComponent<RectTransform>();
        rect.sizeDelta = {kButtonWidth, kButtonHeight};
        // Centres the row on its parent: five languages would sit at -320, -160, 0, 160 and 320.
        rect.anchoredPosition = {(static_cast<float>(n) - (languages.size() - 1) * 0.5f) * kButtonWidth,
                                 0.0f};
        // The two looks are created before the label so that they become children 0 and 1, as
        // ResetButtons expects. The label comes third and is not toggled.
        Child(button, "Selected").AddComponent<Image>().SetColor(Color(1.0f, 0.8f, 0.2f));
        Child(button, "Unselected").AddComponent<Image>().SetColor(Color::gray);
        auto& image = button.AddComponent<Image>();
        // The button's own image is transparent, so it serves as the target graphic without
        // tinting the looks.
        image.SetColor(Color::clear);
        button.AddComponent<Button>().targetGraphic = &image;
        button.AddComponent<LanguageChanger>().LanguageIndex = static_cast<int>(n);
        // Each button names its language in that language; the Arabic one is shaped like any Arabic label.
        GameObject& label = Child(button, "Label");
        auto& text = label.AddComponent<Text>();
        text.SetAlignment(TextAnchor::MiddleCenter);
        text.SetFontSize(24);
        const bool arabic = static_cast<int>(n) == kArabic;
        text.SetText(arabic ? ArabicShaping::Shape(languages[n]) : languages[n]);
        if (arabic) label.AddComponent<ArabicDefault>().Text = languages[n];
        // Added in loop order, so a button's position in the list equals its LanguageIndex.
        manager.Buttons.push_back(button);
    }
    return manager;
}
