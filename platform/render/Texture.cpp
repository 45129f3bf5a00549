/*
 * Holds pictures in ordinary memory and the size of render targets. Texels sit in one row-major
 * array whose length is fixed by the clamped size, and Load flips files so that the first row is
 * the bottom one. Writing texels does not by itself mark the texture as changed, whereas resizing
 * a render target does.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <cstring>

#include "stb_image.h"

// The base class is built first, so the array is sized from the clamped width and height: 0 x 5
// becomes 1 x 5 with 5 texels.
Texture2D::Texture2D(int width, int height)
    : Texture(std::max(1, width), std::max(1, height)),
      texels(static_cast<std::size_t>(pixelWidth) * static_cast<std::size_t>(pixelHeight)) {}

// Index is y * width + x: in a picture 4 wide, texel (1, 2) is element 9.
Color32 Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= pixelWidth || y >= pixelHeight) return {};
    return texels[static_cast<std::size_t>(y) * static_cast<std::size_t>(pixelWidth) +
                  static_cast<std::size_t>(x)];
}

void Texture2D::SetPixel(int x, int y, Color32 color) {
    if (x < 0 || y < 0 || x >= pixelWidth || y >= pixelHeight) return;
    texels[static_cast<std::size_t>(y) * static_cast<std::size_t>(pixelWidth) + static_cast<std::size_t>(x)] =
        color;
}

void Texture2D::Fill(Color32 color) {
    std::fill(texels.begin(), texels.end(), color);
}

// Built on the first call and then shared by all callers, so painting on it would change it for
// everyone.
std::shared_ptr<Texture2D> Texture2D::White() {
    static std::shared_ptr<Texture2D> white = [] {
        auto t = std::make_shared<Texture2D>(1, 1);
        t->name = "White";
        t->Fill({255, 255, 255, 255});
        return t;
    }();
    return white;
}

std::shared_ptr<Texture2D> Texture2D::Load(const std::string& path, std::string& error) {
    int w = 0, h = 0, channels = 0;
    // Image files start at the top row; the flip makes row 0 the bottom. The setting applies to
    // the calling thread only.
    stbi_set_flip_vertically_on_load_thread(1);
    // The final 4 asks for RGBA whatever the file holds, which the copy below relies on;
    // `channels` receives the file's own count.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) {
        error = "cannot read image " + path + ": " + stbi_failure_reason();
        return nullptr;
    }
    auto texture = std::make_shared<Texture2D>(w, h);
    texture->name = path;
    std::memcpy(texture->texels.data(), data, texture->texels.size() * sizeof(Color32));
    // stb_image owns this buffer, so it is freed once the texels are copied.
    stbi_image_free(data);
    return texture;
}

RenderTexture::RenderTexture(int width, int height) : Texture(std::max(1, width), std::max(1, height)) {}

void RenderTexture::Resize(int width, int height) {
    pixelWidth = std::max(1, width);
    pixelHeight = std::max(1, height);
    MarkChanged();
}
