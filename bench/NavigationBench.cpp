/*
 * Measures building a navigation mesh, finding paths on it and moving a crowd over it. All
 * benchmarks use the same generated level, and their start and end points come from a sequence
 * with a fixed seed, snapped to the mesh. The crowd is timed twice, once through engine agents and
 * whole engine steps and once through Detour directly, so the two results can be compared. A
 * change to the generator or to the order of its draws changes the level and the points, and makes
 * earlier figures incomparable.
 */
#include <DetourCrowd.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "platform/navigation/DetourVector.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshLevel.h"
#include "platform/navigation/NavMeshQuery.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PrefsStore.h"

namespace {

// A fixed pseudo-random sequence, so every run measures the same level and the same queries.
class Sequence {
public:
    // Advances the state, wrapping modulo 2^64, and uses its top 24 bits as a fraction from 0 up
    // to just below 1. A float holds 24 bits exactly, so none are lost. With a fraction of 0.5,
    // Next(-2, 2) returns 0.
    float Next(float low, float high) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return low + (high - low) * static_cast<float>(state >> 40) / static_cast<float>(1ull << 24);
    }

private:
    std::uint64_t state = 7;
};

constexpr float kHalfSize = 100.0f;

// A 200 x 200 m battleground: open ground, a grid of buildings, scattered crates and cover walls, and ramps
// up onto some of the buildings.
std::vector<NavMeshBuildSource> LevelSources() {
    Sequence random;
    std::vector<NavMeshBuildSource> sources{
        NavMeshBuildSource::Box({0, -0.5f, 0}, {2 * kHalfSize, 1, 2 * kHalfSize})};
    // Cell centres run from -82.5 to 82.5 in steps of 15. Even with the 2 m shift and a rotated 8
    // m building, nothing reaches the ground's edge at 100.
    for (int gx = -6; gx < 6; ++gx) {
        for (int gz = -6; gz < 6; ++gz) {
            // Braces make the draws happen from left to right. With parentheses the order would be
            // up to the compiler, and the level could differ between builds.
            const Vector3 center{gx * 15.0f + 7.5f + random.Next(-2, 2), 2.0f,
                                 gz * 15.0f + 7.5f + random.Next(-2, 2)};
            const Vector3 size{random.Next(4, 8), 4.0f, random.Next(4, 8)};
            sources.push_back(
                NavMeshBuildSource::Box(center, size, Quaternion::Euler(0, random.Next(0, 90), 0)));
            // The remainder of a negative sum is zero for multiples of three too, so the pattern
            // carries on across the origin and gives 48 ramps for 144 buildings.
            if ((gx + gz) % 3 == 0) {
                const Quaternion tilt = Quaternion::Euler(-20, 0, 0);
                // The slab is 12 m long and tilted by 20 degrees, so it spans about 4.1 m of
                // height, from roughly 0.65 m below ground to 3.45 m above it.
                sources.push_back(NavMeshBuildSource::Box(center + Vector3(0, -0.6f, -size.z * 0.5f - 5.0f),
                                                          {2, 0.3f, 12}, tilt));
            }
        }
    }
    for (int i = 0; i < 300; ++i) {
        const Vector3 at{random.Next(-kHalfSize, kHalfSize), 0.0f, random.Next(-kHalfSize, kHalfSize)};
        // Every fourth piece is a wall marked not walkable, which makes 75 walls and 225 crates. A
        // wall draws one more number than a crate, so changing this ratio shifts everything placed
        // after it.
        const bool wall = i % 4 == 0;
        const Vector3 size = wall ? Vector3(random.Next(3, 6), 1.2f, 0.4f) : Vector3(1.2f, 1.2f, 1.2f);
        // Raised by half its height so that it stands on the ground.
        sources.push_back(NavMeshBuildSource::Box(at + Vector3(0, size.y * 0.5f, 0), size,
                                                  Quaternion::Euler(0, random.Next(0, 180), 0),
                                                  wall ? NavMeshArea::NotWalkable : NavMeshArea::Walkable));
    }
    return sources;
}

