#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PrefsStore.h"

namespace {

constexpr int kDepth = 8;

// A bone chain of a bot: eight nested transforms, each turned, shifted and scaled a little.
class Chain {
public:
    Chain() {
        StaticReset::ResetAll();
        engine = std::make_unique<Engine>();
        SceneManager::RegisterScene("TransformBench", [this] {
            Transform* parent = nullptr;
            for (int i = 0; i < kDepth; ++i) {
                Transform& t = GameObject::Create("Bone").transform();
                if (parent) t.SetParent(parent, false);
                t.SetLocalPosition(Vector3(0.1f * float(i), 0.3f, 0.05f));
                t.SetLocalRotation(Quaternion::Euler(5.0f * float(i), 10.0f, 3.0f));
                t.SetLocalScale(Vector3(1.01f, 0.99f, 1.0f));
                if (i == 0) root = &t;
                parent = &t;
            }
            leaf = parent;
        });
        engine->Boot("TransformBench");
    }
    ~Chain() {
        engine.reset();
        StaticReset::ResetAll();
    }
    Transform* root = nullptr;
    Transform* leaf = nullptr;

private:
    std::unique_ptr<Engine> engine;
};

// A weapon or sight check reading the pose of a bone at depth 8 that did not move since the last read.
void BM_TransformWorldPoseDepth8(benchmark::State& state) {
    Chain chain;
    const Transform& leaf = *chain.leaf;
    for (auto _ : state) {
        benchmark::DoNotOptimize(leaf.position());
        benchmark::DoNotOptimize(leaf.rotation());
        benchmark::DoNotOptimize(leaf.forward());
    }
    state.SetLabel("position, rotation and forward of an unmoved transform at depth 8");
}
BENCHMARK(BM_TransformWorldPoseDepth8);

// The root of the chain moves each time, then the deepest bone is read: the worst case of the cache.
void BM_TransformMoveRootReadLeafDepth8(benchmark::State& state) {
    Chain chain;
    Transform& root = *chain.root;
    const Transform& leaf = *chain.leaf;
    float x = 0.0f;
    for (auto _ : state) {
        x += 0.001f;
        root.SetLocalPosition(Vector3(x, 0.0f, 0.0f));
        benchmark::DoNotOptimize(leaf.position());
        benchmark::DoNotOptimize(leaf.rotation());
        benchmark::DoNotOptimize(leaf.forward());
    }
    state.SetLabel("root moved, then the pose at depth 8 read");
}
BENCHMARK(BM_TransformMoveRootReadLeafDepth8);

}  // namespace
