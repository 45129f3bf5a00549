#pragma once
#include <memory>
#include <unordered_map>

#include "platform/math/Rect.h"
#include "platform/render/Texture.h"
#include "platform/render/text/Font.h"

/// A glyph placed in the atlas: where its picture is, how big it is and where it sits from the pen.
struct AtlasGlyph {
    /// The picture in texture coordinates (0..1).
    Rect uv;
    /// Size in pixels, and offset from the pen on the baseline to the bottom-left corner (y up).
    float width = 0, height = 0;
    float left = 0, bottom = 0;
};

/// Every glyph the text has used, rasterised once per face and pixel size into one shared texture
/// (white, the coverage in alpha), packed in shelves. When the texture is full it starts over, and the
/// glyphs in use are rasterised again as text asks for them.
class GlyphAtlas {
public:
    /// An atlas of size x size texels.
    explicit GlyphAtlas(int size = 1024);

    /// The atlas all text shares.
    static GlyphAtlas& Shared();
    /// The glyph at a whole pixel size, rasterised now if it is new. A glyph too big for the atlas has no
    /// picture (zero size).
    const AtlasGlyph& Get(const Font& font, int glyph, int pixelSize);
    /// The texture the glyphs are drawn from.
    const std::shared_ptr<Texture2D>& texture() const { return pixels; }
    /// Times the atlas filled up and started over.
    int restarts() const { return restartCount; }

private:
    struct Key {
        const Font* font;
        int glyph;
        int size;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    bool Place(int w, int h, int& x, int& y);
    void Restart();

    std::shared_ptr<Texture2D> pixels;
    std::unordered_map<Key, AtlasGlyph, KeyHash> glyphs;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
    int restartCount = 0;
};