// Draws positions until enough of them have snapped to the mesh, so the mesh must have ground
// within reach of the query. The sequence starts anew on each call: on the same mesh a list of 64
// equals the start of a list of 512.
std::vector<NavPoint> RandomMeshPoints(NavMeshQuery& query, int count) {
    Sequence random;
    std::vector<NavPoint> points;
    while (static_cast<int>(points.size()) < count) {
        NavPoint p =
            query.Nearest({random.Next(-kHalfSize, kHalfSize), 0, random.Next(-kHalfSize, kHalfSize)});
        if (p.valid()) points.push_back(p);
    }
    return points;
}

void BM_NavMeshBuildLevel(benchmark::State& state) {
    const auto sources = LevelSources();
    std::shared_ptr<const NavMeshData> mesh;
    for (auto _ : state) {
        mesh = NavMesh::Build(sources, {}, {});
        benchmark::DoNotOptimize(mesh.get());
    }
    state.SetLabel(std::to_string(sources.size()) + " boxes, " + std::to_string(mesh->TileCount()) +
                   " tiles, " + std::to_string(mesh->PolygonCount()) + " polygons");
}
BENCHMARK(BM_NavMeshBuildLevel)->Unit(benchmark::kMillisecond);

void BM_NavMeshPathQuery(benchmark::State& state) {
    NavMeshQuery query(NavMesh::Build(LevelSources(), {}, {}));
    const auto points = RandomMeshPoints(query, 512);
    NavMeshPath path;
    std::size_t i = 0;
    for (auto _ : state) {
        const Vector3 from = points[i % points.size()].position;
        // Start and end never share an index: they differ by 6i + 3, which is odd, while the list
        // length of 512 is even.
        const Vector3 to = points[(i * 7 + 3) % points.size()].position;
        benchmark::DoNotOptimize(query.CalculatePath(from, to, path));
        ++i;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
    state.SetLabel("random pairs across the level");
}
BENCHMARK(BM_NavMeshPathQuery)->Unit(benchmark::kMicrosecond);

// One frame of 20 agents criss-crossing the level, each given a new destination on arrival.
void BM_NavCrowdUpdate20(benchmark::State& state) {
    StaticReset::ResetAll();
    Engine engine;
    // Has to be in place before the scene boots, since the level's mesh is made from what the
    // collectors supply.
    NavMesh::RegisterSourceCollector("bench level", [](std::vector<NavMeshBuildSource>& out) {
        for (NavMeshBuildSource& source : LevelSources())
            out.push_back(std::move(source));
    });
    std::vector<NavMeshAgent*> agents;
    SceneManager::RegisterScene("NavBench", [&] {
        GameObject::Create("Navigation").AddComponent<NavMeshLevel>().levelFile = "bench.level";
        for (int i = 0; i < 20; ++i)
            agents.push_back(&GameObject::Create("Bot").AddComponent<NavMeshAgent>());
    });
    engine.Boot("NavBench");
    NavMeshQuery query(NavMesh::ActiveMesh());
    const auto points = RandomMeshPoints(query, 64);
    std::size_t next = 0;
    std::int64_t arrivals = 0;
    // Agent k starts at point 2k and heads for 2k + 1. That uses 40 of the 64 points; later
    // destinations continue from there and wrap round.
    for (NavMeshAgent* agent : agents) {
        agent->Warp(points[next++ % points.size()].position);
        agent->SetDestination(points[next++ % points.size()].position);
    }
    for (auto _ : state) {
        engine.Step(1.0 / 60.0);
        for (NavMeshAgent* agent : agents)
            if (agent->remainingDistance() == 0.0f) {
                agent->SetDestination(points[next++ % points.size()].position);
                ++arrivals;
            }
    }
    // Reuses the name with a collector that adds nothing, so that later scenes in this process are
    // not given these boxes.
    NavMesh::RegisterSourceCollector("bench level", [](std::vector<NavMeshBuildSource>&) {});
    state.counters["arrivals"] = static_cast<double>(arrivals);
    state.SetLabel("20 agents walking, one frame");
}
BENCHMARK(BM_NavCrowdUpdate20)->Unit(benchmark::kMicrosecond);

// The same walk on Detour's crowd alone (same mesh, agent settings and avoidance quality; arrival within
// 25 cm of the corridor's end): the floor for what the engine's crowd adds on top.
void BM_DetourCrowdRaw20(benchmark::State& state) {
    NavMeshQuery query(NavMesh::Build(LevelSources(), {}, {}));
    const auto points = RandomMeshPoints(query, 64);
    // Detour allocates and frees through its own functions, so the pointer carries the matching
    // deleter.
    std::unique_ptr<dtCrowd, void (*)(dtCrowd*)> crowd(dtAllocCrowd(), dtFreeCrowd);
    // Room for 128 agents of up to 1 m radius. The cast is needed because init takes a mesh that
    // is not const.
    crowd->init(128, 1.0f, const_cast<dtNavMesh*>(&query.mesh().Detour()));
    *crowd->getEditableFilter(0) = query.GroundFilter();
    // Copies the settings in slot 0, adjusts them and stores them in slot 3, the one
    // obstacleAvoidanceType selects below. Changing one number without the other would leave the
    // agents on different settings.
    dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(0);
    avoidance.velBias = 0.5f;
    avoidance.adaptiveDivs = 7;
    avoidance.adaptiveRings = 3;
    avoidance.adaptiveDepth = 3;
    crowd->setObstacleAvoidanceParams(3, &avoidance);
    dtCrowdAgentParams params{};
    params.radius = 0.5f;
    params.height = 2.0f;
    params.maxAcceleration = 8.0f;
    params.maxSpeed = 3.5f;
    params.collisionQueryRange = 6.0f;
    params.pathOptimizationRange = 15.0f;
    params.separationWeight = 2.0f;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                         DT_CROWD_OBSTACLE_AVOIDANCE;
    params.obstacleAvoidanceType = 3;
    std::size_t next = 0;
    std::vector<NavPoint> targets;
    for (int i = 0; i < 20; ++i) {
        // An empty crowd hands out slots in order from 0, which is why the timed loop can use i as
        // the agent's index.
        const int slot = crowd->addAgent(DtVec(points[next++ % points.size()].position).get(), &params);
        targets.push_back(points[next++ % points.size()]);
        crowd->requestMoveTarget(slot, targets.back().ref, DtVec(targets.back().position).get());
    }
    std::int64_t arrivals = 0;
    for (auto _ : state) {
        crowd->update(1.0f / 60.0f, nullptr);
        for (int i = 0; i < 20; ++i) {
            const dtCrowdAgent* agent = crowd->getAgent(i);
            // At the end of its corridor (the target, or the reachable point nearest it).
            const int last = agent->ncorners - 1;
            // An agent without corners gives last = -1, so that test must come first or the flags
            // would be read out of bounds. The end flag shows that the last known corner is the
            // end of the path and not just a turn on the way.
            if (last < 0 || !(agent->cornerFlags[last] & DT_STRAIGHTPATH_END) ||
                Vector3::Distance(FromDt(agent->npos), FromDt(&agent->cornerVerts[last * 3])) > 0.25f)
                continue;
            targets[i] = points[next++ % points.size()];
            // The request takes the polygon reference along with the position, which is why whole
            // NavPoints are kept.
            crowd->requestMoveTarget(i, targets[i].ref, DtVec(targets[i].position).get());
            ++arrivals;
        }
    }
    state.counters["arrivals"] = static_cast<double>(arrivals);
    state.SetLabel("20 agents walking, one frame");
}
BENCHMARK(BM_DetourCrowdRaw20)->Unit(benchmark::kMicrosecond);

}  // namespace
