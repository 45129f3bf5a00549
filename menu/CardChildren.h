#pragma once

class GameObject;
class Text;

/// A level card's children by position: 0 the lock overlay, 1 the completed mark, 2 the selection
/// highlight, 3 the number text.
namespace CardChildren {
/// The child at `index` of the card, or nullptr.
GameObject* Child(const GameObject& card, int index);
/// Shows or hides the child at `index` when the card has it.
void Show(const GameObject& card, int index, bool shown);
/// The number text of the card, or nullptr.
Text* Number(const GameObject& card);
}  // namespace CardChildren
