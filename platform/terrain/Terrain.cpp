/*
 * Maps world points to cells of the painted data and draws that data as a flat coloured mesh.
 * Point queries go through CellAt first and then read weights from the data, so they work without
 * a mesh. Drawing is driven by LateUpdate, which compares the data object and its version with
 * those of the last build. Enabled terrains share one list, whose front is the active one.
 */
#include "platform/terrain/Terrain.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace {

// A local static is created on first use, so the list is ready whenever the first terrain is
// enabled.
std::vector<Terrain*>& Enabled() {
    static std::vector<Terrain*> list;
    return list;
}

// Red at weight 0.25 and blue at 0.75 mix to (0.25, 0, 0.75). Alpha stays 1 whatever the weights
// are.
Color CellColor(const TerrainData& data, int x, int y) {
    Color mixed(0.0f, 0.0f, 0.0f, 1.0f);
    for (int layer = 0; layer < data.alphamapLayers(); ++layer) {
        const float w = data.GetWeight(x, y, layer);
        const Color& c = data.terrainLayers()[static_cast<std::size_t>(layer)].color;
        mixed.r += c.r * w;
        mixed.g += c.g * w;
        mixed.b += c.b * w;
    }
    return mixed;
}

}  // namespace

Terrain* Terrain::activeTerrain() {
    const auto& list = Enabled();
    return list.empty() ? nullptr : list.front();
}

Vector3 Terrain::GetPosition() const {
    return transform().position();
}

// Only the object's position is subtracted, and the height of the point is ignored. `x` and `y`
// are left untouched when the result is false.
bool Terrain::CellAt(const Vector3& worldPoint, int& x, int& y) const {
    if (!terrainData) return false;
    const TerrainData& data = *terrainData;
    const Vector3 local = worldPoint - GetPosition();
    if (data.size.x <= 0.0f || data.size.z <= 0.0f) return false;
    const float u = local.x / data.size.x;
    const float v = local.z / data.size.z;
    // Written as a negated range test so that NaN coordinates fail it too.
    if (!(u >= 0.0f && u <= 1.0f && v >= 0.0f && v <= 1.0f)) return false;
    // The far edges belong to the last cells.
    x = std::min(static_cast<int>(u * static_cast<float>(data.alphamapWidth())), data.alphamapWidth() - 1);
    // With 4 rows, v = 0.5 gives row 2, while v = 1 gives 4 and is capped to 3.
    y = std::min(static_cast<int>(v * static_cast<float>(data.alphamapHeight())), data.alphamapHeight() - 1);
    return true;
}

bool Terrain::WeightsAt(const Vector3& worldPoint, std::span<float> out) const {
    int x = 0, y = 0;
    return CellAt(worldPoint, x, y) && terrainData->GetAlphamaps(x, y, 1, 1, out);
}

int Terrain::DominantLayerAt(const Vector3& worldPoint) const {
    int x = 0, y = 0;
    if (!CellAt(worldPoint, x, y)) return -1;
    int best = 0;
    // The strict comparison keeps the earlier layer on a tie: weights 0.4, 0.4, 0.2 give layer 0.
    for (int layer = 1; layer < terrainData->alphamapLayers(); ++layer)
        if (terrainData->GetWeight(x, y, layer) > terrainData->GetWeight(x, y, best)) best = layer;
    return best;
}

void Terrain::RebuildMesh() {
    if (!terrainData) return;
    const TerrainData& data = *terrainData;
    const int columns = data.alphamapWidth();
    const int rows = data.alphamapHeight();
    const float cellX = data.size.x / static_cast<float>(columns);
    const float cellZ = data.size.z / static_cast<float>(rows);
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Color> colors;
    std::vector<std::uint32_t> triangles;
    const auto cells = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
    positions.reserve(cells * 4);
    colors.reserve(cells * 4);
    triangles.reserve(cells * 6);
    // Four corners per cell, so each cell shows its own flat colour.
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            const float x0 = cellX * static_cast<float>(x), x1 = x0 + cellX;
            const float z0 = cellZ * static_cast<float>(y), z1 = z0 + cellZ;
            // Index of this cell's first corner. The second cell has a = 4, so its triangles are
            // 4, 5, 6 and 4, 6, 7, both wound the same way.
            const auto a = static_cast<std::uint32_t>(positions.size());
            positions.insert(positions.end(), {{x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}});
            colors.insert(colors.end(), 4, CellColor(data, x, y));
            triangles.insert(triangles.end(), {a, a + 1, a + 2, a, a + 2, a + 3});
        }
    }
    normals.assign(positions.size(), Vector3::up);
    if (!groundMesh) {
        groundMesh = std::make_shared<Mesh>();
        groundMesh->name = "Terrain";
    }
    // The same Mesh object is refilled on each rebuild, so whoever holds it from mesh() sees the
    // new ground.
    groundMesh->Clear();
    groundMesh->SetVertices(std::move(positions));
    groundMesh->SetNormals(std::move(normals));
    groundMesh->SetColors(std::move(colors));
    groundMesh->SetTriangles(std::move(triangles));
    if (auto* filter = GetComponent<MeshFilter>()) filter->mesh = groundMesh;
    // Remembering the data object as well as its version catches a swap to other data that happens
    // to have the same version number.
    builtFrom = terrainData.get();
    builtVersion = data.version();
}

void Terrain::OnEnable() {
    Enabled().push_back(this);
    // Builds at once if the mesh is missing or stale, instead of waiting for the next frame's
    // update.
    LateUpdate();
}

void Terrain::OnDisable() {
    // The others keep their order, so when the front terrain leaves, the one enabled next after it
    // becomes active.
    std::erase(Enabled(), this);
}

void Terrain::LateUpdate() {
    if (terrainData &&
        (builtFrom != terrainData.get() || builtVersion != terrainData->version() || !groundMesh))
        RebuildMesh();
}

GameObject& CreateTerrainObject(std::shared_ptr<TerrainData> data, std::string name) {
    GameObject& object = GameObject::Create(std::move(name));
    object.AddComponent<MeshFilter>();
    object.AddComponent<MeshRenderer>(std::make_shared<Material>(Color::white, ShadingMode::Unlit));
    object.AddComponent<Terrain>().terrainData = std::move(data);
    // The data is assigned only after the component was added, so the mesh is built explicitly
    // here. The mesh filter must already be on the object to receive it.
    object.GetComponent<Terrain>()->RebuildMesh();
    return object;
}
