#pragma once
#include <functional>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

class GameObject;
class Text;

/// The greybox pieces the campaign's panels are made of: a canvas, a tinted full-screen panel, a
/// titled label and a pressable button with its caption.
namespace PanelParts {
/// A root canvas drawn above the player's HUD by `order`.
GameObject& CreateCanvas(const char* name, int order);
/// A panel covering its parent, tinted `color`; inactive when `shown` is false.
GameObject& Panel(GameObject& parent, const char* name, const Color& color, bool shown = false);
/// A text of `size` points, `height` units tall at `offset` from the parent's centre.
Text& Label(GameObject& parent, const char* name, const std::string& text, int size, Vector2 offset = {},
            float height = 60.0f);
/// A button of 260 x 70 at `offset` from the parent's centre; a press calls `onPress`.
GameObject& Button(GameObject& parent, const char* name, const std::string& caption, Vector2 offset,
                   std::function<void()> onPress);
}  // namespace PanelParts
