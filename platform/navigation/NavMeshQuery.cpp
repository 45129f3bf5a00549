/*
 * Runs Detour searches in two stages: a search for the polygons leading to the target, then a
 * straightening pass that turns them into corners. Points are first snapped to ground polygons,
 * while the path search may also cross links. The stages hand results on through the member
 * buffers, so each result must be used before the next search overwrites it, and calls on one
 * object must not overlap.
 */
#include "platform/navigation/NavMeshQuery.h"

#include <cfloat>

#include "platform/navigation/DetourVector.h"

namespace {
constexpr int kSearchNodes = 4096;
constexpr int kMaxPolys = 1024;
constexpr int kMaxCorners = 256;
}  // namespace

NavMeshQuery::NavMeshQuery(std::shared_ptr<const NavMeshData> mesh)
    : data(std::move(mesh)),
      query(dtAllocNavMeshQuery(), dtFreeNavMeshQuery),
      polys(kMaxPolys),
      straight(kMaxCorners * 3),
      straightFlags(kMaxCorners),
      straightRefs(kMaxCorners) {
    // The Detour query keeps a plain pointer to the mesh. `data` is declared before `query`, so it
    // is destroyed after it and the pointer stays valid.
    query->init(&data->Detour(), kSearchNodes);
    groundFilter.setIncludeFlags(NavMeshFlags::kGround);
    // An excluded flag outweighs an included one, so a polygon carrying both is refused here.
    groundFilter.setExcludeFlags(NavMeshFlags::kLink);
    routeFilter.setIncludeFlags(NavMeshFlags::kGround | NavMeshFlags::kLink);
}

NavMeshQuery::~NavMeshQuery() = default;

NavPoint NavMeshQuery::Nearest(const Vector3& point, const Vector3& halfExtents) {
    NavPoint result;
    float nearest[3];
    const DtVec extents(halfExtents);
    if (dtStatusFailed(
            query->findNearestPoly(DtVec(point).get(), extents.get(), &groundFilter, &result.ref, nearest)))
        return {};
    // The search can succeed with no polygon in the box; ref is then 0 and `nearest` holds nothing
    // to read.
    if (result.ref) result.position = FromDt(nearest);
    return result;
}

bool NavMeshQuery::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance) {
    hit = NavMeshHit{};
    // Written as a negation so that NaN is refused too.
    if (!(maxDistance > 0.0f)) return false;
    NavPoint nearest = Nearest(source, Vector3(maxDistance, maxDistance, maxDistance));
    if (!nearest.valid()) return false;
    const float distance = Vector3::Distance(source, nearest.position);
    // The search box reaches further than the radius at its corners: with maxDistance 1, a point
    // offset by (0.9, 0.9, 0) is found but lies about 1.27 away.
    if (distance > maxDistance) return false;
    hit.position = nearest.position;
    hit.distance = distance;
    hit.hit = true;
    return true;
}

// Leaves the polygons in `polys` and returns their count. `partial` and `goal` may be used only
// when the count is not 0.
int NavMeshQuery::FindPolys(const NavPoint& from, const NavPoint& to, bool& partial, float* goal) {
    int count = 0;
    const DtVec start(from.position), end(to.position);
    const dtStatus status = query->findPath(from.ref, to.ref, start.get(), end.get(), &routeFilter,
                                            polys.data(), &count, kMaxPolys);
    if (dtStatusFailed(status) || count == 0) return 0;
    // When the target can't be reached, the search ends at another polygon, so the last entry
    // differs from the target's.
    partial = polys[count - 1] != to.ref;
    ToDt(to.position, goal);
    // A partial path ends at the reachable point nearest to the target.
    if (partial && dtStatusFailed(query->closestPointOnPoly(polys[count - 1], end.get(), goal, nullptr)))
        return 0;
    return count;
}

int NavMeshQuery::StraightPath(const float* from, const float* to, const dtPolyRef* path, int count) {
    int corners = 0;
    if (dtStatusFailed(query->findStraightPath(from, to, path, count, straight.data(), straightFlags.data(),
                                               straightRefs.data(), &corners, kMaxCorners, 0)))
        return 0;
    return corners;
}

