#include <benchmark/benchmark.h>

#include <string>

#include "menu/LevelSelectionNew.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PrefsStore.h"
#include "player/FPSPlayer.h"
#include "player/weapons/GunLoadout.h"
#include "player/weapons/GunTable.h"
#include "player/weapons/WeaponBehavior.h"
#include "scenes/PlayerRig.h"
#include "scenes/TestLevel.h"
#include "tests/platform/animation/AllocationCounter.h"

namespace {

// Holds the trigger of the rig's weapon and keeps its clip full, so it fires for as long as the run lasts.
struct EndlessTrigger : Behaviour {
    Ref<WeaponBehavior> weapon;
    void Update() override {
        if (!weapon) return;
        weapon->bulletsLeft = weapon->bulletsPerClip;
        weapon->rig.fireHold = true;
        weapon->Fire();
    }
};

// The starter rifle firing at a wall of the test level for a minute of game time at 60 frames a second:
// shots and hits per minute, and heap allocations per frame once the first seconds have warmed up.
void BM_Gunfire60s(benchmark::State& state) {
    StaticReset::ResetAll();
    PlayerRig::Register();
    TestLevel::Register();
    LevelSelectionNew::modeSelection = LevelSelectionNew::ASSAULT;
    Engine engine;
    engine.Boot(TestLevel::kScene);
    WeaponBehavior* weapon = FindObjectOfType<WeaponBehavior>();
    const GunData* gun = GunTable::Game().Find(2);
    if (!weapon || !gun) {
        state.SkipWithError("no rig weapon or no gun 2 in the table");
        return;
    }
    ApplyGunData(*weapon, *gun);
    weapon->readRig = nullptr;
    weapon->readyTime = 0.0f;
    weapon->InitializeWeapon();
    int hits = 0;
    weapon->hitObject = [&hits](const RaycastHit&, const Vector3&, bool) { ++hits; };
    auto& wall = GameObject::Create("Target Wall");
    wall.transform().SetPosition(weapon->transform().position() + Vector3(0, 0, 12));
    wall.AddComponent<BoxCollider>().SetSize({20, 10, 0.5f});
    for (int i = 0; i < 150; ++i)  // past the level's first seconds, when nothing reloads or fires yet
        engine.Step(1.0 / 60.0);
    GameObject::Create("Trigger").AddComponent<EndlessTrigger>().weapon = weapon;
    for (int i = 0; i < 120; ++i)  // warm: pools, voices and buffers have grown
        engine.Step(1.0 / 60.0);
    std::size_t allocations = 0;
    int shots = 0, frames = 0;
    for (auto _ : state) {
        const int before = WeaponBehavior::bulletCount;
        hits = 0;
        allocations = 0;
        for (frames = 0; frames < 3600; ++frames) {
            AllocationCounter::Start();
            engine.Step(1.0 / 60.0);
            allocations += AllocationCounter::Stop();
        }
        shots = WeaponBehavior::bulletCount - before;
    }
    state.counters["shots_per_minute"] = shots;
    state.counters["hits_per_minute"] = hits;
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / frames;
    state.SetLabel("gunfire: " + std::to_string(shots) + " shots per minute, " +
                   std::to_string(allocations / static_cast<std::size_t>(frames)) + " allocations per frame");
    StaticReset::ResetAll();
}
BENCHMARK(BM_Gunfire60s)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
