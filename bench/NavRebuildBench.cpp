/*
 * Times rebuilding a navigation mesh after a level has dropped the layouts it does not use. The
 * scene starts with three overlapping layouts, and two are switched off before timing. Both
 * benchmarks share one function and differ only in whether the mesh cache is emptied before each
 * rebuild.
 */
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshGeometry.h"
#include "platform/navigation/NavMeshLevel.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PrefsStore.h"

namespace {

// The position is set before the parent. The layout roots are never moved, so centres are plain
// level coordinates, and a null parent leaves the block at the top level.
GameObject& GeometryBox(const Vector3& center, const Vector3& size, Transform* parent) {
    GameObject& object = GameObject::Create("Block");
    object.transform().SetPosition(center);
    object.transform().SetParent(parent);
    object.AddComponent<NavMeshGeometry>().size = size;
    return object;
}

// A 100 x 100 m campaign level: shared ground, and three layouts of buildings and cover blocks of which
// the level keeps one after load.
void BuildLevel(std::vector<GameObject*>& layouts) {
    GameObject::Create("Navigation").AddComponent<NavMeshLevel>().levelFile = "rebuild-bench.level";
    GeometryBox({0, -0.5f, 0}, {100, 1, 100}, nullptr);
    for (int layout = 0; layout < 3; ++layout) {
        GameObject& root = GameObject::Create("Layout");
        layouts.push_back(&root);
        for (int gx = -4; gx < 4; ++gx)
            for (int gz = -4; gz < 4; ++gz) {
                // Buildings stand 12 m apart, from -42 to 42 on both axes in layout 0. Each later
                // layout moves 2 m further along x and back along z.
                const float x = gx * 12.0f + 6.0f + layout * 2.0f, z = gz * 12.0f + 6.0f - layout * 2.0f;
                GeometryBox({x, 2, z}, {5, 4, 5}, &root.transform());
                GeometryBox({x + 4, 0.6f, z - 3}, {2, 1.2f, 0.5f}, &root.transform());
            }
    }
    // At z = -48 the bots stand clear of layout 0, whose nearest cover block ends at -45.25.
    for (int i = 0; i < 20; ++i)
        GameObject::Create("Bot").AddComponent<NavMeshAgent>().transform().SetPosition(
            {i * 2.0f - 20, 0, -48});
}

// Keeping one layout and building the mesh again, without the cache (the first play of a layout) and with it.
void NavMeshRebuild100m(benchmark::State& state, bool cached) {
    StaticReset::ResetAll();
    Engine engine;
    std::vector<GameObject*> layouts;
    SceneManager::RegisterScene("RebuildBench", [&] { BuildLevel(layouts); });
    engine.Boot("RebuildBench");
    // Leaves layout 0, that is 128 blocks and the ground out of 385 boxes.
    layouts[1]->SetActive(false);
    layouts[2]->SetActive(false);
    for (auto _ : state) {
        // Without this only the first iteration could miss the cache. The clearing itself falls
        // inside the timed loop.
        if (!cached) NavMesh::ClearCache();
        benchmark::DoNotOptimize(NavMesh::Rebuild());
    }
    state.counters["polygons"] = NavMesh::ActiveMesh() ? NavMesh::ActiveMesh()->PolygonCount() : 0;
    state.SetLabel(cached ? "100 m level, layout built before" : "100 m level, layout built anew");
}

void BM_NavMeshRebuild100m(benchmark::State& state) {
    NavMeshRebuild100m(state, false);
}
BENCHMARK(BM_NavMeshRebuild100m)->Unit(benchmark::kMillisecond);

void BM_NavMeshRebuild100mCached(benchmark::State& state) {
    NavMeshRebuild100m(state, true);
}
BENCHMARK(BM_NavMeshRebuild100mCached)->Unit(benchmark::kMicrosecond);

}  // namespace
