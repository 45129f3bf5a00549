/*
 * Turns styled text into glyph quads placed in a box. Measuring picks a font, glyph and advance
 * for each character, line breaking groups the characters into ranges, and the layout step aligns
 * those ranges and looks their glyphs up in the shared atlas. Measuring a text's size runs the
 * same first two steps, so a size taken at the box's width agrees with the layout. The working
 * vectors are thread_local and refilled on each call, so their capacity is reused.
 */
#include "platform/render/text/TextLayout.h"

#include "platform/math/Mathf.h"
#include "platform/render/text/GlyphAtlas.h"

namespace {
// The font pointer owns nothing, so an entry is good only while something else holds the font. The
// advance includes kerning towards the next character.
struct Measured {
    StyledChar c;
    const Font* font;
    int glyph;
    float advance;
};

// A half-open range of measured characters. The newline or space that ended the line lies outside
// it; height already includes the line spacing, ascent does not.
struct Line {
    std::size_t begin, end;
    float width, ascent, height;
};

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}

void Measure(std::string_view text, const TextSettings& s, std::vector<Measured>& out) {
    static thread_local std::vector<StyledChar> styled;
    ParseRichText(text, s.fontSize, s.color, s.richText, styled);
    const std::shared_ptr<Font> regular = s.font ? s.font : Font::Default();
    // With a custom regular font but no bold one, bold text uses the regular face instead of
    // mixing in the default bold.
    const std::shared_ptr<Font> bold = s.boldFont ? s.boldFont : (s.font ? s.font : Font::DefaultBold());
    out.clear();
    for (const StyledChar& c : styled) {
        const Font* font = (c.bold && bold ? bold : regular).get();
        if (!font) continue;
        // A newline stays in the list with no advance so that line breaking can find it; its glyph
        // 0 is not drawn, because lines exclude it.
        const int glyph = c.codePoint == U'\n' ? 0 : font->GlyphIndex(c.codePoint);
        float advance = c.codePoint == U'\n' ? 0.0f : font->Advance(glyph, c.size);
        // Kerning applies only within one face and size. It goes on the previous character: an
        // advance of 8 with kerning -1 becomes 7, which pulls this glyph closer.
        if (!out.empty() && out.back().font == font && out.back().c.size == c.size)
            out.back().advance += font->Kerning(out.back().glyph, glyph, c.size);
        out.push_back({c, font, glyph, advance});
    }
}

void Finish(const std::vector<Measured>& chars, std::size_t begin, std::size_t end, float width,
            const TextSettings& s, std::vector<Line>& lines) {
    float ascent = 0, height = 0;
    for (std::size_t i = begin; i < end; ++i) {
        ascent = Mathf::Max(ascent, chars[i].font->Ascent(chars[i].c.size));
        height = Mathf::Max(height, chars[i].font->LineHeight(chars[i].c.size));
    }
    // No height means an empty range. For "a\n" the second line begins at 2, past the last index,
    // and is clamped to 1, so it takes the newline's own font and size. With no characters there
    // is no font, and the line has zero height.
    if (height == 0.0f) {
        // An empty line is as tall as the base font's line.
        const Font* font = !chars.empty() ? chars[std::min(begin, chars.size() - 1)].font : nullptr;
        const float size = !chars.empty() ? chars[std::min(begin, chars.size() - 1)].c.size : s.fontSize;
        if (font) ascent = font->Ascent(size), height = font->LineHeight(size);
    }
    lines.push_back({begin, end, width, ascent, height * s.lineSpacing});
}

// Splits the characters into lines at newlines, and at spaces (or anywhere, for a too-long word) to fit.
void BreakLines(const std::vector<Measured>& chars, const TextSettings& s, float maxWidth,
                std::vector<Line>& lines) {
    lines.clear();
    std::size_t begin = 0, lastSpace = SIZE_MAX;
    float width = 0, widthAtSpace = 0;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const char32_t cp = chars[i].c.codePoint;
        if (cp == U'\n') {
            Finish(chars, begin, i, width, s, lines);
            begin = i + 1, width = 0, lastSpace = SIZE_MAX;
            continue;
        }
        // Spaces do not trigger a break, so they may hang past the edge. Requiring i > begin
        // leaves at least one character on a line, even in a box narrower than a glyph.
        if (s.wrap && maxWidth > 0 && !IsSpace(cp) && width + chars[i].advance > maxWidth && i > begin) {
            if (lastSpace != SIZE_MAX) {
                // The space is dropped and the part of the word already passed moves down. With
                // advances of 10 and a limit of 45, "aa bb" breaks at the last b: the first line
                // is 20 wide, and the next starts at 10 before that b is added.
                Finish(chars, begin, lastSpace, widthAtSpace, s, lines);
                begin = lastSpace + 1;
                width = 0;
                for (std::size_t j = begin; j < i; ++j)
                    width += chars[j].advance;
            } else {
                Finish(chars, begin, i, width, s, lines);
                begin = i, width = 0;
            }
            lastSpace = SIZE_MAX;
        }
        // Taken before the space's own advance is added, so a line broken here does not count that
        // space.
        if (IsSpace(cp)) lastSpace = i, widthAtSpace = width;
        width += chars[i].advance;
    }
    // Closes the last line even when it is empty, so empty text still gives one line.
    Finish(chars, begin, chars.size(), width, s, lines);
}

