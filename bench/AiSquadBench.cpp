#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/StaticReset.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PrefsStore.h"
#include "tests/ai/AgentNavLevel.h"
#include "tests/platform/animation/AllocationCounter.h"

namespace {

using CombatAI::BaseScript;

// A team match of `agents` soldiers on a walled 40 x 40 m navigation mesh, two teams starting 30 m apart
// behind a row of walls: they see each other, close in round the walls and hold.
class Skirmish {
public:
    explicit Skirmish(int agents) {
        StaticReset::ResetAll();
        engine = std::make_unique<Engine>();
        SceneManager::RegisterScene("AiSquadBench", [] {
            ai_test::Controller(LevelSelectionNew::MULTIPLAYER);
            ai_test::Wall(Vector3(0, -0.5f, 0), Vector3(40, 1, 40));
            for (int i = 0; i < 4; ++i)
                ai_test::Wall(Vector3(float(i) * 9 - 13.5f, 1.5f, 0), Vector3(4, 3, 0.4f));
            GameObject::Create("Navigation").AddComponent<NavMeshLevel>().levelFile = "ai-squad-bench";
        });
        engine->Boot("AiSquadBench");
        engine->Step(1.0 / 30.0);
        for (int i = 0; i < agents; ++i) {
            const int team = 1 + i % 2;
            const float x = float(i / 2) * 2.0f - float(agents) * 0.5f;
            ai_nav::Walker({.name = "Soldier",
                            .team = team,
                            .enemies = {3 - team},
                            .position = Vector3(x, 0, team == 1 ? -15.0f : 15.0f),
                            .yaw = team == 1 ? 0.0f : 180.0f,
                            .tune = {}});
        }
    }
    ~Skirmish() {
        engine.reset();
        StaticReset::ResetAll();
    }
    void Frame() { engine->Step(1.0 / 30.0); }

private:
    std::unique_ptr<Engine> engine;
};

// A whole 1/30 s frame while the soldiers fight it out: senses, decisions every 0.2 s, behaviours,
// navigation and the crowd.
void BM_SkirmishFrame(benchmark::State& state) {
    Skirmish match(int(state.range(0)));
    for (int i = 0; i < 60; ++i)
        match.Frame();  // engaged and on their way
    AllocationCounter::Start();
    for (auto _ : state)
        match.Frame();
    const std::size_t allocations = AllocationCounter::Stop();
    state.counters["allocs/iter"] = double(allocations) / double(state.iterations());
}
BENCHMARK(BM_SkirmishFrame)->Arg(8)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
