#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/text/Font.h"
#include "platform/render/text/RichText.h"
#include "platform/render/text/TextAnchor.h"

/// How a piece of text is set.
struct TextSettings {
    /// Regular and bold faces (the game's defaults when null).
    std::shared_ptr<Font> font;
    std::shared_ptr<Font> boldFont;
    /// Pixel size (em height) and colour of the text outside any tags.
    float fontSize = 14.0f;
    Color color = Color::white;
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// Breaks lines at spaces to fit the box's width (a word longer than the width is broken).
    bool wrap = true;
    /// Reads <b>, <size> and <color> tags.
    bool richText = true;
    /// Multiplies the distance between baselines.
    float lineSpacing = 1.0f;
};

/// A glyph ready to draw: its rectangle in pixels (y up), its place in the atlas, its colour.
struct PlacedGlyph {
    Rect pixels;
    Rect uv;
    Color32 color;
};

/// Text laid out in a box: the glyphs to draw, the lines, and the size of the text.
struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    /// Number of lines.
    int lineCount = 0;
    /// Width of the widest line and the height of all lines, in pixels.
    Vector2 size;
    /// The atlas restart count the glyphs' uv belong to (lay out again when it changes).
    int atlasGeneration = 0;
};

/// Lays text out inside `box` (pixels, y up); lines that do not fit below the box still appear (overflow).
void LayoutText(std::string_view utf8, const TextSettings& settings, const Rect& box, TextLayout& out);
/// The width and height the text takes with lines wrapped at `maxWidth` (no wrapping when <= 0).
Vector2 MeasureText(std::string_view utf8, const TextSettings& settings, float maxWidth = 0.0f);
/// Adds the laid-out glyphs to an overlay list, tinted by `tint` (the UI's alpha, fades).
void DrawTextLayout(DrawList2D& list, const TextLayout& layout, const Color& tint = Color::white);
/// Lays out and draws in one step.
void DrawText(DrawList2D& list, std::string_view utf8, const TextSettings& settings, const Rect& box);
