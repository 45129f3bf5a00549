#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/navigation/NavMeshTypes.h"

class dtNavMesh;

/// Polygon flags of the built mesh: ground polygons and authored links.
namespace NavMeshFlags {
/// Ground polygons, which the crowd walks.
inline constexpr unsigned short kGround = 1;
/// Off-mesh links, which only routes use.
inline constexpr unsigned short kLink = 2;
}  // namespace NavMeshFlags

/// A Detour mesh with its own deleter.
using DetourMeshPtr = std::unique_ptr<dtNavMesh, void (*)(dtNavMesh*)>;

/// A built navigation mesh: Detour tiles and the settings they were made with. Never changed after the
/// build, so one mesh can be shared by every load of its level.
class NavMeshData {
public:
    /// Wraps a Detour mesh built with `settings` from geometry within `bounds`.
    NavMeshData(DetourMeshPtr mesh, const NavMeshBuildSettings& settings, const Bounds& bounds,
                int linkCount);
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    /// The Detour mesh the queries and the crowd run on.
    const dtNavMesh& Detour() const { return *mesh; }
    /// The settings it was built with.
    const NavMeshBuildSettings& settings() const { return buildSettings; }
    /// World box of the geometry it was built from.
    const Bounds& bounds() const { return sourceBounds; }
    /// Number of tiles that hold polygons.
    int TileCount() const;
    /// Number of ground polygons (links not counted).
    int PolygonCount() const;
    /// Number of authored links given to the build.
    int linkCount() const { return links; }
    /// The ground polygons as triangles, vertices welded across tiles; made on first use and kept, since
    /// the mesh never changes.
    const NavMeshTriangulation& Triangulation() const;

private:
    DetourMeshPtr mesh;
    NavMeshBuildSettings buildSettings;
    Bounds sourceBounds;
    int links;
    mutable std::once_flag triangulated;
    mutable NavMeshTriangulation triangles;
};

/// Builds a mesh from world geometry and links with Recast, tile by tile. An empty mesh (no tiles)
/// when nothing is walkable.
std::shared_ptr<const NavMeshData> BuildNavMeshData(const std::vector<NavMeshBuildSource>& sources,
                                                    const std::vector<NavMeshBuildLink>& links,
                                                    const NavMeshBuildSettings& settings);
