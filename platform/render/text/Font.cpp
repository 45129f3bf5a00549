/*
 * Wraps stb_truetype so that callers work in pixels while the face stores font units. Load reads
 * the whole file, checks it and keeps bytes and parsed tables together in a Face; the metric
 * methods then multiply raw values by Scale. Text layout finds a glyph index first and passes it
 * to Advance, Kerning and Rasterize.
 */
#include "platform/render/text/Font.h"

#include "platform/app/BoundedFile.h"
#include "platform/core/Log.h"
#include "stb_truetype.h"

// The stb info points into the data bytes instead of copying them, so the two must live together
// and the bytes must not be changed or resized after stbtt_InitFont.
struct Font::Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
};

namespace {
constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";

std::shared_ptr<Font> LoadDefault(const char* file) {
    std::string error;
    auto font = Font::Load(std::string(kFontFolder) + file, error);
    if (!font) Debug::LogError("no text font (install fonts-dejavu-core): " + error);
    return font;
}
}  // namespace

std::shared_ptr<Font> Font::Load(const std::string& path, std::string& error) {
    std::string bytes;
    if (!BoundedFile::ReadExisting(path, bytes, error, kMaxFileBytes)) {
        // On entry to this branch the string holds the reader's reason, which is kept at the end
        // of the new message.
        error = "cannot read " + path + ": " + error;
        return nullptr;
    }
    auto face = std::make_unique<Face>();
    face->data.assign(bytes.begin(), bytes.end());
    // Index 0 picks the first face when the file is a collection; a negative offset means the data
    // is not a recognised font.
    const int offset = stbtt_GetFontOffsetForIndex(face->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&face->info, face->data.data(), offset)) {
        error = path + " is not a TrueType font";
        return nullptr;
    }
    stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
    // The constructor is private, which rules out std::make_shared.
    std::shared_ptr<Font> font(new Font());
    font->face = std::move(face);
    // A path without a slash gives npos, and npos + 1 wraps to 0, so the whole path becomes the
    // name.
    font->fileName = path.substr(path.find_last_of('/') + 1);
    return font;
}

std::shared_ptr<Font> Font::Default() {
    // The static is set on the first call and keeps a null result too, so a failed load is not
    // tried again.
    static std::shared_ptr<Font> font = LoadDefault("DejaVuSans.ttf");
    return font;
}

std::shared_ptr<Font> Font::DefaultBold() {
    static std::shared_ptr<Font> font = LoadDefault("DejaVuSans-Bold.ttf");
    return font;
}

// Defined here because the unique_ptr needs the complete Face type to delete it.
Font::~Font() = default;

float Font::Scale(float pixelSize) const {
    // Pixel size is the em height, as type sizes usually are, rather than ascent-to-descent.
    return stbtt_ScaleForMappingEmToPixels(&face->info, pixelSize);
}

float Font::Ascent(float pixelSize) const {
    return static_cast<float>(face->ascent) * Scale(pixelSize);
}

float Font::Descent(float pixelSize) const {
    // The descent is stored as a negative number below the baseline, so negating it gives a
    // distance.
    return static_cast<float>(-face->descent) * Scale(pixelSize);
}

float Font::LineHeight(float pixelSize) const {
    // Subtracting the negative descent adds it: ascent 1900, descent -500 and gap 0 at 2048 units
    // per em make 18.75 pixels at size 16.
    return static_cast<float>(face->ascent - face->descent + face->lineGap) * Scale(pixelSize);
}

int Font::GlyphIndex(char32_t codePoint) const {
    return stbtt_FindGlyphIndex(&face->info, static_cast<int>(codePoint));
}

float Font::Advance(int glyph, float pixelSize) const {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&face->info, glyph, &advance, &bearing);
    return static_cast<float>(advance) * Scale(pixelSize);
}

float Font::Kerning(int glyph, int next, float pixelSize) const {
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&face->info, glyph, next)) * Scale(pixelSize);
}

GlyphBitmap Font::Rasterize(int glyph, float pixelSize) const {
    GlyphBitmap out;
    const float scale = Scale(pixelSize);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&face->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    out.width = x1 - x0;
    out.height = y1 - y0;
    // The box has y pointing down from the baseline. Corners (1, -9) and (7, 3) give width 6,
    // height 12, left 1 and top 9.
    out.left = x0;
    out.top = -y0;
    // Glyphs without ink, such as a space, return no coverage but may still have an advance.
    if (out.width <= 0 || out.height <= 0) return GlyphBitmap{0, 0, x0, -y0, {}};
    out.coverage.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    stbtt_MakeGlyphBitmap(&face->info, out.coverage.data(), out.width, out.height, out.width, scale, scale,
                          glyph);
    return out;
}
