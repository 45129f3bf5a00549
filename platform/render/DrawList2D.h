#pragma once
#include <cstddef>
#include <vector>

#include "platform/math/Rect.h"
#include "platform/render/RenderTypes.h"

/// Flat drawing in screen pixels (bottom-left origin, y up) over everything the cameras drew: the UI and
/// text. Quads are kept in the order added; neighbours with the same texture and clip share one batch.
/// The lists are cleared, not freed, between frames.
class DrawList2D {
public:
    /// A run of triangles with one texture and one clip rectangle.
    struct Batch {
        /// nullptr: plain colour.
        const Texture* texture = nullptr;
        /// Pixels outside this rectangle are not drawn (when `clipped`).
        Rect clip;
        bool clipped = false;
        std::size_t firstVertex = 0;
        std::size_t vertexCount = 0;
    };

    /// A rectangle filled with a colour, or with part of a texture (uv in 0..1).
    void AddQuad(const Rect& pixels, Color32 color, const Texture* texture = nullptr,
                 const Rect& uv = Rect(0, 0, 1, 1));
    /// Any four corners (bottom-left, top-left, top-right, bottom-right), e.g. a rotated image.
    void AddQuad(const Vector2 corners[4], const Vector2 uvs[4], Color32 color, const Texture* texture);
    /// One triangle (radial fills, shapes).
    void AddTriangle(const DynamicVertex& a, const DynamicVertex& b, const DynamicVertex& c,
                     const Texture* texture);
    /// Limits what follows to a rectangle (intersected with the current one), until PopClip.
    void PushClip(const Rect& pixels);
    void PopClip();

    /// Empties the list, keeping its memory.
    void Clear();
    const std::vector<DynamicVertex>& vertices() const { return vertexList; }
    const std::vector<Batch>& batches() const { return batchList; }

private:
    Batch& BatchFor(const Texture* texture);
    std::vector<DynamicVertex> vertexList;
    std::vector<Batch> batchList;
    std::vector<Rect> clipStack;
};
