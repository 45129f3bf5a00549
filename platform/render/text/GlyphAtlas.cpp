/*
 * Caches rasterised glyphs in one texture so that text can be drawn from a single image. Get looks
 * up face, glyph and size, and on a miss rasterises, finds room through Place and copies the
 * coverage in. When Place finds no room, Restart empties the atlas, which invalidates references
 * and texture coordinates handed out earlier; callers can notice this through the restart count.
 */
#include "platform/render/text/GlyphAtlas.h"

#include <functional>

namespace {
// Empty texels around each glyph keep filtering from bleeding a neighbour in.
constexpr int kPadding = 1;
}  // namespace

std::size_t GlyphAtlas::KeyHash::operator()(const Key& k) const {
    return std::hash<const void*>()(k.font) ^ (static_cast<std::size_t>(k.glyph) * 0x9E3779B1u) ^
           (static_cast<std::size_t>(k.size) << 40);
}

GlyphAtlas::GlyphAtlas(int size) : pixels(std::make_shared<Texture2D>(size, size)) {
    pixels->name = "GlyphAtlas";
    // Clear texels are white too, so filtering at a glyph's edge fades its alpha without darkening
    // its colour.
    pixels->Fill({255, 255, 255, 0});
}

GlyphAtlas& GlyphAtlas::Shared() {
    static GlyphAtlas atlas;
    return atlas;
}

void GlyphAtlas::Restart() {
    glyphs.clear();
    pixels->Fill({255, 255, 255, 0});
    shelfX = shelfY = shelfHeight = 0;
    ++restartCount;
}

// Fills shelves from left to right, each as tall as its tallest cell. A 10 by 12 glyph takes a 12
// by 14 cell: the first lands at (1, 1), the next at (13, 1).
bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
    const int size = pixels->width();
    if (w + 2 * kPadding > size || h + 2 * kPadding > size) return false;
    if (shelfX + w + 2 * kPadding > size) {
        shelfY += shelfHeight;
        shelfX = 0;
        shelfHeight = 0;
    }
    if (shelfY + h + 2 * kPadding > size) return false;
    x = shelfX + kPadding;
    y = shelfY + kPadding;
    shelfX += w + 2 * kPadding;
    shelfHeight = std::max(shelfHeight, h + 2 * kPadding);
    return true;
}

const AtlasGlyph& GlyphAtlas::Get(const Font& font, int glyph, int pixelSize) {
    const Key key{&font, glyph, pixelSize};
    if (auto found = glyphs.find(key); found != glyphs.end()) return found->second;
    const GlyphBitmap bitmap = font.Rasterize(glyph, static_cast<float>(pixelSize));
    AtlasGlyph placed;
    int x = 0, y = 0;
    if (bitmap.width > 0 && !Place(bitmap.width, bitmap.height, x, y)) {
        Restart();
        // Failing on an empty atlas means the glyph is too big, so an empty entry is cached for
        // it.
        if (!Place(bitmap.width, bitmap.height, x, y)) return glyphs[key] = placed;
    }
    if (bitmap.width > 0) {
        // The bitmap's first row is its top; the texture's rows count from the bottom.
        for (int row = 0; row < bitmap.height; ++row)
            for (int col = 0; col < bitmap.width; ++col)
                pixels->SetPixel(
                    x + col, y + bitmap.height - 1 - row,
                    {255, 255, 255, bitmap.coverage[static_cast<std::size_t>(row * bitmap.width + col)]});
        pixels->Apply();
        const float size = static_cast<float>(pixels->width());
        placed.uv = Rect(static_cast<float>(x) / size, static_cast<float>(y) / size,
                         static_cast<float>(bitmap.width) / size, static_cast<float>(bitmap.height) / size);
        placed.width = static_cast<float>(bitmap.width);
        placed.height = static_cast<float>(bitmap.height);
        placed.left = static_cast<float>(bitmap.left);
        // With top 9 and height 12 the bottom is -3, three pixels below the baseline.
        placed.bottom = static_cast<float>(bitmap.top - bitmap.height);
    }
    return glyphs[key] = placed;
}
