#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/StaticReset.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PrefsStore.h"
#include "platform/time/Time.h"
#include "tests/ai/AiTestLevel.h"
#include "tests/platform/animation/AllocationCounter.h"

namespace {

using CombatAI::ControllerScript;
using CombatAI::TargetScript;

// A team match of `agents` soldiers in two teams facing each other across a 60 m yard with cover walls,
// so most of them see several enemies and some lines are blocked.
class Match {
public:
    explicit Match(int agents) {
        StaticReset::ResetAll();
        engine = std::make_unique<Engine>();
        SceneManager::RegisterScene("AiSensesBench", [this, agents] { Build(agents); });
        engine->Boot("AiSensesBench");
        engine->Step(1.0 / 30.0);
    }
    ~Match() {
        soldiers.clear();
        engine.reset();
        StaticReset::ResetAll();
    }
    void Frame() { engine->Step(1.0 / 30.0); }

    std::vector<TargetScript*> soldiers;

private:
    void Build(int agents) {
        using namespace ai_test;
        Floor();
        for (int i = 0; i < 6; ++i)
            Wall(Vector3(float(i) * 10 - 25, 1.5f, float(i % 3) * 6 - 6), Vector3(4, 3, 0.4f));
        Controller(LevelSelectionNew::MULTIPLAYER);
        for (int i = 0; i < agents; ++i) {
            const int team = 1 + i % 2;
            const float x = float(i / 2) * 2.5f - float(agents) * 0.6f;
            const float z = team == 1 ? -30.0f : 30.0f;
            soldiers.push_back(&Soldier({.name = "Soldier",
                                         .team = team,
                                         .enemies = {3 - team},
                                         .allies = {team},
                                         .position = Vector3(x, 0, z),
                                         .yaw = team == 1 ? 0.0f : 180.0f}));
        }
    }

    std::unique_ptr<Engine> engine;
};

void ReportAllocations(benchmark::State& state) {
    const std::size_t allocations = AllocationCounter::Stop();
    state.counters["allocs/iter"] = double(allocations) / double(state.iterations());
}

// A soldier dies and respawns: it leaves the registry and joins again under a new identifier, and each
// change makes every agent take its new enemy list and look again at once.
void BM_RegistryChurn(benchmark::State& state) {
    Match match(int(state.range(0)));
    ControllerScript& controller = *ControllerScript::currentController;
    std::size_t next = 0;
    match.Frame();
    AllocationCounter::Start();
    for (auto _ : state) {
        TargetScript& who = *match.soldiers[next++ % match.soldiers.size()];
        controller.RemoveTargetFromTargetList(who.myUniqueID);
        who.myUniqueID = controller.AddTarget(who.myTeamID, who.targetObjectTransform, who);
    }
    ReportAllocations(state);
    state.SetLabel("one leave and one join: two rebuilds of every enemy list");
}
BENCHMARK(BM_RegistryChurn)->Arg(8)->Arg(20)->Arg(50)->Unit(benchmark::kMicrosecond);

// Every agent's sight pass at once (field of view, notice distance, line of sight to each enemy): the
// worst frame, when all passes fall together.
void BM_SightPassAllAgents(benchmark::State& state) {
    Match match(int(state.range(0)));
    match.Frame();
    AllocationCounter::Start();
    for (auto _ : state)
        for (TargetScript* soldier : match.soldiers)
            soldier->CheckForLOSAwareness(false);
    ReportAllocations(state);
    state.SetLabel("all agents look once");
}
BENCHMARK(BM_SightPassAllAgents)->Arg(8)->Arg(20)->Arg(50)->Unit(benchmark::kMicrosecond);

// A whole simulated frame at 30 frames per second with the senses' routines running (sight every 0.5 s
// and target choice every 7 or 12 s, spread over frames), physics included.
void BM_MatchFrameWithSenses(benchmark::State& state) {
    Match match(int(state.range(0)));
    for (int i = 0; i < 60; ++i)
        match.Frame();  // past the start-up spread
    AllocationCounter::Start();
    for (auto _ : state)
        match.Frame();
    ReportAllocations(state);
    state.SetLabel("one frame of 1/30 s");
}
BENCHMARK(BM_MatchFrameWithSenses)->Arg(8)->Arg(20)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