// Relies on the enum's order, three columns to a row: LowerCenter is 7, so 7 % 3 = 1 is the centre
// column and 7 / 3 = 2 the bottom row.
float AlignX(TextAnchor a, const Rect& box, float width) {
    const int column = static_cast<int>(a) % 3;
    return column == 0 ? box.xMin() : column == 1 ? box.center().x - width * 0.5f : box.xMax() - width;
}

// Gives the top edge of the whole block, since y runs up and lines are placed downwards from
// there.
float AlignTop(TextAnchor a, const Rect& box, float height) {
    const int row = static_cast<int>(a) / 3;
    return row == 0 ? box.yMax() : row == 1 ? box.center().y + height * 0.5f : box.yMin() + height;
}
}  // namespace

void LayoutText(std::string_view text, const TextSettings& s, const Rect& box, TextLayout& out) {
    static thread_local std::vector<Measured> chars;
    static thread_local std::vector<Line> lines;
    Measure(text, s, chars);
    BreakLines(chars, s, box.width, lines);
    out.glyphs.clear();
    out.lineCount = static_cast<int>(lines.size());
    out.size = Vector2::zero;
    // The total height must be known before the first line can be placed for middle and lower
    // alignment.
    for (const Line& line : lines) {
        out.size.x = Mathf::Max(out.size.x, line.width);
        out.size.y += line.height;
    }
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    float top = AlignTop(s.alignment, box, out.size.y);
    for (const Line& line : lines) {
        // Trailing spaces do not push a centred or right-aligned line off its place.
        float width = line.width;
        for (std::size_t i = line.end; i > line.begin && IsSpace(chars[i - 1].c.codePoint); --i)
            width -= chars[i - 1].advance;
        // Only the start of the line is rounded; the pen then moves on by unrounded advances.
        float pen = Mathf::Round(AlignX(s.alignment, box, width));
        const float baseline = Mathf::Round(top - line.ascent);
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Measured& m = chars[i];
            if (!IsSpace(m.c.codePoint)) {
                // The atlas is asked for a whole pixel size while advances use the exact one: size
                // 14.4 draws the glyph of size 14.
                const AtlasGlyph& g = atlas.Get(*m.font, m.glyph, Mathf::RoundToInt(m.c.size));
                if (g.width > 0)
                    out.glyphs.push_back({Rect(pen + g.left, baseline + g.bottom, g.width, g.height), g.uv,
                                          Color32(m.c.color)});
            }
            pen += m.advance;
        }
        top -= line.height;
    }
    out.atlasGeneration = atlas.restarts();
}

Vector2 MeasureText(std::string_view text, const TextSettings& s, float maxWidth) {
    static thread_local std::vector<Measured> chars;
    static thread_local std::vector<Line> lines;
    Measure(text, s, chars);
    BreakLines(chars, s, maxWidth, lines);
    Vector2 size;
    for (const Line& line : lines) {
        size.x = Mathf::Max(size.x, line.width);
        size.y += line.height;
    }
    return size;
}

// Uses the atlas's present texture, so a layout kept between frames must still match the atlas's
// restart count.
void DrawTextLayout(DrawList2D& list, const TextLayout& layout, const Color& tint) {
    const Texture* texture = GlyphAtlas::Shared().texture().get();
    for (const PlacedGlyph& g : layout.glyphs)
        list.AddQuad(g.pixels, Color32(Color(g.color) * tint), texture, g.uv);
}

void DrawText(DrawList2D& list, std::string_view text, const TextSettings& settings, const Rect& box) {
    static thread_local TextLayout layout;
    LayoutText(text, settings, box, layout);
    DrawTextLayout(list, layout, Color::white);
}
