#pragma once
#include <functional>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

class GameObject;
class RectTransform;
class Slider;
class Text;
class Toggle;

/// The greybox pieces the campaign's panels are made of: a canvas, a tinted full-screen panel, a
/// titled label and a pressable button with its caption.
namespace PanelParts {
/// An empty child object of `parent`, named `name`.
GameObject& Child(GameObject& parent, const char* name);
/// A centred rectangle of `size` at `offset` from the parent's centre, added to `object`.
RectTransform& Centred(GameObject& object, Vector2 size, Vector2 offset);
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
/// The same button at another size and colour.
GameObject& Button(GameObject& parent, const char* name, const std::string& caption, Vector2 offset,
                   std::function<void()> onPress, Vector2 size, const Color& color);
/// A rectangle of `size` tinted `color` at `offset` from the parent's centre.
GameObject& Box(GameObject& parent, const char* name, const Color& color, Vector2 size, Vector2 offset);
/// A labelled slider (the label on the left, the track on the right) from `low` to `high`; a change
/// calls `onChange` with the new value.
Slider& SliderRow(GameObject& parent, const char* name, const std::string& label, Vector2 offset, float low,
                  float high, std::function<void(float)> onChange);
/// A labelled on/off switch; a change calls `onChange` with the new state.
Toggle& ToggleRow(GameObject& parent, const char* name, const std::string& label, Vector2 offset,
                  std::function<void(bool)> onChange);
}  // namespace PanelParts
