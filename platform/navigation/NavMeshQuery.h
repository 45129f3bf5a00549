#pragma once
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <vector>

#include "platform/navigation/NavMeshData.h"
#include "platform/navigation/NavMeshPath.h"

/// A point on the mesh: its polygon (0 when there is none) and position.
struct NavPoint {
    /// The polygon under the point; 0 for no point.
    dtPolyRef ref = 0;
    /// The point itself.
    Vector3 position;
    /// Whether the point lies on the mesh.
    bool valid() const { return ref != 0; }
};

/// How an agent gets to its destination: the stretch it walks now, which ends at the start of the
/// first link on the way (or at the destination), and the distance after that stretch.
struct NavRoute {
    /// Complete, partial (the destination is unreachable) or invalid.
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;
    /// Where the stretch walked now ends.
    NavPoint legEnd;
    /// Whether the stretch ends at a link.
    bool viaLink = false;
    /// Where that link is entered.
    NavPoint linkStart;
    /// Where it comes out.
    NavPoint linkEnd;
    /// Its index among the authored links of the build.
    unsigned int linkIndex = 0;
    /// Path length from the end of the stretch to the destination (the link included).
    float restLength = 0.0f;
};

/// Queries on one built mesh: nearest points, paths, routes and line of sight. Holds its own search
/// memory and scratch buffers, so queries allocate nothing (a path only grows its own storage).
class NavMeshQuery {
public:
    /// Queries `mesh`, keeping it alive while the query lives.
    explicit NavMeshQuery(std::shared_ptr<const NavMeshData> mesh);
    ~NavMeshQuery();
    NavMeshQuery(const NavMeshQuery&) = delete;
    NavMeshQuery& operator=(const NavMeshQuery&) = delete;

    /// The mesh queried.
    const NavMeshData& mesh() const { return *data; }
    /// The nearest mesh point within `maxDistance` of `source`.
    bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance);
    /// A path between the mesh points nearest to both ends (within the mesh's sample extents), links
    /// included. True for complete and partial paths.
    bool CalculatePath(const Vector3& source, const Vector3& target, NavMeshPath& path);
    /// The nearest ground point within a box of the given half-size.
    NavPoint Nearest(const Vector3& point, const Vector3& halfExtents);
    /// The nearest ground point within the mesh's sample extents.
    NavPoint Nearest(const Vector3& point) { return Nearest(point, data->settings().sampleExtents); }
    /// The route from one mesh point to another; false (status invalid) when there is none.
    bool PlanRoute(const NavPoint& from, const NavPoint& to, NavRoute& route);
    /// Length of the corner path through `polys` from `from` to `to`; `direct` when it is one segment.
    float CorridorLength(const Vector3& from, const Vector3& to, const dtPolyRef* polys, int count,
                         bool& direct);
    /// Whether the straight walk from a mesh point to `to` stays on the mesh.
    bool InLineOfSight(const NavPoint& from, const Vector3& to);
    /// Ground only: what crowd agents walk on.
    const dtQueryFilter& GroundFilter() const { return groundFilter; }
    /// Ground and links: what routes use.
    const dtQueryFilter& RouteFilter() const { return routeFilter; }

private:
    int FindPolys(const NavPoint& from, const NavPoint& to, bool& partial, float* goal);
    int StraightPath(const float* from, const float* to, const dtPolyRef* polys, int count);
    float StraightLength(int first, int count) const;

    std::shared_ptr<const NavMeshData> data;
    std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query;
    dtQueryFilter groundFilter;
    dtQueryFilter routeFilter;
    std::vector<dtPolyRef> polys;
    std::vector<float> straight;
    std::vector<unsigned char> straightFlags;
    std::vector<dtPolyRef> straightRefs;
};
