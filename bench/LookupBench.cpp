/*
 * Measures finding components by type, across a whole scene and on a single object. Every
 * benchmark builds its own Level, which boots an engine with the same population, and then repeats
 * one lookup. The cases differ in whether the type is found exactly, through a base class or not
 * at all. The single-object cases use the last object created, whose component order is known.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PrefsStore.h"

namespace {

class Health : public Behaviour {};
class Mover : public Behaviour {};
class Sensor : public Behaviour {};
class Weapon : public Behaviour {};
// Objects carry Rifle and never a plain Weapon, so a search for Weapon can succeed only by
// recognising the derived class.
class Rifle : public Weapon {};
// On one object in ten; the lookups below search for it.
class Spawner : public Behaviour {};
// On no object.
class Absent : public Behaviour {};

// Keep this a multiple of ten: the last object then has index 1999, ends in 9 and so carries the
// Spawner that BM_GetComponentExact looks for.
constexpr int kObjects = 2000;

// A level of 2,000 objects of six components each (transform included), the scale of a full match.
class Level {
public:
    Level() {
        StaticReset::ResetAll();
        engine = std::make_unique<Engine>();
        SceneManager::RegisterScene("LookupBench", [this] {
            for (int i = 0; i < kObjects; ++i) {
                auto& object = GameObject::Create("Object");
                object.AddComponent<Health>();
                object.AddComponent<Mover>();
                object.AddComponent<Sensor>();
                object.AddComponent<Rifle>();
                // Picks objects 9, 19 and so on up to 1999, 200 in all. The others get a second
                // Health instead, which keeps the component count equal everywhere.
                if (i % 10 == 9) {
                    object.AddComponent<Spawner>();
                } else {
                    object.AddComponent<Health>();
                }
                last = &object;
            }
        });
        engine->Boot("LookupBench");
    }
    ~Level() {
        // The engine is destroyed before the static state is reset, the reverse of the order in
        // the constructor.
        engine.reset();
        StaticReset::ResetAll();
    }
    // Overwritten for each object built, so it ends on the last one; it is null until the scene
    // has been built.
    GameObject* last = nullptr;

private:
    std::unique_ptr<Engine> engine;
};

void BM_FindObjectOfType(benchmark::State& state) {
    Level level;
    for (auto _ : state)
        benchmark::DoNotOptimize(FindObjectOfType<Spawner>());
    state.SetLabel("2000 objects x 6 components, first of 200");
}
BENCHMARK(BM_FindObjectOfType);

void BM_FindObjectOfTypeBaseClass(benchmark::State& state) {
    Level level;
    for (auto _ : state)
        benchmark::DoNotOptimize(FindObjectOfType<Weapon>());
    state.SetLabel("found through a derived class");
}
BENCHMARK(BM_FindObjectOfTypeBaseClass);

void BM_FindObjectOfTypeMissing(benchmark::State& state) {
    Level level;
    for (auto _ : state)
        benchmark::DoNotOptimize(FindObjectOfType<Absent>());
    state.SetLabel("no instance: the worst case of a scan");
}
BENCHMARK(BM_FindObjectOfTypeMissing);

void BM_FindObjectsOfType(benchmark::State& state) {
    Level level;
    for (auto _ : state)
        benchmark::DoNotOptimize(FindObjectsOfType<Spawner>());
    state.SetLabel("200 of 2000 objects");
}
BENCHMARK(BM_FindObjectsOfType);

void BM_GetComponentExact(benchmark::State& state) {
    Level level;
    GameObject& object = *level.last;
    for (auto _ : state)
        benchmark::DoNotOptimize(object.GetComponent<Spawner>());
    state.SetLabel("the sixth component");
}
BENCHMARK(BM_GetComponentExact);

void BM_GetComponentBaseClass(benchmark::State& state) {
    Level level;
    GameObject& object = *level.last;
    for (auto _ : state)
        benchmark::DoNotOptimize(object.GetComponent<Weapon>());
    state.SetLabel("the fifth component, through its base");
}
BENCHMARK(BM_GetComponentBaseClass);

void BM_GetComponentMissing(benchmark::State& state) {
    Level level;
    GameObject& object = *level.last;
    for (auto _ : state)
        benchmark::DoNotOptimize(object.GetComponent<Absent>());
}
BENCHMARK(BM_GetComponentMissing);

}  // namespace
