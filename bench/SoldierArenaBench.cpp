#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <ctime>
#include <string>

#include "ai/guns/GunHooks.h"
#include "ai/guns/GunScript.h"
#include "menu/LevelSelectionNew.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "platform/navigation/NavMeshLevel.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Templates.h"
#include "platform/store/PrefsStore.h"
#include "player/FPSPlayer.h"
#include "scenes/PlayerRig.h"
#include "scenes/SoldierTemplates.h"
#include "scenes/TestLevel.h"
#include "tests/platform/animation/AllocationCounter.h"

namespace {

constexpr const char* kArena = "SoldierArena";
constexpr double kFrame = 1.0 / 30.0;
constexpr int kWarmFrames = 10 * 30;
constexpr int kMeasuredFrames = 60 * 30;

int soldiersToSpawn = 0;

// Brings both teams in once the level's mesh is built: team 1 along the south wall facing north, team 2
// along the north wall facing south (the templates arm every soldier).
class ArenaSpawner : public Behaviour {
public:
    void Start() override {
        for (int i = 0; i < soldiersToSpawn; ++i) {
            const int team = 1 + i % 2;
            const int perSide = (soldiersToSpawn + 1) / 2;
            const float x = -16.0f + 32.0f * (float(i / 2) + 0.5f) / float(perSide);
            const Vector3 at(x, 0, team == 1 ? -15.0f : 15.0f);
            const char* kind =
                team == 1 ? SoldierTemplates::kRifleBotTeam1 : SoldierTemplates::kRifleBotTeam2;
            Instantiate(kind, at, Quaternion::Euler(0, team == 1 ? 0.0f : 180.0f, 0));
        }
    }
};

void BuildArena() {
    TestLevel::Build();
    GameObject::Create("Navigation").AddComponent<NavMeshLevel>().levelFile = kArena;
    GameObject::Create("Arena").AddComponent<ArenaSpawner>();
}

double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

double PeakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// Two teams of armed bots fight a team match on the test level for a minute of game time at 30 frames a
// second, with the real senses, decisions, navigation, animation, physics, guns and pooled shots: CPU per
// soldier per simulated second, heap allocations per frame once warm, the process's peak memory.
void BM_SoldierArena(benchmark::State& state) {
    const int soldiers = int(state.range(0));
    StaticReset::ResetAll();
    PlayerRig::Register();
    SoldierTemplates::Register();
    SceneManager::RegisterScene(kArena, BuildArena);
    LevelSelectionNew::modeSelection = LevelSelectionNew::MULTIPLAYER;
    soldiersToSpawn = soldiers;
    double cpuMsPerSoldierSecond = 0.0;
    double allocationsPerFrame = 0.0;
    std::size_t armed = 0;
    int hits = 0;
    for (auto _ : state) {
        Engine engine;
        engine.Boot(kArena);
        // Counts the hits (each goes on down the real health road).
        const auto hurt = CombatAI::GunHooks::damageHitBox;
        CombatAI::GunHooks::damageHitBox = [&hits, hurt](const RaycastHit& hit, float damage,
                                                         const CombatAI::ShooterRecord& shooter,
                                                         CombatAI::GunHooks::HitBoxDamage kind) {
            ++hits;
            hurt(hit, damage, shooter, kind);
        };
        // The player stands by: the fight is the soldiers'.
        if (FPSPlayer* player = FindObjectOfType<FPSPlayer>()) player->invulnerable = true;
        for (int i = 0; i < kWarmFrames; ++i)
            engine.Step(kFrame);
        armed = FindObjectsOfType<CombatAI::GunScript>().size();
        hits = 0;
        std::size_t allocations = 0;
        const double cpuStart = CpuSeconds();
        for (int i = 0; i < kMeasuredFrames; ++i) {
            AllocationCounter::Start();
            engine.Step(kFrame);
            allocations += AllocationCounter::Stop();
        }
        const double cpu = CpuSeconds() - cpuStart;
        const double simulated = kMeasuredFrames * kFrame;
        cpuMsPerSoldierSecond = cpu * 1000.0 / double(soldiers) / simulated;
        allocationsPerFrame = double(allocations) / kMeasuredFrames;
    }
    const double peak = PeakMiB();
    state.counters["cpu_ms_per_soldier_second"] = cpuMsPerSoldierSecond;
    state.counters["allocations_per_frame"] = allocationsPerFrame;
    state.counters["peak_MiB"] = peak;
    state.counters["armed"] = double(armed);
    state.counters["hits_per_minute"] = hits;
    std::printf(
        "soldier arena: %d soldiers, %.2f ms CPU per soldier per simulated second, %.3g allocations per "
        "frame, peak %.0f MiB\n",
        soldiers, cpuMsPerSoldierSecond, allocationsPerFrame, peak);
    std::fflush(stdout);
    StaticReset::ResetAll();
}
BENCHMARK(BM_SoldierArena)->Arg(8)->Arg(20)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
