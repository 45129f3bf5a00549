/*
 * Collects one camera's draws and hands them to the backend in drawing order. Each Add call
 * appends a small Item plus its payload, in `meshes` or `ranges`, and Submit sorts only the items,
 * so payloads stay put and the stored indices remain right.
 */
#include "platform/render/RenderQueue.h"

#include <algorithm>

#include "platform/render/Mesh.h"
#include "platform/render/RenderBackend.h"

void RenderQueue::AddMesh(const Mesh& mesh, const Matrix4x4& model, const Material& material, float distance,
                          int sortingOrder) {
    AddMesh(mesh, SubMesh{0, mesh.triangles().size()}, model, material, distance, sortingOrder);
}

void RenderQueue::AddMesh(const Mesh& mesh, const SubMesh& part, const Matrix4x4& model,
                          const Material& material, float distance, int sortingOrder) {
    // `index` and `sequence` are taken before either push, so they name the slots about to be
    // filled.
    items.push_back({true, material.IsBlended(), sortingOrder, distance, meshes.size(), items.size()});
    // Mesh and material are kept by address and must live until Submit; the lights are copied, so
    // later changes to `lights` leave this draw alone.
    meshes.push_back({&mesh, model, &material, part.firstIndex, part.indexCount, lights});
}

DynamicVertex* RenderQueue::AddVertices(std::size_t count, const Material& material, Topology topology,
                                        float distance, int sortingOrder, float pointSize) {
    items.push_back({false, material.IsBlended(), sortingOrder, distance, ranges.size(), items.size()});
    // The start is kept as an offset because growing `vertices` may move it. After requests for 6
    // and 12 vertices, the second range has first 6 and count 12.
    ranges.push_back({vertices.size(), count, &material, topology, pointSize});
    vertices.resize(vertices.size() + count);
    return vertices.data() + (vertices.size() - count);
}

void RenderQueue::Submit(RenderBackend& backend) {
    // Opaque draws keep their queued order; blended ones go by sorting order, then farthest first. The
    // queue position breaks ties, so a plain sort (which needs no scratch memory) keeps it stable.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.blended != b.blended) return !a.blended;
        if (a.blended && a.order != b.order) return a.order < b.order;
        if (a.blended && a.distance != b.distance) return a.distance > b.distance;
        return a.sequence < b.sequence;
    });
    for (const Item& item : items) {
        if (item.isMesh) {
            backend.DrawMesh(meshes[item.index]);
            continue;
        }
        const VertexRange& range = ranges[item.index];
        VertexDraw draw;
        // Pointers are taken only now, when no more vertices are being added.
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
    lights.count = 0;
}
