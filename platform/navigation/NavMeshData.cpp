/*
 * Wraps a finished Detour mesh and reads counts and a triangle view out of it. Each pass walks the
 * tile slots up to getMaxTiles(), where a slot without a header is unused and must be skipped
 * before its polygons are read. Counts are recomputed per call, while the triangle view is built
 * once and then shared.
 */
#include "platform/navigation/NavMeshData.h"

#include <DetourNavMesh.h>

#include <cstring>
#include <unordered_map>

namespace {
// Vertices are welded by their exact bits: tiles share border vertices exactly.
struct VertexKey {
    // Comparing bits rather than values means 0.0 and -0.0 make different keys.
    std::uint32_t x, y, z;
    bool operator==(const VertexKey&) const = default;
};
struct VertexKeyHash {
    std::size_t operator()(const VertexKey& k) const {
        // Collisions only cost time, as operator== settles equality.
        return (std::size_t(k.x) * 73856093u) ^ (std::size_t(k.y) * 19349663u) ^
               (std::size_t(k.z) * 83492791u);
    }
};

VertexKey KeyOf(const float* v) {
    VertexKey key{};
    // memcpy reads a float's bits without breaking the aliasing rules.
    std::memcpy(&key.x, &v[0], 4);
    std::memcpy(&key.y, &v[1], 4);
    std::memcpy(&key.z, &v[2], 4);
    return key;
}

NavMeshTriangulation Triangulate(const dtNavMesh& nav) {
    NavMeshTriangulation result;
    std::unordered_map<VertexKey, int, VertexKeyHash> welded;
    for (int i = 0; i < nav.getMaxTiles(); ++i) {
        const dtMeshTile* tile = nav.getTile(i);
        if (!tile || !tile->header) continue;
        // Offers the next free index; try_emplace keeps it only for a new key. With 5 vertices
        // stored, a new corner gets 5 and a repeated one gets its earlier index.
        auto indexOf = [&](unsigned short vertex) {
            const float* v = &tile->verts[vertex * 3];
            auto [it, added] = welded.try_emplace(KeyOf(v), static_cast<int>(result.vertices.size()));
            if (added) result.vertices.emplace_back(v[0], v[1], v[2]);
            return it->second;
        };
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            if (poly.getType() != DT_POLYTYPE_GROUND) continue;
            // Polygons are convex, so a fan from the first corner covers them.
            for (int k = 2; k < poly.vertCount; ++k) {
                // Five corners give (0,1,2), (0,2,3), (0,3,4). Each triangle adds three indices
                // and one area, so areas[i] belongs to the indices from 3 * i.
                result.indices.insert(
                    result.indices.end(),
                    {indexOf(poly.verts[0]), indexOf(poly.verts[k - 1]), indexOf(poly.verts[k])});
                result.areas.push_back(static_cast<NavMeshArea>(poly.getArea()));
            }
        }
    }
    return result;
}
}  // namespace

NavMeshData::NavMeshData(DetourMeshPtr detourMesh, const NavMeshBuildSettings& settings, const Bounds& bounds,
                         int linkCount)
    : mesh(std::move(detourMesh)), buildSettings(settings), sourceBounds(bounds), links(linkCount) {}

NavMeshData::~NavMeshData() = default;

int NavMeshData::TileCount() const {
    int count = 0;
    const dtNavMesh& nav = *mesh;
    for (int i = 0; i < nav.getMaxTiles(); ++i) {
        const dtMeshTile* tile = nav.getTile(i);
        if (tile && tile->header) ++count;
    }
    return count;
}

int NavMeshData::PolygonCount() const {
    int count = 0;
    const dtNavMesh& nav = *mesh;
    for (int i = 0; i < nav.getMaxTiles(); ++i) {
        const dtMeshTile* tile = nav.getTile(i);
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p)
            if (tile->polys[p].getType() == DT_POLYTYPE_GROUND) ++count;
    }
    return count;
}

const NavMeshTriangulation& NavMeshData::Triangulation() const {
    // Simultaneous first callers wait for one build. The returned reference lasts as long as this
    // object.
    std::call_once(triangulated, [this] { triangles = Triangulate(*mesh); });
    return triangles;
}
