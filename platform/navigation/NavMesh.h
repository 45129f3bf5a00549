#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/navigation/NavMeshData.h"
#include "platform/navigation/NavMeshPath.h"
#include "platform/navigation/NavMeshTypes.h"

class OffMeshLink;

/// The navigation mesh of the loaded level, and building meshes.
///
/// At each scene load the scene's NavMeshLevel (if any) names the level file and settings; the mesh
/// is built from every active NavMeshGeometry, every registered source collector (the static physics
/// colliders' one, "static colliders", is always registered) and every OffMeshLink, or taken from the cache
/// when that level file was built before from the same geometry. A level that changes its geometry after
/// load (a campaign level keeps one of its layouts) calls Rebuild. The queries below run on that mesh;
/// without one they find nothing.
class NavMesh {
public:
    /// Adds world geometry for the level mesh to `out` (other subsystems, such as static colliders).
    using SourceCollector = std::function<void(std::vector<NavMeshBuildSource>& out)>;

    /// Builds a mesh now (null only when Detour cannot allocate one).
    static std::shared_ptr<const NavMeshData> Build(const std::vector<NavMeshBuildSource>& sources,
                                                    const std::vector<NavMeshBuildLink>& links,
                                                    const NavMeshBuildSettings& settings);
    /// The mesh built before for `levelFile` from the same sources, links and settings, or a new
    /// build kept under that name (a level whose geometry changed is built again). Each level file keeps
    /// its last kCachedPerLevel meshes, so the mesh at load and the one of each layout are built once.
    static std::shared_ptr<const NavMeshData> BuildCached(const std::string& levelFile,
                                                          const std::vector<NavMeshBuildSource>& sources,
                                                          const std::vector<NavMeshBuildLink>& links,
                                                          const NavMeshBuildSettings& settings);
    /// Meshes kept per level file.
    static constexpr int kCachedPerLevel = 8;
    /// Empties the cache (tests reset it between runs).
    static void ClearCache();

    /// The mesh agents walk on now (null when the level has none).
    static std::shared_ptr<const NavMeshData> ActiveMesh();
    /// Builds the level's mesh again (through the cache) from the active geometry and links of the
    /// loaded scenes, as at load, and makes it the active one; enabled agents are placed afresh and walk
    /// on to their destinations. Objects asked to be destroyed this frame still count: deactivate them
    /// first. False (mesh unchanged) when no NavMeshLevel is loaded or the build fails.
    static bool Rebuild();
    /// Makes a mesh the active one until the next scene load (links without components).
    static void SetActiveMesh(std::shared_ptr<const NavMeshData> mesh);

    /// The nearest mesh point within `maxDistance` of `source`; false (hit.hit false) when none.
    static bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance);
    /// The path between the mesh points nearest both ends, links included; true for complete and
    /// partial paths, false (status invalid, no corners) when an end is off the mesh.
    static bool CalculatePath(const Vector3& source, const Vector3& target, NavMeshPath& path);
    /// The active mesh as triangles (empty without one); valid until the active mesh changes.
    static const NavMeshTriangulation& CalculateTriangulation();

    /// Registers (or replaces, by name) a collector of level geometry.
    static void RegisterSourceCollector(const std::string& name, SourceCollector collector);
    /// Geometry of the loaded scenes: active NavMeshGeometry components, then every collector.
    static void CollectSources(std::vector<NavMeshBuildSource>& out);
    /// The active OffMeshLink components with both ends set, as links and as components (same order).
    static void CollectLinks(std::vector<NavMeshBuildLink>& out, std::vector<Ref<OffMeshLink>>& components);
};
