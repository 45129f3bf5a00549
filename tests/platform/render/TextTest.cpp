/*
 * Exercises text from bytes to pixels: decoding UTF-8, measuring and laying out lines, and caching
 * glyph pictures in an atlas. The layout tests mostly compare one measurement with another and
 * allow a few pixels, because exact widths depend on the font. The atlas test works without any
 * layout and asks for glyphs directly.
 */
#include <gtest/gtest.h>

#include "platform/render/text/GlyphAtlas.h"
#include "platform/render/text/TextLayout.h"

namespace {

// Everything but the size keeps its default. The tests rely on wrapping and rich text being on
// unless they switch them off.
TextSettings Settings(float size = 20.0f) {
    TextSettings s;
    s.fontSize = size;
    return s;
}

// The right edge of the drawn glyphs, not of the measured line, so it catches glyphs that stick
// out of the box. It gives 0 for a layout without glyphs.
float MaxRight(const TextLayout& layout) {
    float right = 0;
    for (const PlacedGlyph& g : layout.glyphs)
        right = std::max(right, g.pixels.xMax());
    return right;
}

TEST(TextTest, TheDefaultFontIsThere) {
    ASSERT_NE(Font::Default(), nullptr) << "fonts-dejavu-core is installed";
    ASSERT_NE(Font::DefaultBold(), nullptr);
}

TEST(TextTest, MeasuresGrowWithTheTextAndItsSize) {
    const Vector2 small = MeasureText("Offline", Settings(20));
    const Vector2 large = MeasureText("Offline", Settings(40));
    EXPECT_GT(small.x, 40.0f);
    // Twice the size should give about twice the width; the slack of 2 pixels leaves room for
    // rounding per glyph.
    EXPECT_NEAR(large.x, small.x * 2.0f, 2.0f);
    EXPECT_NEAR(small.y, Font::Default()->LineHeight(20), 1e-3f);
    EXPECT_GT(MeasureText("Offline Shooter", Settings(20)).x, small.x);
    // Two line breaks in a row make three lines, the middle one empty, so the height is three
    // times that of one line.
    EXPECT_NEAR(MeasureText("a\n\nb", Settings(20)).y, 3 * small.y, 1e-3f)
        << "an empty line still takes its height";
}

TEST(TextTest, WrapsAtSpacesToFitTheWidthAndBreaksWordsThatCannotFit) {
    const TextSettings s = Settings(20);
    const float word = MeasureText("Rifle", s).x;
    TextLayout layout;
    // Two words and a space fit into 2.5 word widths, so the third word moves to a second line.
    LayoutText("Rifle Rifle Rifle", s, Rect(0, 0, word * 2.5f, 200), layout);
    EXPECT_EQ(layout.lineCount, 2);
    EXPECT_LE(layout.size.x, word * 2.5f);
    EXPECT_LE(MaxRight(layout), word * 2.5f + 1.0f);

    // There is no space to break at, and the box is as wide as a five-letter word, so these 20
    // letters must be split inside the word. The layout object is reused, so each call has to
    // replace the earlier result.
    LayoutText("Supercalifragilistic", s, Rect(0, 0, word, 200), layout);
    EXPECT_GE(layout.lineCount, 3);
    EXPECT_LE(MaxRight(layout), word + 1.0f);

    TextSettings noWrap = s;
    noWrap.wrap = false;
    LayoutText("Rifle Rifle Rifle", noWrap, Rect(0, 0, word, 200), layout);
    EXPECT_EQ(layout.lineCount, 1);
}

TEST(TextTest, RichTagsChangeSizeColourAndWeight) {
    const TextSettings s = Settings(20);
    TextLayout plain, tagged;
    LayoutText("Go", s, Rect(0, 0, 500, 100), plain);
    LayoutText("<color=#FF0000>G</color>o", s, Rect(0, 0, 500, 100), tagged);
    // Tags leave no glyphs of their own: only G and o remain, and the assert protects the indexing
    // below.
    ASSERT_EQ(tagged.glyphs.size(), 2u);
    EXPECT_EQ(tagged.glyphs[0].color, Color32(255, 0, 0, 255));
    EXPECT_EQ(tagged.glyphs[1].color, Color32(255, 255, 255, 255));
    EXPECT_GT(MeasureText("<size=40>Go</size>", s).y, MeasureText("Go", s).y * 1.8f);
    EXPECT_GT(MeasureText("<b>Headshot</b>", s).x, MeasureText("Headshot", s).x);
    // An exact comparison is right here, since both strings must come out as the same glyphs in
    // the same weight.
    EXPECT_EQ(MeasureText("<b>Go</b>", s).x, MeasureText("<b>Go", s).x) << "an unclosed tag runs to the end";

    TextSettings literal = s;
    literal.richText = false;
    // Eight characters are shown instead of one, hence far more than four times the width.
    EXPECT_GT(MeasureText("<b>x</b>", literal).x, MeasureText("x", literal).x * 4) << "tags shown as text";
    EXPECT_GT(MeasureText("<size=big>x", s).x, MeasureText("x", s).x * 4) << "a malformed tag is text";
}

TEST(TextTest, AlignmentPlacesLinesInTheBox) {
    TextSettings s = Settings(20);
    const Rect box(100, 100, 300, 200);
    TextLayout layout;
    s.alignment = TextAnchor::MiddleCenter;
    LayoutText("Ready", s, box, layout);
    // Starting values far outside the box, so the first glyph replaces all four.
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (const PlacedGlyph& g : layout.glyphs) {
        left = std::min(left, g.pixels.xMin());
        right = std::max(right, g.pixels.xMax());
        bottom = std::min(bottom, g.pixels.yMin());
        top = std::max(top, g.pixels.yMax());
    }
    EXPECT_NEAR((left + right) * 0.5f, box.center().x, 3.0f);
    // The slack covers the gap between the glyphs' outline and the line's box: the line is what
    // gets centred, and its letters need not fill it evenly.
    EXPECT_NEAR((bottom + top) * 0.5f, box.center().y, 4.0f);
    s.alignment = TextAnchor::UpperLeft;
    LayoutText("Ready", s, box, layout);
    EXPECT_NEAR(layout.glyphs[0].pixels.xMin(), box.xMin(), 3.0f);
    EXPECT_LE(layout.glyphs[0].pixels.yMax(), box.yMax());
    // The y axis points up, so the box's upper edge is yMax, 300. The first glyph's top must lie
    // between 280 and 300, which means the text hangs from the top edge.
    EXPECT_GT(layout.glyphs[0].pixels.yMax(), box.yMax() - 20.0f);
}

TEST(TextTest, Utf8IsDecodedAndMalformedBytesAreReplaced) {
    // A malformed sequence yields one replacement character as a whole, even when it is three
    // bytes long. The last case also shows that decoding picks up again at the next good
    // character; its literal is split because the hex escape would otherwise swallow the letter a.
    const struct {
        std::string text;
        std::u32string expected;
    } cases[] = {
        {"A\xC3\xA9", U"A\u00E9"},
        {"\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85", U"\u0633\u0644\u0627\u0645"},
        {"\xF0\x9F\x94\xAB", U"\U0001F52B"},
        {"\xC3", U"\uFFFD"},
        {"\xC0\xAF", U"\uFFFD"},
        {"\xED\xA0\x80", U"\uFFFD"},
        {"\xFF"
         "a",
         U"\uFFFDa"},
    };
    for (const auto& c : cases) {
        std::u32string decoded;
        // The loop has no step of its own: NextCodePoint moves the position forward. It must do so
        // on malformed bytes too, or this would never end.
        for (std::size_t at = 0; at < c.text.size();)
            decoded += NextCodePoint(c.text, at);
        EXPECT_EQ(decoded, c.expected) << c.text;
    }
}

TEST(TextTest, TheAtlasKeepsEachGlyphOnceAndStartsOverWhenFull) {
    GlyphAtlas atlas(128);
    const Font& font = *Font::Default();
    const int g = font.GlyphIndex(U'W');
    const AtlasGlyph& first = atlas.Get(font, g, 24);
    EXPECT_GT(first.width, 10.0f);
    // Comparing addresses shows that the second request returns the stored entry instead of making
    // a new one.
    EXPECT_EQ(&atlas.Get(font, g, 24), &first);
    // Each size is a separate picture. Fifty of them, up to 59 pixels, exceed the 128 by 128 atlas
    // and force it to start over.
    for (int size = 10; size < 60; ++size)
        atlas.Get(font, g, size);
    EXPECT_GT(atlas.restarts(), 0);
    // Fetched anew, because the restart threw out the earlier entries and the old reference can no
    // longer be relied on.
    const AtlasGlyph& again = atlas.Get(font, g, 24);
    EXPECT_GT(again.width, 10.0f);
    // Covered texels are opaque where the glyph is drawn.
    int covered = 0;
    // Texture coordinates are fractions of the atlas side, so multiplying by 128 gives the glyph's
    // first texel.
    const int x0 = static_cast<int>(again.uv.x * 128), y0 = static_cast<int>(again.uv.y * 128);
    for (int y = y0; y < y0 + static_cast<int>(again.height); ++y)
        for (int x = x0; x < x0 + static_cast<int>(again.width); ++x)
            covered += atlas.texture()->GetPixel(x, y).a > 128;
    EXPECT_GT(covered, 20);
    EXPECT_EQ(atlas.Get(font, g, 4000).width, 0.0f) << "too big for the atlas: no picture, no crash";
}

}  // namespace
