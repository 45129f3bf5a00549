/*
 * Static entry points for the level's navigation mesh: they gather build input from the scene,
 * build or reuse meshes, and pass queries on to the NavigationRuntime. CollectSources and
 * CollectLinks produce the input, BuildCached turns it into a mesh kept by level file and content
 * hash, and the runtime holds the one in use. Queries look the runtime up with Find and give an
 * empty result when there is none, while Rebuild and SetActiveMesh go through Attach. The cache
 * and the collector list are function-local statics, so they exist at first use whatever the order
 * of static initialisation.
 */
#include "platform/navigation/NavMesh.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "platform/navigation/ColliderSources.h"
#include "platform/navigation/NavMeshGeometry.h"
#include "platform/navigation/NavMeshQuery.h"
#include "platform/navigation/NavigationRuntime.h"
#include "platform/navigation/OffMeshLink.h"

namespace {
// A built mesh and the hash of the input it came from. Shared ownership lets a mesh live on with
// its users after its entry is dropped.
struct CacheEntry {
    std::uint64_t fingerprint = 0;
    std::shared_ptr<const NavMeshData> mesh;
};

// Per level file, most recently used last.
using LevelCache = std::vector<CacheEntry>;

std::map<std::string, LevelCache, std::less<>>& Cache() {
    static std::map<std::string, LevelCache, std::less<>> cache;
    // Runs once, on the first call. The hook calls Cache() again, so it must not run before this
    // initialiser has finished.
    static const bool registered = [] {
        StaticReset::Register("NavMesh cache", [] { NavMesh::ClearCache(); });
        return true;
    }();
    (void)registered;
    return cache;
}

// Static colliders are the level's ground by design, so their collector is always there (first), under
// a name a game can replace.
std::vector<std::pair<std::string, NavMesh::SourceCollector>>& Collectors() {
    static std::vector<std::pair<std::string, NavMesh::SourceCollector>> collectors{
        {ColliderSources::kCollectorName, &ColliderSources::Collect}};
    return collectors;
}

// FNV-1a over everything a build reads, so a level file whose geometry changed is not served stale.
class Fingerprint {
public:
    // Hashes the raw bytes of the value, so T must be trivially copyable and without padding,
    // whose bytes could differ between equal values.
    template <class T>
    void Add(const T& value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char byte : bytes)
            hash = (hash ^ byte) * 1099511628211ull;
    }
    // A non-template overload wins an equal match, so vectors come here and are hashed by
    // component.
    void Add(const Vector3& v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
    std::uint64_t value() const { return hash; }

private:
    std::uint64_t hash = 14695981039346656037ull;
};

// Counts go in ahead of their elements, so moving a vertex from one source to the next changes the
// hash. Order counts too: the same sources in another order are built again. A new setting that
// affects the mesh must be added here, or a change to it would return the old mesh.
std::uint64_t FingerprintOf(const std::vector<NavMeshBuildSource>& sources,
                            const std::vector<NavMeshBuildLink>& links, const NavMeshBuildSettings& s) {
    Fingerprint f;
    for (const NavMeshBuildSource& source : sources) {
        f.Add(source.area);
        f.Add(source.vertices.size());
        for (const Vector3& v : source.vertices)
            f.Add(v);
        f.Add(source.indices.size());
        for (int index : source.indices)
            f.Add(index);
    }
    for (const NavMeshBuildLink& link : links) {
        f.Add(link.start);
        f.Add(link.end);
        f.Add(link.bidirectional);
    }
    for (float value : {s.agentRadius, s.agentHeight, s.agentClimb, s.agentSlope, s.cellSize, s.cellHeight,
                        s.minRegionArea, s.linkSnapRadius})
        f.Add(value);
    f.Add(s.tileSize);
    f.Add(s.sampleExtents);
    return f.value();
}

NavMeshQuery* ActiveQuery() {
    NavigationRuntime* runtime = NavigationRuntime::Find();
    return runtime ? runtime->query() : nullptr;
}
}  // namespace

std::shared_ptr<const NavMeshData> NavMesh::Build(const std::vector<NavMeshBuildSource>& sources,
                                                  const std::vector<NavMeshBuildLink>& links,
                                                  const NavMeshBuildSettings& settings) {
    return BuildNavMeshData(sources, links, settings);
}

