#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

/// One glyph's shape as rasterised at a pixel size: its coverage bitmap (row 0 at the top) and where it
/// sits relative to the pen on the baseline.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    /// From the pen to the bitmap's left edge, and from the baseline up to its top edge, in pixels.
    int left = 0;
    int top = 0;
    std::vector<std::uint8_t> coverage;
};

/// A TrueType face read with stb_truetype: metrics, advances, kerning and glyph bitmaps at any size.
class Font {
public:
    /// The largest font file read (32 MiB; the game's faces are under 1 MiB).
    static constexpr std::size_t kMaxFileBytes = std::size_t{32} << 20;
    /// Reads a .ttf file of at most kMaxFileBytes; nullptr with `error` set when it cannot be read or is not
    /// a font.
    static std::shared_ptr<Font> Load(const std::string& path, std::string& error);
    /// The game's text face (DejaVu Sans) and its bold cut, loaded once; nullptr if the font package is
    /// missing (an error is logged once).
    static std::shared_ptr<Font> Default();
    static std::shared_ptr<Font> DefaultBold();
    ~Font();

    /// A name for logs (the file's).
    const std::string& name() const { return fileName; }
    /// Distance above and below the baseline, and from one baseline to the next, at a pixel size.
    float Ascent(float pixelSize) const;
    float Descent(float pixelSize) const;
    float LineHeight(float pixelSize) const;
    /// The face's glyph for a code point (0: the "missing" glyph).
    int GlyphIndex(char32_t codePoint) const;
    /// How far the pen moves after a glyph, and the kerning between two, at a pixel size.
    float Advance(int glyph, float pixelSize) const;
    float Kerning(int glyph, int next, float pixelSize) const;
    /// The glyph's coverage at a pixel size.
    GlyphBitmap Rasterize(int glyph, float pixelSize) const;

private:
    struct Face;
    Font() = default;
    float Scale(float pixelSize) const;
    std::unique_ptr<Face> face;
    std::string fileName;
};
