#pragma once
#include <functional>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

class Button;
class GameObject;
class Image;
class Text;

/// The greybox pieces the main menu is built of, laid out on the 1280 x 720 reference canvas: blocks,
/// labels, buttons and progress bars placed by their centre's offset from the parent's centre.
namespace MainMenuWidgets {
/// A root canvas drawn by `order`.
GameObject& Canvas(const char* name, int order);
/// An empty element covering its parent.
GameObject& Cover(GameObject& parent, const char* name, bool shown = true);
/// A coloured block of `size` at `offset`.
GameObject& Block(GameObject& parent, const char* name, const Color& color, Vector2 size, Vector2 offset);
/// A full-parent tint (catches no touches, so what lies under it stays pressable).
GameObject& Shade(GameObject& parent, const char* name, const Color& color, bool shown = true);
/// A centred text in a box of `size` at `offset`.
Text& Label(GameObject& parent, const char* name, const std::string& text, int fontSize, Vector2 size,
            Vector2 offset, const Color& color = Color::white);
/// A pressable block with a caption; a press calls `onPress`.
Button& Press(GameObject& parent, const char* name, const std::string& caption, Vector2 size, Vector2 offset,
              const Color& color, std::function<void()> onPress);
/// A progress bar: a dark track and the filled part, returned.
Image& Bar(GameObject& parent, const char* name, Vector2 size, Vector2 offset, const Color& fill);
/// Registers the menu's drawn sprites ("menu-gold", "menu-sp").
void RegisterSprites();
}  // namespace MainMenuWidgets
