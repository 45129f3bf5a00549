/*
 * Turns triangles and authored links into a tiled Detour mesh. BuildNavMeshData cleans up the
 * settings, Gather merges the sources into one soup with its bounds, BucketByTile hands triangles
 * to tiles, and a TileBuilder takes each tile that has triangles through the Recast stages and
 * packs the result. A tile that fails or has no ground is left out, and the others are still
 * added. Bucketing and building both derive their config from the same settings through
 * MakeConfig, which keeps tile edges and borders in step.
 */
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/navigation/NavMeshData.h"

// Builds the level's navigation mesh with Recast: the geometry is voxelised tile by tile, the walkable
// voxels become regions, contours and convex polygons, and Detour links the tiles and the authored links.

namespace {
const Logger& NavLog() {
    static const Logger logger("Navigation", "32");
    return logger;
}

class BuildContext : public rcContext {
public:
    // The base constructor switches on both logging and timers; only logging is wanted.
    BuildContext() : rcContext(true) { enableTimer(false); }

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        // Progress and warning messages are dropped. Errors are logged as warnings, because a
        // failed stage costs one tile and not the whole mesh.
        if (category == RC_LOG_ERROR) NavLog().Warning("mesh build: " + std::string(msg, len));
    }
};

// Makes a Recast free function part of the pointer's type, so the unique_ptr stores no deleter and
// every early return frees the stage's data.
template <class T, void (*Free)(T*)>
struct Freer {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield =
    std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, Freer<rcPolyMeshDetail, rcFreePolyMeshDetail>>;
// Tile data from Detour, until the mesh takes it over.
using TileData = std::unique_ptr<unsigned char, void (*)(void*)>;
// A unique_ptr with a function pointer as deleter cannot be default-constructed, so even an empty
// one has to name dtFree.
TileData NoTile() {
    return TileData(nullptr, dtFree);
}

// All sources as one triangle soup with a Recast area per triangle.
struct Soup {
    // Three floats per vertex. Entries in tris count vertices, not floats, hence the * 3 at each
    // lookup.
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    float bmin[3] = {0, 0, 0};
    float bmax[3] = {0, 0, 0};
    int VertexCount() const { return static_cast<int>(verts.size() / 3); }
    // Each kept triangle adds exactly one area, so this also holds after bad triangles were
    // skipped.
    int TriangleCount() const { return static_cast<int>(areas.size()); }
};

// Ground counts as walkable only where it is flat enough; obstacles are solid but never walkable.
unsigned char AreaOf(const float* a, const float* b, const float* c, NavMeshArea area, float cosSlope) {
    if (area != NavMeshArea::Walkable) return RC_NULL_AREA;
    Vector3 e0{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    Vector3 e1{c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    // Winding matters: the normal must point up. At a 45 degree limit cosSlope is about 0.707, so
    // a 30 degree slope (normal.y 0.866) is walkable and a 60 degree one (0.5) is not. The limit
    // stays below 90 degrees, so the cosine is positive and faces that point down never pass.
    Vector3 normal = Vector3::Cross(e0, e1).normalized();
    return normal.y > cosSlope ? RC_WALKABLE_AREA : RC_NULL_AREA;
}

Soup Gather(const std::vector<NavMeshBuildSource>& sources, float slopeDegrees) {
    Soup soup;
    const float cosSlope = std::cos(slopeDegrees * Mathf::Deg2Rad);
    int skipped = 0;
    for (const NavMeshBuildSource& source : sources) {
        // A source's indices start at 0, so they are shifted by the number of vertices already in
        // the soup. This must be read before its own vertices are appended.
        const int base = soup.VertexCount();
        const int count = static_cast<int>(source.vertices.size());
        for (const Vector3& v : source.vertices)
            soup.verts.insert(soup.verts.end(), {v.x, v.y, v.z});
        // An incomplete triple at the end of the indices is ignored.
        for (std::size_t i = 0; i + 2 < source.indices.size(); i += 3) {
            const int* t = &source.indices[i];
            // Checked against this source's own count before the shift; afterwards a bad index
            // could land on another source's vertex unnoticed.
            if (std::min({t[0], t[1], t[2]}) < 0 || std::max({t[0], t[1], t[2]}) >= count) {
                ++skipped;
                continue;
            }
            soup.tris.insert(soup.tris.end(), {base + t[0], base + t[1], base + t[2]});
            const float* v = soup.verts.data();
            soup.areas.push_back(AreaOf(&v[(base + t[0]) * 3], &v[(base + t[1]) * 3], &v[(base + t[2]) * 3],
                                        source.area, cosSlope));
        }
    }
    if (skipped)
        NavLog().Warning(std::to_string(skipped) + " triangles with bad corner indices were left out");
    // rcCalcBounds reads the first vertex unconditionally, so an empty soup keeps its zero bounds.
    if (soup.VertexCount() > 0) rcCalcBounds(soup.verts.data(), soup.VertexCount(), soup.bmin, soup.bmax);
    return soup;
}

rcConfig MakeConfig(const NavMeshBuildSettings& s) {
    // Voxel counts round with a little slack, so 0.4 m of climb at 0.1 m voxels is 4, not 3.
    constexpr float kSlack = 1e-3f;
    rcConfig cfg;
    std::memset(&cfg, 0, sizeof(cfg));
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentSlope;
    // Height and radius round up and climb rounds down, so apart from the slack the voxel agent is
    // never smaller or a better climber than asked. A radius of 0.5 on 0.2 cells is 2.5, which
    // becomes 3. Recast needs a height of at least 3 voxels.
    cfg.walkableHeight = std::max(3, static_cast<int>(std::ceil(s.agentHeight / cfg.ch - kSlack)));
    cfg.walkableClimb = std::max(0, static_cast<int>(std::floor(s.agentClimb / cfg.ch + kSlack)));
    cfg.walkableRadius = std::max(0, static_cast<int>(std::ceil(s.agentRadius / cfg.cs - kSlack)));
    // Recast takes this length in voxels: 12 units are 48 voxels at a cell size of 0.25.
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // World area divided by the area of one cell: 2 square units at a cell size of 0.25 are 32
    // voxels.
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = std::max(cfg.minRegionArea, 400);
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.tileSize = s.tileSize;
    // The margin has to cover the erosion radius and a few cells more, so that ground at a tile's
    // edge is treated as it is in the neighbouring tile. A tile of 64 with a radius of 3 gets a
    // border of 6 on each side and a width of 76.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.width;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    return cfg;
}

// Keeps later arithmetic in range: cell sizes are divisors, and the slope limit must leave a
// positive cosine. Cell height is clamped before agent height, whose minimum of three cells
// depends on it. The argument is a copy, so the caller's settings stay as they were.
NavMeshBuildSettings Sanitized(NavMeshBuildSettings s) {
    s.cellSize = std::max(s.cellSize, 0.01f);
    s.cellHeight = std::max(s.cellHeight, 0.01f);
    s.agentRadius = std::max(s.agentRadius, 0.0f);
    s.agentHeight = std::max(s.agentHeight, s.cellHeight * 3.0f);
    s.agentClimb = std::max(s.agentClimb, 0.0f);
    s.agentSlope = Mathf::Clamp(s.agentSlope, 0.0f, 89.0f);
    s.tileSize = std::clamp(s.tileSize, 16, 256);
    s.linkSnapRadius = std::max(s.linkSnapRadius, 0.01f);
    return s;
}

// Detour's arrays for the authored links; every tile gets all of them and keeps those starting inside it.
struct LinkArrays {
    std::vector<float> verts, radii;
    std::vector<unsigned short> flags;
    std::vector<unsigned char> areas, dirs;
    std::vector<unsigned int> ids;

    LinkArrays(const std::vector<NavMeshBuildLink>& links, float radius) {
        for (std::size_t i = 0; i < links.size(); ++i) {
            const NavMeshBuildLink& link = links[i];
            // Six floats per link, start then end, against one entry in each of the other arrays,
            // as Detour expects.
            verts.insert(verts.end(),
                         {link.start.x, link.start.y, link.start.z, link.end.x, link.end.y, link.end.z});
            radii.push_back(radius);
            flags.push_back(NavMeshFlags::kLink);
            areas.push_back(static_cast<unsigned char>(NavMeshArea::Walkable));
            // Without the flag a link can only be taken from start to end.
            dirs.push_back(link.bidirectional ? DT_OFFMESH_CON_BIDIR : 0);
            // The user ID is the link's index in the input, which leads from a Detour connection
            // back to the authored link.
            ids.push_back(static_cast<unsigned int>(i));
        }
    }
    int Count() const { return static_cast<int>(radii.size()); }
};

// Builds one tile at a time. The context and the scratch vectors are reused from tile to tile, so
// one builder must not run two builds at once. Soup, links and settings are held by reference and
// must outlive it.
class TileBuilder {
public:
    TileBuilder(const Soup& soup, const LinkArrays& links, const NavMeshBuildSettings& settings)
        : soup(soup), links(links), settings(settings), cfg(MakeConfig(settings)) {}

    // The tile's Detour data, or null when it has no ground.
    TileData Build(int tx, int ty, const std::vector<int>& triangles, int& dataSize) {
        const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
        const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
        rcConfig tile = cfg;
        // The height range stays that of the whole soup, so all tiles count voxel heights from the
        // same base and their edges meet.
        rcVcopy(tile.bmin, soup.bmin);
        rcVcopy(tile.bmax, soup.bmax);
        // The box reaches one border into each neighbour. With tiles of 16 units, a border of 1.5
        // and an origin of 0, tile 1 spans 14.5 to 33.5.
        tile.bmin[0] = soup.bmin[0] + static_cast<float>(tx) * tileWorld - border;
        tile.bmin[2] = soup.bmin[2] + static_cast<float>(ty) * tileWorld - border;
        tile.bmax[0] = soup.bmin[0] + static_cast<float>(tx + 1) * tileWorld + border;
        tile.bmax[2] = soup.bmin[2] + static_cast<float>(ty + 1) * tileWorld + border;

        CompactHeightfield chf = Voxelise(tile, triangles);
        if (!chf) return NoTile();
        // The order is fixed: erosion first shrinks the ground by the agent's radius, so that its
        // centre may go right up to a polygon's edge, then the distance field is computed on what
        // remains, and the regions are grown from that field.
        if (!rcErodeWalkableArea(&ctx, tile.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
            !rcBuildRegions(&ctx, *chf, tile.borderSize, tile.minRegionArea, tile.mergeRegionArea))
            return NoTile();
        ContourSet cset(rcAllocContourSet());
        // No contours is the normal outcome for a tile without walkable ground, so it is not
        // logged.
        if (!cset || !rcBuildContours(&ctx, *chf, tile.maxSimplificationError, tile.maxEdgeLen, *cset) ||
            cset->nconts == 0)
            return NoTile();
        PolyMesh pmesh(rcAllocPolyMesh());
        PolyMeshDetail dmesh(rcAllocPolyMeshDetail());
        if (!pmesh || !dmesh || !rcBuildPolyMesh(&ctx, *cset, tile.maxVertsPerPoly, *pmesh) ||
            !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, tile.detailSampleDist, tile.detailSampleMaxError,
                                   *dmesh))
            return NoTile();
        // Links that start in a tile without polygons are dropped with it.
        if (pmesh->npolys == 0) return NoTile();
        // Vertex indices within a tile are 16-bit and 0xffff marks an unused one, so Detour would
        // refuse the tile anyway; testing here allows a helpful message.
        if (pmesh->nverts >= 0xffff) {
            NavLog().Warning("a mesh tile has too many vertices; use a smaller tile size");
            return NoTile();
        }
        return Pack(tx, ty, *pmesh, *dmesh, dataSize);
    }

private:
    CompactHeightfield Voxelise(const rcConfig& tile, const std::vector<int>& triangles) {
        Heightfield solid(rcAllocHeightfield());
        if (!solid || !rcCreateHeightfield(&ctx, *solid, tile.width, tile.height, tile.bmin, tile.bmax,
                                           tile.cs, tile.ch))
            return nullptr;
        // Clearing keeps the capacity, so later tiles seldom allocate.
        tris.clear();
        areas.clear();
        // Only indices and areas are copied; the indices still refer to the vertex array shared by
        // all tiles.
        for (int t : triangles) {
            tris.insert(tris.end(), {soup.tris[t * 3], soup.tris[t * 3 + 1], soup.tris[t * 3 + 2]});
            areas.push_back(soup.areas[t]);
        }
        if (!rcRasterizeTriangles(&ctx, soup.verts.data(), soup.VertexCount(), tris.data(), areas.data(),
                                  static_cast<int>(areas.size()), *solid, tile.walkableClimb))
            return nullptr;
        // This filter must come first: it marks the top of a low step as walkable when it lies
        // within climbing height of walkable ground, and would undo what the ledge filter removes.
        // The other two then clear ledges and places too low to stand in.
        rcFilterLowHangingWalkableObstacles(&ctx, tile.walkableClimb, *solid);
        rcFilterLedgeSpans(&ctx, tile.walkableHeight, tile.walkableClimb, *solid);
        rcFilterWalkableLowHeightSpans(&ctx, tile.walkableHeight, *solid);
        CompactHeightfield chf(rcAllocCompactHeightfield());
        if (!chf || !rcBuildCompactHeightfield(&ctx, tile.walkableHeight, tile.walkableClimb, *solid, *chf))
            return nullptr;
        // The solid heightfield is freed on return; the later stages read only the compact one.
        return chf;
    }

    TileData Pack(int tx, int ty, rcPolyMesh& pmesh, rcPolyMeshDetail& dmesh, int& dataSize) {
        // Recast leaves polygon flags at 0, and Detour's default filter rejects a polygon without
        // flags, so no query would find the ground. The area changes from Recast's number to the
        // game's own.
        for (int i = 0; i < pmesh.npolys; ++i) {
            pmesh.flags[i] = NavMeshFlags::kGround;
            pmesh.areas[i] = static_cast<unsigned char>(NavMeshArea::Walkable);
        }
        // Voxel tops lie up to one cell above the real surface; lowering the tile half a cell centres
        // that error, so agents neither float nor sink by more than half a cell.
        const float halfCell = cfg.ch * 0.5f;
        for (int i = 0; i < dmesh.nverts; ++i)
            dmesh.verts[i * 3 + 1] -= halfCell;
        dtNavMeshCreateParams params;
        std::memset(&params, 0, sizeof(params));
        params.verts = pmesh.verts;
        params.vertCount = pmesh.nverts;
        params.polys = pmesh.polys;
        params.polyAreas = pmesh.areas;
        params.polyFlags = pmesh.flags;
        params.polyCount = pmesh.npolys;
        params.nvp = pmesh.nvp;
        params.detailMeshes = dmesh.meshes;
        params.detailVerts = dmesh.verts;
        params.detailVertsCount = dmesh.nverts;
        params.detailTris = dmesh.tris;
        params.detailTriCount = dmesh.ntris;
        if (links.Count() > 0) {
            params.offMeshConVerts = links.verts.data();
            params.offMeshConRad = links.radii.data();
            params.offMeshConFlags = links.flags.data();
            params.offMeshConAreas = links.areas.data();
            params.offMeshConDir = links.dirs.data();
            params.offMeshConUserID = links.ids.data();
            params.offMeshConCount = links.Count();
        }
        // These three are in world units, unlike the voxel counts in cfg.
        params.walkableHeight = settings.agentHeight;
        params.walkableRadius = settings.agentRadius;
        params.walkableClimb = settings.agentClimb;
        params.tileX = tx;
        params.tileY = ty;
        // These bounds no longer include the border, which was cut off when the contours were
        // built.
        rcVcopy(params.bmin, pmesh.bmin);
        rcVcopy(params.bmax, pmesh.bmax);
        // Polygon vertices are stored as voxel offsets from bmin, so lowering bmin lowers them.
        // Detail vertices are world coordinates and were lowered above; both must move by the same
        // amount or the two surfaces drift apart.
        params.bmin[1] -= halfCell;
        params.bmax[1] -= halfCell;
        params.cs = cfg.cs;
        params.ch = cfg.ch;
        params.buildBvTree = true;
        unsigned char* data = nullptr;
        // Detour allocates the buffer with its own allocator, so it has to be released with
        // dtFree.
        if (!dtCreateNavMeshData(&params, &data, &dataSize)) return NoTile();
        return TileData(data, dtFree);
    }

    const Soup& soup;
    const LinkArrays& links;
    const NavMeshBuildSettings& settings;
    rcConfig cfg;
    BuildContext ctx;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
};

// Each triangle goes to every tile its footprint (grown by the tile border) touches.
std::vector<std::vector<int>> BucketByTile(const Soup& soup, const rcConfig& cfg, int tilesX, int tilesZ) {
    std::vector<std::vector<int>> buckets(static_cast<std::size_t>(tilesX) * tilesZ);
    const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
    // One cell wider than the border used in Build, so rounding cannot lose a triangle at a tile's
    // outer edge. One too many does no harm, since rasterising clips to the tile's box.
    const float border = static_cast<float>(cfg.borderSize + 1) * cfg.cs;
    for (int t = 0; t < soup.TriangleCount(); ++t) {
        float minX = Mathf::Infinity, maxX = Mathf::NegativeInfinity;
        float minZ = Mathf::Infinity, maxZ = Mathf::NegativeInfinity;
        for (int k = 0; k < 3; ++k) {
            const float* v = &soup.verts[soup.tris[t * 3 + k] * 3];
            minX = std::min(minX, v[0]);
            maxX = std::max(maxX, v[0]);
            minZ = std::min(minZ, v[2]);
            maxZ = std::max(maxZ, v[2]);
        }
        // The border pushes values past the grid and the far edge falls on the next tile, so the
        // result is clamped: with two tiles of 16 units, 32 gives 2 and becomes 1, and -1.5 gives
        // -1 and becomes 0.
        auto cell = [&](float value, float origin, int count) {
            return std::clamp(static_cast<int>(std::floor((value - origin) / tileWorld)), 0, count - 1);
        };
        const int x0 = cell(minX - border, soup.bmin[0], tilesX),
                  x1 = cell(maxX + border, soup.bmin[0], tilesX);
        const int z0 = cell(minZ - border, soup.bmin[2], tilesZ),
                  z1 = cell(maxZ + border, soup.bmin[2], tilesZ);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x)
                buckets[static_cast<std::size_t>(z) * tilesX + x].push_back(t);
    }
    return buckets;
}

// The fewest bits that can number `count` things: 1 needs 0, 5 needs 3 and 8 needs 3.
int BitsFor(int count) {
    int bits = 0;
    while ((1 << bits) < count)
        ++bits;
    return bits;
}
}  // namespace

std::shared_ptr<const NavMeshData> BuildNavMeshData(const std::vector<NavMeshBuildSource>& sources,
                                                    const std::vector<NavMeshBuildLink>& links,
                                                    const NavMeshBuildSettings& requested) {
    const NavMeshBuildSettings settings = Sanitized(requested);
    const Soup soup = Gather(sources, settings.agentSlope);
    const rcConfig cfg = MakeConfig(settings);
    int gridW = 0, gridH = 0;
    if (soup.TriangleCount() > 0) rcCalcGridSize(soup.bmin, soup.bmax, cfg.cs, &gridW, &gridH);
    // Rounds up to whole tiles: 130 cells in tiles of 64 give (130 + 63) / 64 = 3. The minimum of
    // 1 covers an empty soup, whose grid is 0.
    const int tilesX = std::max(1, (gridW + cfg.tileSize - 1) / cfg.tileSize);
    const int tilesZ = std::max(1, (gridH + cfg.tileSize - 1) / cfg.tileSize);

    // Detour packs tile and polygon indices into 22 bits of a polygon reference.
    const int tileBits = std::min(BitsFor(tilesX * tilesZ), 14);
    dtNavMeshParams params;
    std::memset(&params, 0, sizeof(params));
    rcVcopy(params.orig, soup.bmin);
    params.tileWidth = params.tileHeight = static_cast<float>(cfg.tileSize) * cfg.cs;
    // Bits not needed for tiles go to polygons: 12 tiles take 4 bits, giving 16 tile slots of
    // 262144 polygons each. At the cap of 14 bits there are 16384 slots of 256.
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << (22 - tileBits);
    DetourMeshPtr owned(dtAllocNavMesh(), dtFreeNavMesh);
    if (!owned || dtStatusFailed(owned->init(&params))) {
        NavLog().Error("the navigation mesh could not be created");
        return nullptr;
    }
    // Taken before ownership moves into the result below. The mesh object itself stays where it
    // is, so tiles can still be added through this reference although the result is const.
    dtNavMesh& nav = *owned;
    Bounds bounds;
    bounds.SetMinMax({soup.bmin[0], soup.bmin[1], soup.bmin[2]}, {soup.bmax[0], soup.bmax[1], soup.bmax[2]});
    auto data = std::make_shared<const NavMeshData>(std::move(owned), settings, bounds,
                                                    static_cast<int>(links.size()));
    // No geometry is not a failure: the caller gets a valid mesh without tiles, while null means
    // that Detour could not create one.
    if (soup.TriangleCount() == 0) return data;

    const LinkArrays linkArrays(links, settings.linkSnapRadius);
    const auto buckets = BucketByTile(soup, cfg, tilesX, tilesZ);
    TileBuilder builder(soup, linkArrays, settings);
    for (int z = 0; z < tilesZ; ++z) {
        for (int x = 0; x < tilesX; ++x) {
            const auto& triangles = buckets[static_cast<std::size_t>(z) * tilesX + x];
            if (triangles.empty()) continue;
            int size = 0;
            TileData tile = builder.Build(x, z, triangles, size);
            // With DT_TILE_FREE_DATA the mesh frees the tile from now on.
            if (tile && dtStatusSucceed(nav.addTile(tile.get(), size, DT_TILE_FREE_DATA, 0, nullptr)))
                tile.release();
        }
    }
    return data;
}
