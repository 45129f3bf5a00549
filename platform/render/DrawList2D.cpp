/*
 * Collects triangles into one vertex list and describes them as consecutive batches. Each add call
 * first gets its batch from BatchFor, then appends vertices and raises that batch's count, so the
 * ranges stay contiguous and in drawing order. The top of the clip stack at that moment decides
 * the batch's clip.
 */
#include "platform/render/DrawList2D.h"

#include <algorithm>

DrawList2D::Batch& DrawList2D::BatchFor(const Texture* texture) {
    const bool clipped = !clipStack.empty();
    const Rect clip = clipped ? clipStack.back() : Rect();
    if (!batchList.empty()) {
        Batch& last = batchList.back();
        // Only the last batch is considered, because joining an earlier one would change the
        // drawing order.
        if (last.texture == texture && last.clipped == clipped && (!clipped || last.clip == clip))
            return last;
    }
    // The new batch starts at the current end of the vertex list, so it must be created before its
    // vertices are appended.
    batchList.push_back({texture, clip, clipped, vertexList.size(), 0});
    return batchList.back();
}

void DrawList2D::AddQuad(const Rect& pixels, Color32 color, const Texture* texture, const Rect& uv) {
    const Vector2 corners[4] = {{pixels.xMin(), pixels.yMin()},
                                {pixels.xMin(), pixels.yMax()},
                                {pixels.xMax(), pixels.yMax()},
                                {pixels.xMax(), pixels.yMin()}};
    const Vector2 uvs[4] = {
        {uv.xMin(), uv.yMin()}, {uv.xMin(), uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.yMin()}};
    AddQuad(corners, uvs, color, texture);
}

void DrawList2D::AddQuad(const Vector2 corners[4], const Vector2 uvs[4], Color32 color,
                         const Texture* texture) {
    Batch& batch = BatchFor(texture);
    // Two triangles share the diagonal from corner 0 to corner 2.
    for (int index : {0, 1, 2, 0, 2, 3})
        vertexList.push_back({Vector3(corners[index]), uvs[index], color});
    batch.vertexCount += 6;
}

void DrawList2D::AddTriangle(const DynamicVertex& a, const DynamicVertex& b, const DynamicVertex& c,
                             const Texture* texture) {
    Batch& batch = BatchFor(texture);
    vertexList.insert(vertexList.end(), {a, b, c});
    batch.vertexCount += 3;
}

void DrawList2D::PushClip(const Rect& pixels) {
    Rect clip = pixels.Normalized();
    if (!clipStack.empty()) {
        const Rect& outer = clipStack.back();
        const float x0 = std::max(clip.xMin(), outer.xMin());
        const float y0 = std::max(clip.yMin(), outer.yMin());
        // Without overlap the width becomes zero, not negative: 150..200 inside 0..100 gives x0 =
        // 150 and x1 = 150.
        const float x1 = std::max(x0, std::min(clip.xMax(), outer.xMax()));
        const float y1 = std::max(y0, std::min(clip.yMax(), outer.yMax()));
        clip = Rect::MinMaxRect(x0, y0, x1, y1);
    }
    clipStack.push_back(clip);
}

void DrawList2D::PopClip() {
    if (!clipStack.empty()) clipStack.pop_back();
}

void DrawList2D::Clear() {
    vertexList.clear();
    batchList.clear();
    clipStack.clear();
}
