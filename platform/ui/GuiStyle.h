#pragma once
#include <string_view>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/render/text/TextAnchor.h"
#include "platform/render/text/TextLayout.h"

/// How the immediate-mode drawing calls set their text and fill their background.
struct GuiStyle {
    /// Text size in pixels (em height).
    int fontSize = 14;
    /// The bold face.
    bool bold = false;
    /// Colour of the text outside any colour tag.
    Color textColor{1.0f, 1.0f, 1.0f, 1.0f};
    /// Where the text sits in its rectangle.
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// Breaks lines at spaces to fit the rectangle's width.
    bool wordWrap = false;
    /// Reads <b>, <size> and <color> tags.
    bool richText = true;
    /// Fill of the rectangle behind the text (clear: none).
    Color background{0.0f, 0.0f, 0.0f, 0.0f};
    /// Fill while a button is held down.
    Color activeBackground{0.0f, 0.0f, 0.0f, 0.0f};

    /// The size the text takes on one line (lines only break at newlines).
    Vector2 CalcSize(std::string_view text) const;
    /// The height the text takes wrapped at `width` pixels.
    float CalcHeight(std::string_view text, float width) const;
    /// The text settings this style lays text out with.
    TextSettings Settings() const;
};

/// The styles the drawing calls use when given none.
struct GuiSkin {
    /// Plain text, top left, no background.
    GuiStyle label;
    /// A dark see-through panel with its text centred at the top.
    GuiStyle box;
    /// A grey panel with its text in the middle, darker while held.
    GuiStyle button;
    /// The game's defaults.
    GuiSkin();
};
