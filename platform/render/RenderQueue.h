#pragma once
#include <cstddef>
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/render/RenderTypes.h"

class Mesh;
class RenderBackend;
struct SubMesh;

/// What a renderer needs to know about the camera it is drawn for (billboards face it).
struct ViewInfo {
    Vector3 position;
    Vector3 forward;
    Vector3 right;
    Vector3 up;
    /// Height of the view in world units one unit in front of the camera (2 tan(fov / 2), or the
    /// orthographic height), to turn pixel sizes into world sizes.
    float unitHeight = 1.0f;
    /// Pixels of the camera's area, top to bottom.
    float pixelHeight = 720.0f;
};

/// One camera's draws for one frame: opaque things first, then blended ones back to front. Its arrays
/// keep their memory between frames.
class RenderQueue {
public:
    /// Queues a whole mesh; `distance` orders blended draws (farther first).
    void AddMesh(const Mesh& mesh, const Matrix4x4& model, const Material& material, float distance,
                 int sortingOrder);
    /// Queues one sub-mesh of a mesh.
    void AddMesh(const Mesh& mesh, const SubMesh& part, const Matrix4x4& model, const Material& material,
                 float distance, int sortingOrder);
    /// The point and spot lights given to the meshes queued next (the drawing system sets them for each
    /// renderer before it collects its draws).
    LocalLightSet& currentLights() { return lights; }
    /// Reserves `count` vertices drawn with the material's texture, tint and blending, and returns them to
    /// be filled (valid until the next Add).
    DynamicVertex* AddVertices(std::size_t count, const Material& material, Topology topology, float distance,
                               int sortingOrder, float pointSize = 4.0f);
    /// Sends everything to the backend, in drawing order.
    void Submit(RenderBackend& backend);
    void Clear();
    /// Queued mesh and vertex draws (tests).
    std::size_t size() const { return items.size(); }

private:
    struct Item {
        bool isMesh;
        bool blended;
        int order;
        float distance;
        std::size_t index;
        /// Position in the queue, which keeps equal draws in the order queued.
        std::size_t sequence;
    };
    struct VertexRange {
        std::size_t first;
        std::size_t count;
        const Material* material;
        Topology topology;
        float pointSize;
    };
    std::vector<MeshDraw> meshes;
    std::vector<VertexRange> ranges;
    std::vector<DynamicVertex> vertices;
    std::vector<Item> items;
    LocalLightSet lights;
};