// `count` is the end of the corner range, not a number of segments: (2, 5) adds the segments 2-3
// and 3-4.
float NavMeshQuery::StraightLength(int first, int count) const {
    float length = 0.0f;
    for (int i = first + 1; i < count; ++i)
        length += Vector3::Distance(FromDt(&straight[(i - 1) * 3]), FromDt(&straight[i * 3]));
    return length;
}

bool NavMeshQuery::CalculatePath(const Vector3& source, const Vector3& target, NavMeshPath& path) {
    path.ClearCorners();
    const NavPoint from = Nearest(source), to = Nearest(target);
    if (!from.valid() || !to.valid()) return false;
    bool partial = false;
    float goal[3];
    const int count = FindPolys(from, to, partial, goal);
    // Straightening reads `polys` as FindPolys left it, so no other search may come between them.
    const int corners = count ? StraightPath(DtVec(from.position).get(), goal, polys.data(), count) : 0;
    if (corners == 0) return false;
    for (int i = 0; i < corners; ++i)
        path.points.push_back(FromDt(&straight[i * 3]));
    path.pathStatus = partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
    return true;
}

bool NavMeshQuery::PlanRoute(const NavPoint& from, const NavPoint& to, NavRoute& route) {
    route = NavRoute{};
    bool partial = false;
    float goal[3];
    const int count = FindPolys(from, to, partial, goal);
    const int corners = count ? StraightPath(DtVec(from.position).get(), goal, polys.data(), count) : 0;
    if (corners == 0) return false;
    route.status = partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
    // Default for a route without links: the stretch runs to the goal. A link found below replaces
    // it.
    route.legEnd = {polys[count - 1], FromDt(goal)};
    for (int i = 0; i < corners; ++i) {
        if (!(straightFlags[i] & DT_STRAIGHTPATH_OFFMESH_CONNECTION)) continue;
        // The corner opening a link carries the link's polygon; the ground polygons either side of it in
        // the path are where the agent gets on and off.
        const dtPolyRef connection = straightRefs[i];
        // Starting at 1 and stopping before the last entry keeps both neighbours in range. For {A,
        // link, B}, at is 1, so the agent gets on at A and off at B.
        int at = 1;
        while (at < count - 1 && polys[at] != connection)
            ++at;
        float start[3], end[3];
        const dtNavMesh& nav = data->Detour();
        const dtOffMeshConnection* link = nav.getOffMeshConnectionByRef(connection);
        // Passing the polygon before the link orders the end points by direction of travel. If any
        // check fails, the route keeps its goal as the end and reports no link.
        if (at >= count - 1 || !link ||
            dtStatusFailed(nav.getOffMeshConnectionPolyEndPoints(polys[at - 1], connection, start, end)))
            break;
        route.viaLink = true;
        route.linkStart = {polys[at - 1], FromDt(start)};
        route.linkEnd = {polys[at + 1], FromDt(end)};
        route.linkIndex = link->userId;
        route.legEnd = route.linkStart;
        // Corner i is the link's entry, so the sum includes crossing the link but not the walk up
        // to it.
        route.restLength = StraightLength(i, corners);
        break;
    }
    return true;
}

float NavMeshQuery::CorridorLength(const Vector3& from, const Vector3& to, const dtPolyRef* path, int count,
                                   bool& direct) {
    const int corners = StraightPath(DtVec(from).get(), DtVec(to).get(), path, count);
    // Zero corners also count as direct, matching the straight distance returned then.
    direct = corners <= 2;
    return corners ? StraightLength(0, corners) : Vector3::Distance(from, to);
}

bool NavMeshQuery::InLineOfSight(const NavPoint& from, const Vector3& to) {
    float t = 0.0f;
    float normal[3];
    int visited = 0;
    const dtStatus status = query->raycast(from.ref, DtVec(from.position).get(), DtVec(to).get(),
                                           &groundFilter, &t, normal, polys.data(), &visited, kMaxPolys);
    // Detour sets t to FLT_MAX when the ray meets no wall; otherwise t is the fraction of the way
    // to the hit. The ray overwrites `polys` with the polygons it crossed.
    return dtStatusSucceed(status) && t == FLT_MAX;
}