std::shared_ptr<const NavMeshData> NavMesh::BuildCached(const std::string& levelFile,
                                                        const std::vector<NavMeshBuildSource>& sources,
                                                        const std::vector<NavMeshBuildLink>& links,
                                                        const NavMeshBuildSettings& settings) {
    const std::uint64_t fingerprint = FingerprintOf(sources, links, settings);
    LevelCache& level = Cache()[levelFile];
    auto found = std::find_if(level.begin(), level.end(),
                              [&](const CacheEntry& entry) { return entry.fingerprint == fingerprint; });
    CacheEntry entry;
    // A hit leaves its place and is pushed again at the back, which keeps the least recently used
    // entry at the front.
    if (found != level.end()) {
        entry = std::move(*found);
        level.erase(found);
    } else {
        entry = {fingerprint, Build(sources, links, settings)};
        // A failed build returns before anything is evicted or stored, so the next call tries
        // again.
        if (!entry.mesh) return nullptr;
        // Only a new build evicts: with 8 meshes kept, the ninth distinct one drops the front
        // entry.
        if (level.size() >= static_cast<std::size_t>(kCachedPerLevel)) level.erase(level.begin());
    }
    level.push_back(entry);
    return entry.mesh;
}

bool NavMesh::Rebuild() {
    NavigationRuntime* runtime = NavigationRuntime::Attach();
    return runtime && runtime->Rebuild(true);
}

void NavMesh::ClearCache() {
    Cache().clear();
}

std::shared_ptr<const NavMeshData> NavMesh::ActiveMesh() {
    NavigationRuntime* runtime = NavigationRuntime::Find();
    return runtime ? runtime->mesh() : nullptr;
}

void NavMesh::SetActiveMesh(std::shared_ptr<const NavMeshData> mesh) {
    if (NavigationRuntime* runtime = NavigationRuntime::Attach()) runtime->Activate(std::move(mesh), {});
}

bool NavMesh::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance) {
    // Cleared before the lookup, so a reused hit does not keep its old result when there is no
    // query.
    hit = NavMeshHit{};
    NavMeshQuery* query = ActiveQuery();
    return query && query->SamplePosition(source, hit, maxDistance);
}

bool NavMesh::CalculatePath(const Vector3& source, const Vector3& target, NavMeshPath& path) {
    path.ClearCorners();
    NavMeshQuery* query = ActiveQuery();
    return query && query->CalculatePath(source, target, path);
}

const NavMeshTriangulation& NavMesh::CalculateTriangulation() {
    // The result is a reference, so the empty case needs an object that outlives the call.
    static const NavMeshTriangulation none;
    NavigationRuntime* runtime = NavigationRuntime::Find();
    return runtime && runtime->mesh() ? runtime->mesh()->Triangulation() : none;
}

void NavMesh::RegisterSourceCollector(const std::string& name, SourceCollector collector) {
    for (auto& entry : Collectors()) {
        if (entry.first == name) {
            // Replacing in place keeps the collector's turn, and with it the source order that the
            // fingerprint depends on.
            entry.second = std::move(collector);
            return;
        }
    }
    Collectors().emplace_back(name, std::move(collector));
}

void NavMesh::CollectSources(std::vector<NavMeshBuildSource>& out) {
    for (const NavMeshGeometry* geometry : FindObjectsOfType<NavMeshGeometry>())
        geometry->AppendSource(out);
    // Collectors must not register others while this runs: growing the list could move it under
    // the loop.
    for (const auto& [name, collector] : Collectors())
        collector(out);
}

void NavMesh::CollectLinks(std::vector<NavMeshBuildLink>& out, std::vector<Ref<OffMeshLink>>& components) {
    for (OffMeshLink* link : FindObjectsOfType<OffMeshLink>()) {
        NavMeshBuildLink built;
        // A link that yields no build data is left out of both lists, so with lists of equal
        // length on entry, the same index means the same link in each.
        if (!link->ToBuildLink(built)) continue;
        out.push_back(built);
        components.emplace_back(link);
    }
}
