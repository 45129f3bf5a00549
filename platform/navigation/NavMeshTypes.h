#pragma once
#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

class OffMeshLink;

/// What a shape of level geometry means to walkers: ground they may stand on, or solid they may not.
enum class NavMeshArea : unsigned char {
    /// Surfaces flat enough (under the slope limit) become walkable ground.
    Walkable = 0,
    /// Blocks walking: nothing on or under it within the agent height is walkable.
    NotWalkable = 1,
};

/// Whether a path reaches its target.
enum class NavMeshPathStatus {
    /// The path ends at the target.
    Complete,
    /// The target cannot be reached; the path ends at the nearest reachable point.
    Partial,
    /// There is no path (no mesh, or the ends are off it).
    Invalid,
};

/// How the navigation mesh is voxelised and which walkers it is made for.
struct NavMeshBuildSettings {
    /// Radius of the walkers; ground closer than this to a wall or edge is left out.
    float agentRadius = 0.5f;
    /// Height of the walkers; ground under a lower ceiling is left out.
    float agentHeight = 2.0f;
    /// Highest step a walker climbs.
    float agentClimb = 0.4f;
    /// Steepest walkable slope, in degrees.
    float agentSlope = 45.0f;
    /// Horizontal voxel size (metres); a third of the radius keeps doorways accurate.
    float cellSize = 1.0f / 6.0f;
    /// Vertical voxel size (metres); agents stand within half of it of the real surface.
    float cellHeight = 0.05f;
    /// Width of one mesh tile, in voxels.
    int tileSize = 64;
    /// Islands of walkable ground smaller than this (square metres) are dropped.
    float minRegionArea = 2.0f;
    /// How far an authored link end may lie from the mesh and still connect to it (metres).
    float linkSnapRadius = 1.0f;
    /// Half-size of the box in which destinations, warps and new agents look for the nearest mesh point.
    Vector3 sampleExtents{2.0f, 2.0f, 2.0f};
};

/// Triangles in an object's own space, shared by every object that uses them.
struct NavMeshTriangles {
    /// The corners.
    std::vector<Vector3> vertices;
    /// Three corner indices per triangle, wound clockwise seen from the side a walker stands on.
    std::vector<int> indices;
};

/// One shape of level geometry in world space, as the mesh builder takes it.
struct NavMeshBuildSource {
    /// World-space corners.
    std::vector<Vector3> vertices;
    /// Three indices per triangle, wound clockwise seen from the side a walker stands on.
    std::vector<int> indices;
    /// Ground or obstacle.
    NavMeshArea area = NavMeshArea::Walkable;

    /// A box in world space: its centre, full size and rotation.
    static NavMeshBuildSource Box(const Vector3& center, const Vector3& size,
                                  const Quaternion& rotation = Quaternion::identity,
                                  NavMeshArea area = NavMeshArea::Walkable);
    /// A box from its eight world corners (index bit 0: +x, bit 1: +y, bit 2: +z of the local box); the
    /// faces are wound to face outwards whatever the transform did to the box.
    static NavMeshBuildSource BoxFromCorners(const Vector3 (&corners)[8], NavMeshArea area);
};

/// A jump, vault or drop between two points that the mesh itself does not connect.
struct NavMeshBuildLink {
    /// Where walkers enter the link.
    Vector3 start;
    /// Where they leave it.
    Vector3 end;
    /// Whether walkers may also take it from end to start.
    bool bidirectional = true;
};

/// The nearest mesh point to a query.
struct NavMeshHit {
    /// The point on the mesh (infinite when there is none).
    Vector3 position = Vector3::positiveInfinity;
    /// Its distance from the query point (infinite when there is none).
    float distance = Mathf::Infinity;
    /// Whether a point was found.
    bool hit = false;
};

/// The mesh as triangles: for drawing and for game code that picks points on it.
struct NavMeshTriangulation {
    /// Corners, each shared by the triangles that meet there.
    std::vector<Vector3> vertices;
    /// Three vertex indices per triangle.
    std::vector<int> indices;
    /// The area of each triangle.
    std::vector<NavMeshArea> areas;
};

/// An off-mesh link an agent stands at or will reach.
struct OffMeshLinkData {
    /// False when there is no such link.
    bool valid = false;
    /// Where the agent enters it.
    Vector3 startPos;
    /// Where it comes out.
    Vector3 endPos;
    /// The authored link component, when the link came from one.
    Ref<OffMeshLink> offMeshLink;
};
