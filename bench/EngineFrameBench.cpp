#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PrefsStore.h"

namespace {

class Spinner : public Behaviour {
public:
    float angle = 0;
    void Update() override { angle += 1.0f; }
};

class Idle : public Behaviour {};

// One frame of a scene of 500 objects, half of them with an Update: the engine's own cost per frame.
void BM_EngineFrame(benchmark::State& state) {
    StaticReset::ResetAll();
    Engine engine;
    SceneManager::RegisterScene("Bench", [] {
        for (int i = 0; i < 500; ++i) {
            auto& object = GameObject::Create("Object");
            if (i % 2)
                object.AddComponent<Spinner>();
            else
                object.AddComponent<Idle>();
        }
    });
    engine.Boot("Bench");
    for (auto _ : state)
        engine.Step(1.0 / 60.0);
    state.SetLabel("500 objects, 250 updating");
}
BENCHMARK(BM_EngineFrame);

}  // namespace
