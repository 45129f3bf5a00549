#include <benchmark/benchmark.h>

#include "menu/LevelSelectionNew.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PrefsStore.h"
#include "scenes/PlayerRig.h"
#include "scenes/TestLevel.h"

namespace {

// One headless frame of the greybox test level with the player rig standing at the spawn point: the
// player's per-frame work, its physics and the scene around it.
void BM_TestLevelFrame(benchmark::State& state) {
    StaticReset::ResetAll();
    PlayerRig::Register();
    TestLevel::Register();
    LevelSelectionNew::modeSelection = static_cast<int>(state.range(0));
    Engine engine;
    engine.Boot(TestLevel::kScene);
    for (int i = 0; i < 60; ++i)
        engine.Step(1.0 / 60.0);
    for (auto _ : state)
        engine.Step(1.0 / 60.0);
    state.SetLabel(state.range(0) == LevelSelectionNew::BR ? "battle royale" : "campaign");
    StaticReset::ResetAll();
}
BENCHMARK(BM_TestLevelFrame)->Arg(LevelSelectionNew::ASSAULT)->Arg(LevelSelectionNew::BR);

}  // namespace
