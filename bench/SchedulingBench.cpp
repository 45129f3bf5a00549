#include <benchmark/benchmark.h>

#include <cstdint>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PrefsStore.h"
#include "platform/time/Time.h"

namespace {

// Routines and timed calls of the kinds the game's managers start by the hundred.
class Scheduled : public Behaviour {
public:
    std::int64_t ticks = 0;
    std::int64_t resumes = 0;
    void Tick() { ++ticks; }
    Routine Sleep() { co_await WaitForSeconds(1.0e6f); }
    Routine WaitEachFrame() {
        for (;;) {
            const std::int64_t waitedIn = Time::frameCount;
            co_await WaitWhile([&waitedIn] { return Time::frameCount == waitedIn; });
            ++resumes;
        }
    }
    const MessageTable& Messages() const override {
        static const MessageTable table(Behaviour::Messages(), {MessageEntry::Of("Tick", &Scheduled::Tick)});
        return table;
    }
};

// One frame of a scene of one object that scheduled `state.range(0)` waits or calls with `schedule`.
template <class F>
void RunFrames(benchmark::State& state, F schedule) {
    StaticReset::ResetAll();
    Engine engine;
    const int count = static_cast<int>(state.range(0));
    SceneManager::RegisterScene("Bench", [&] {
        auto& scheduled = GameObject::Create("Scheduled").AddComponent<Scheduled>();
        for (int i = 0; i < count; ++i)
            schedule(scheduled);
    });
    engine.Boot("Bench");
    for (auto _ : state)
        engine.Step(1.0 / 60.0);
}

// Routines in a long wait: each frame should cost nothing per sleeper.
void BM_SleepingRoutines(benchmark::State& state) {
    RunFrames(state, [](Scheduled& s) { s.StartCoroutine("sleep", s.Sleep()); });
    state.SetLabel("routines in WaitForSeconds");
}
BENCHMARK(BM_SleepingRoutines)->Arg(0)->Arg(2000);

// Routines waiting on a predicate that lets them go each frame: one WaitWhile per routine per frame.
void BM_WaitWhileEachFrame(benchmark::State& state) {
    RunFrames(state, [](Scheduled& s) { s.StartCoroutine("wait", s.WaitEachFrame()); });
    state.SetLabel("routines awaiting a fresh WaitWhile each frame");
}
BENCHMARK(BM_WaitWhileEachFrame)->Arg(2000);

// Repeating timed calls due every frame.
void BM_DueTimedCalls(benchmark::State& state) {
    RunFrames(state, [](Scheduled& s) { s.InvokeRepeating("Tick", 0.0f, 0.0f); });
    state.SetLabel("repeating calls due each frame");
}
BENCHMARK(BM_DueTimedCalls)->Arg(0)->Arg(2000);

// Timed calls far in the future: each frame should cost nothing per pending call.
void BM_PendingTimedCalls(benchmark::State& state) {
    RunFrames(state, [](Scheduled& s) { s.Invoke("Tick", 1.0e6f); });
    state.SetLabel("calls pending far ahead");
}
BENCHMARK(BM_PendingTimedCalls)->Arg(2000);

}  // namespace
