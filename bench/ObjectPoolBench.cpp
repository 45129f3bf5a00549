/*
 * Times frames of a booted scene in which a pool hands out a sound emitter and a shell each frame.
 * The two templates and the scene are registered first, then Boot builds the scene and with it the
 * pool, whose rings name those templates. Only then can the pool be fetched through its static
 * instance.
 */
#include <benchmark/benchmark.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Templates.h"
#include "platform/store/PrefsStore.h"
#include "player/weapons/MultiDimensionalPool.h"
#include "player/weapons/OrvikObjectPool.h"
#include "player/weapons/PlayAudioAtPos.h"
#include "player/weapons/TempAudioTimer.h"

namespace {

MultiDimensionalPool Ring(const char* templateName, int size) {
    MultiDimensionalPool ring;
    ring.templateName = templateName;
    ring.poolSize = size;
    return ring;
}

// Automatic fire's pooled traffic: each frame one shot's sound and one shell from warm rings of 16 and 30.
void BM_PooledShotTraffic(benchmark::State& state) {
    // Clears static state that an earlier benchmark in the same process may have left behind.
    StaticReset::ResetAll();
    Engine engine;
    Templates::Register("BenchEmitter", []() -> GameObject& {
        GameObject& emitter = GameObject::Create("BenchEmitter");
        // Leaves the start of playback to PlayClipAt in the timed loop.
        emitter.AddComponent<AudioSource>().playOnAwake = false;
        emitter.AddComponent<TempAudioTimer>();
        return emitter;
    });
    Templates::Register("BenchShell", []() -> GameObject& { return GameObject::Create("BenchShell"); });
    SceneManager::RegisterScene("Bench", [] {
        OrvikObjectPool& pool = GameObject::Create("ObjectPool").AddComponent<OrvikObjectPool>();
        pool.objRegistry = {Ring("BenchEmitter", 16), Ring("BenchShell", 30)};
    });
    engine.Boot("Bench");
    // 4000 samples at 8000 a second make half a second of sound, or 30 of the frames stepped
    // below.
    const AudioClipRef shot = AudioClip::Create("shot", 4000, 1, 8000);
    OrvikObjectPool& pool = *OrvikObjectPool::instance;
    for (auto _ : state) {
        PlayAudioAtPos::PlayClipAt(shot, Vector3(1, 0, 0), 0.9f, 1.0f, 1.0f, 1.0f, 200.0f);
        // Index 1 is the second entry of objRegistry, the shell ring.
        benchmark::DoNotOptimize(pool.SpawnPooledObj(1, Vector3::zero, Quaternion::identity));
        engine.Step(1.0 / 60.0);
    }
    state.SetLabel("frames, each with a pooled sound and a pooled shell");
}
BENCHMARK(BM_PooledShotTraffic);

}  // namespace
