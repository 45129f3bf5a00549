#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/GpuResource.h"

/// How a texture is sampled between texels.
enum class FilterMode { Point, Bilinear };

/// An image the renderer samples: a 2D picture kept in memory, or a render target.
class Texture : public GpuResource {
public:
    /// A name for logs.
    std::string name;
    /// Sampling between texels.
    FilterMode filterMode = FilterMode::Bilinear;

    int width() const { return pixelWidth; }
    int height() const { return pixelHeight; }

protected:
    Texture(int width, int height) : pixelWidth(width), pixelHeight(height) {}
    int pixelWidth;
    int pixelHeight;
};

/// A picture in memory, 8-bit RGBA, rows from the bottom up (texture coordinate v = 0 is the bottom row).
class Texture2D : public Texture {
public:
    /// A transparent black picture of this size (at least 1 x 1).
    Texture2D(int width, int height);

    /// The colour at a texel; clear outside the picture.
    Color32 GetPixel(int x, int y) const;
    /// Sets one texel (ignored outside the picture); call Apply when done.
    void SetPixel(int x, int y, Color32 color);
    /// Fills the whole picture.
    void Fill(Color32 color);
    /// Makes the changes visible to the renderer.
    void Apply() { MarkChanged(); }
    /// The texels, row after row from the bottom.
    const std::vector<Color32>& pixels() const { return texels; }
    std::vector<Color32>& mutablePixels() { return texels; }

    /// A 1 x 1 opaque white texture, shared (the untextured materials sample it).
    static std::shared_ptr<Texture2D> White();
    /// Loads a PNG (or any format stb_image reads); nullptr with `error` set when it cannot.
    static std::shared_ptr<Texture2D> Load(const std::string& path, std::string& error);

private:
    std::vector<Color32> texels;
};

/// A texture a camera draws into, then shown on a material or a UI image, or read back.
class RenderTexture : public Texture {
public:
    /// A target of this size (at least 1 x 1) with a depth buffer.
    RenderTexture(int width, int height);
    /// Changes the size; the backend makes a new target on its next frame.
    void Resize(int width, int height);
};
