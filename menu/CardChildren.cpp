/*
 * Finds a card's parts by child position; Show and Number both go through Child, whose range check
 * makes them tolerate cards with too few children.
 */
#include "menu/CardChildren.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace {
constexpr int kNumberChild = 3;
}

GameObject* CardChildren::Child(const GameObject& card, int index) {
    const auto& children = card.transform().Children();
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    return &children[static_cast<std::size_t>(index)]->gameObject();
}

void CardChildren::Show(const GameObject& card, int index, bool shown) {
    if (GameObject* child = Child(card, index)) child->SetActive(shown);
}

Text* CardChildren::Number(const GameObject& card) {
    GameObject* child = Child(card, kNumberChild);
    // Also null when the child exists but has no Text.
    return child ? child->GetComponent<Text>() : nullptr;
}
