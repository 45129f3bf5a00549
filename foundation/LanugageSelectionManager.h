#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

/// The row of language buttons: shows which one is chosen. Each button object has two children, the
/// selected look (child 0) and the unselected look (child 1).
class LanugageSelectionManager : public Behaviour {
public:
    /// The button objects in language-index order.
    std::vector<Ref<GameObject>> Buttons;

    void Start() override;
    /// The stored "SelectedLanguage" button shows its selected look, every other its unselected look.
    void ResetButtons();

    /// Builds a row with one button per language of the translation table, under `parent`. Button n is
    /// named "Language<n>" and labelled with the language's own name.
    static LanugageSelectionManager& CreateRow(Transform* parent = nullptr);
};
