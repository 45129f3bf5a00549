#include "platform/render/RenderQueue.h"

#include <algorithm>

#include "platform/render/RenderBackend.h"

void RenderQueue::AddMesh(const Mesh& mesh, const Matrix4x4& model, const Material& material, float distance,
                          int sortingOrder) {
    items.push_back({true, material.IsBlended(), sortingOrder, distance, meshes.size()});
    meshes.push_back({&mesh, model, &material});
}

DynamicVertex* RenderQueue::AddVertices(std::size_t count, const Material& material, Topology topology,
                                        float distance, int sortingOrder, float pointSize) {
    items.push_back({false, material.IsBlended(), sortingOrder, distance, ranges.size()});
    ranges.push_back({vertices.size(), count, &material, topology, pointSize});
    vertices.resize(vertices.size() + count);
    return vertices.data() + (vertices.size() - count);
}

void RenderQueue::Submit(RenderBackend& backend) {
    // Opaque draws keep their queued order; blended ones go by sorting order, then farthest first.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.blended != b.blended) return !a.blended;
        if (!a.blended) return false;
        if (a.order != b.order) return a.order < b.order;
        return a.distance > b.distance;
    });
    for (const Item& item : items) {
        if (item.isMesh) {
            backend.DrawMesh(meshes[item.index]);
            continue;
        }
        const VertexRange& range = ranges[item.index];
        VertexDraw draw;
        draw.vertices = vertices.data() + range.first;
        draw.count = range.count;
        draw.texture = range.material->mainTexture.get();
        draw.blend = range.material->blend;
        draw.topology = range.topology;
        draw.pointSize = range.pointSize;
        draw.fog = range.material->fog;
        backend.DrawVertices(draw);
    }
}

void RenderQueue::Clear() {
    meshes.clear();
    ranges.clear();
    vertices.clear();
    items.clear();
}
