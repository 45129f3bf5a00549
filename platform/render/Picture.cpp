/*
 * Looks up pixels and moves pictures to and from image files through the stb libraries. Both
 * directions flip the rows, so a written picture reads back the same way up.
 */
#include "platform/render/Picture.h"

#include <cstring>

#include "stb_image.h"
#include "stb_image_write.h"

Color32 Picture::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    // Widened before multiplying, so a large picture does not overflow int.
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
}

bool Picture::WritePng(const std::string& path, std::string& error) const {
    // The PNG writer gets a bare pointer and trusts the dimensions, so the pixel count must match
    // them.
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height) {
        error = "no picture to write";
        return false;
    }
    // Our rows run bottom-up; the file wants the top row first.
    stbi_flip_vertically_on_write(1);
    const int written = stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4);
    stbi_flip_vertically_on_write(0);
    if (!written) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool Picture::ReadPng(const std::string& path, Picture& out, std::string& error) {
    int w = 0, h = 0, channels = 0;
    stbi_set_flip_vertically_on_load_thread(1);
    // Asking for four channels gives RGBA whatever the file holds, which the byte copy into
    // Color32 relies on. On failure out is left unchanged.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) {
        error = "cannot read " + path + ": " + stbi_failure_reason();
        return false;
    }
    out.width = w;
    out.height = h;
    out.pixels.resize(static_cast<std::size_t>(w) * h);
    std::memcpy(out.pixels.data(), data, out.pixels.size() * sizeof(Color32));
    stbi_image_free(data);
    return true;
}
