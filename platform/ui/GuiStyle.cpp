/*
 * Converts a style into text settings used for both measuring and drawing, and fills in the
 * default skin.
 */
#include "platform/ui/GuiStyle.h"

#include "platform/render/text/Font.h"

TextSettings GuiStyle::Settings() const {
    TextSettings s;
    // With `bold` set, both font fields hold the bold face.
    s.font = bold ? Font::DefaultBold() : Font::Default();
    s.boldFont = Font::DefaultBold();
    s.fontSize = static_cast<float>(fontSize);
    s.color = textColor;
    s.alignment = alignment;
    s.wrap = wordWrap;
    s.richText = richText;
    return s;
}

Vector2 GuiStyle::CalcSize(std::string_view text) const {
    return MeasureText(text, Settings(), 0.0f);
}

float GuiStyle::CalcHeight(std::string_view text, float width) const {
    return MeasureText(text, Settings(), width).y;
}

// The label keeps GuiStyle's own defaults. The box needs no active fill, because Gui::Box always
// draws its panel as inactive.
GuiSkin::GuiSkin() {
    box.alignment = TextAnchor::UpperCenter;
    box.background = Color(0.0f, 0.0f, 0.0f, 0.6f);
    button.alignment = TextAnchor::MiddleCenter;
    button.background = Color(0.3f, 0.3f, 0.3f, 0.85f);
    button.activeBackground = Color(0.15f, 0.15f, 0.15f, 0.95f);
}
