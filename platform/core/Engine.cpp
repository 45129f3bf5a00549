#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/app/Application.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/scene/StartupHooks.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/PrefsStore.h"
#include "platform/time/Time.h"

Engine* Engine::current = nullptr;

namespace {
// Fixed steps are taken when the accumulated time reaches a step; the slack absorbs summed rounding.
constexpr double kStepSlack = 1e-9;
constexpr double kSmoothing = 0.2;
}  // namespace

Engine::Engine(std::unique_ptr<PrefsStore> store) : prefs(store ? std::move(store) : PrefsStore::InMemory()) {
    current = this;
    PlayerPrefs::Use(prefs.get());
}

Engine::~Engine() {
    gameWorld.DestroyEverything();
    PlayerPrefs::Use(nullptr);
    if (current == this) current = nullptr;
}

Engine& Engine::Current() {
    MainThread::Check("Engine::Current");
    if (!current) {
        Debug::LogError("no engine is running");
        std::abort();
    }
    return *current;
}

double Engine::SimulatedStep() {
    return Application::targetFrameRate > 0 ? 1.0 / Application::targetFrameRate : 1.0 / 60.0;
}

void Engine::Boot(std::string_view firstScene) {
    StartupHooks::RunAll();
    LoadNow(std::string(firstScene));
}

void Engine::Step(double unscaledDelta) {
    MainThread::Check("Engine::Step");
    AdvanceClocks(std::max(0.0, unscaledDelta));
    RunHooks(FramePhase::Input);
    RunFixedSteps();
    gameWorld.RunUpdate();
    gameWorld.timedCalls.RunDue(Time::timeAsDouble);
    gameWorld.routines.ResumeFrameWaits(Time::frameCount, Time::timeAsDouble,
                                        Time::realtimeSinceStartupAsDouble);
    RunHooks(FramePhase::Animation);
    gameWorld.RunLateUpdate();
    RunHooks(FramePhase::Render);
    gameWorld.routines.ResumeEndOfFrameWaits();
    gameWorld.ProcessDestroys(Time::timeAsDouble);
    ProcessSceneLoads();
}

void Engine::AdvanceClocks(double unscaledDelta) {
    Time::frameCount++;
    Time::unscaledDeltaTime = static_cast<float>(unscaledDelta);
    Time::unscaledTimeAsDouble += unscaledDelta;
    Time::unscaledTime = static_cast<float>(Time::unscaledTimeAsDouble);
    Time::realtimeSinceStartupAsDouble += unscaledDelta;
    Time::realtimeSinceStartup = static_cast<float>(Time::realtimeSinceStartupAsDouble);
    double scale = std::max(0.0f, Time::timeScale);
    double scaled = std::min(unscaledDelta, static_cast<double>(Time::maximumDeltaTime)) * scale;
    Time::timeAsDouble += scaled;
    Time::time = static_cast<float>(Time::timeAsDouble);
    Time::deltaTime = static_cast<float>(scaled);
    Time::smoothDeltaTime =
        Time::frameCount == 1
            ? Time::deltaTime
            : Time::smoothDeltaTime + float(kSmoothing) * (Time::deltaTime - Time::smoothDeltaTime);
    Time::timeSinceLevelLoad = static_cast<float>(Time::timeAsDouble - levelLoadTime);
    fixedAccumulator += scaled;
}

void Engine::RunFixedSteps() {
    const double frameTime = Time::timeAsDouble;
    const float frameDelta = Time::deltaTime;
    // Bullet time scales the step down; a floor and a cap keep one frame from running thousands of steps.
    if (!(Time::fixedDeltaTime >= kMinFixedDeltaTime)) Time::fixedDeltaTime = kMinFixedDeltaTime;
    const double step = Time::fixedDeltaTime;
    // Time scale 0 adds nothing to the accumulator, so the fixed steps stop with it.
    for (int steps = 0; fixedAccumulator + kStepSlack >= step; ++steps) {
        if (steps == kMaxFixedStepsPerFrame) {
            // Drop the whole steps left, so fixed time stays with game time instead of running behind.
            const double dropped = std::floor((fixedAccumulator + kStepSlack) / step) * step;
            fixedAccumulator -= dropped;
            fixedTime += dropped;
            Time::fixedTime = static_cast<float>(fixedTime);
            break;
        }
        fixedAccumulator -= step;
        fixedTime += step;
        Time::inFixedTimeStep = true;
        Time::fixedTime = static_cast<float>(fixedTime);
        Time::timeAsDouble = fixedTime;
        Time::time = Time::fixedTime;
        Time::deltaTime = Time::fixedDeltaTime;
        gameWorld.RunFixedUpdate();
        RunHooks(FramePhase::PhysicsStep);
        gameWorld.routines.ResumeFixedWaits();
        Time::inFixedTimeStep = false;
    }
    Time::timeAsDouble = frameTime;
    Time::time = static_cast<float>(frameTime);
    Time::deltaTime = frameDelta;
}

void Engine::RunHooks(FramePhase phase) {
    // While hooks run the list neither grows nor shrinks (a hook may attach others lazily, or remove
    // itself): additions wait in their own list and removals only mark, until the pass ends.
    ++hookPasses;
    for (std::size_t i = 0; i < hooks.size(); ++i) {
        Hook& hook = hooks[i];
        if (hook.phase != phase || hook.removed) continue;
        try {
            hook.run();
        } catch (const std::exception& e) {
            Debug::LogError(std::string("engine phase hook failed: ") + e.what());
        } catch (...) {
            Debug::LogError("engine phase hook failed: unknown exception");
        }
    }
    if (--hookPasses == 0) SettleHooks();
}

void Engine::SettleHooks() {
    std::erase_if(hooks, [](const Hook& h) { return h.removed; });
    for (Hook& hook : addedHooks)
        hooks.push_back(std::move(hook));
    addedHooks.clear();
}

int Engine::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
    MainThread::Check("Engine::AddPhaseHook");
    (hookPasses > 0 ? addedHooks : hooks).push_back({nextId, phase, std::move(hook)});
    return nextId++;
}

void Engine::RemovePhaseHook(int id) {
    MainThread::Check("Engine::RemovePhaseHook");
    std::erase_if(addedHooks, [id](const Hook& h) { return h.id == id; });
    if (hookPasses == 0) {
        std::erase_if(hooks, [id](const Hook& h) { return h.id == id; });
        return;
    }
    for (Hook& hook : hooks)
        if (hook.id == id) hook.removed = true;
}

void Engine::SetApplicationPaused(bool value) {
    if (paused == value) return;
    paused = value;
    gameWorld.ForEachActiveBehaviour(
        [&](Behaviour& b) { GuardedCall(b, "OnApplicationPause", [&] { b.OnApplicationPause(value); }); });
    if (value) prefs->Flush();
}

void Engine::SetApplicationFocused(bool focused) {
    if (Application::isFocused == focused) return;
    Application::isFocused = focused;
    gameWorld.ForEachActiveBehaviour(
        [&](Behaviour& b) { GuardedCall(b, "OnApplicationFocus", [&] { b.OnApplicationFocus(focused); }); });
}

bool Engine::Shutdown() {
    if (shutDown) return true;
    shutDown = true;
    gameWorld.ForEachActiveBehaviour(
        [](Behaviour& b) { GuardedCall(b, "OnApplicationQuit", [&] { b.OnApplicationQuit(); }); });
    // Saved before the teardown too, so a crash in someone's OnDestroy cannot cost the whole session.
    prefs->Flush();
    gameWorld.DestroyEverything();
    return prefs->FinalFlush();
}

void Engine::RequestSceneLoad(std::string name, std::shared_ptr<AsyncOperation> operation) {
    MainThread::Check("SceneManager::LoadScene");
    if (!SceneManager::HasScene(name)) {
        Debug::LogError("scene '" + name + "' cannot be loaded: no scene of that name");
        if (operation) operation->isDone = false;
        return;
    }
    // Loads asked before the same frame end: only the last is built, so a scene's Awake and Start side
    // effects (analytics, ads, saves) never run for a copy that is unloaded at once.
    std::vector<std::shared_ptr<AsyncOperation>> replaced;
    while (!pendingLoads.empty() && !pendingLoads.back().seen) {
        PendingLoad& dropped = pendingLoads.back();
        Debug::LogWarning("scene load '" + dropped.name + "' replaced by '" + name +
                          "', asked in the same frame");
        if (dropped.operation) replaced.push_back(std::move(dropped.operation));
        for (auto& earlier : dropped.replaced)
            replaced.push_back(std::move(earlier));
        pendingLoads.pop_back();
    }
    pendingLoads.push_back({std::move(name), std::move(operation), std::move(replaced)});
}

void Engine::Finish(AsyncOperation& operation) {
    operation.progress = 1.0f;
    operation.isDone = true;
}

void Engine::ProcessSceneLoads() {
    // Plain loads happen at the end of the frame that asked; an asynchronous one reaches 0.9 first and
    // then waits, a frame at least, until its activation is allowed. Loads run in the order asked, one
    // per frame end: a load asked while a scene unloads or builds happens at the next one.
    if (pendingLoads.empty()) return;
    for (PendingLoad& load : pendingLoads)
        load.seen = true;
    PendingLoad& next = pendingLoads.front();
    if (next.operation) {
        if (next.operation->progress < 0.9f) {
            next.operation->progress = 0.9f;
            return;
        }
        if (!next.operation->allowSceneActivation) return;
    }
    PendingLoad load = std::move(next);
    pendingLoads.pop_front();
    LoadNow(load.name);
    if (load.operation) Finish(*load.operation);
    for (auto& operation : load.replaced)
        Finish(*operation);
}

void Engine::LoadNow(const std::string& name) {
    const SceneBuilder* builder = SceneManager::FindBuilder(name);
    if (!builder) {
        Debug::LogError("scene '" + name + "' cannot be loaded: no scene of that name");
        return;
    }
    gameWorld.DestroyScene(activeScene.handle);
    activeScene = Scene{name, ++sceneCounter};
    gameWorld.buildScene = activeScene.handle;
    levelLoadTime = Time::timeAsDouble;
    Time::timeSinceLevelLoad = 0.0f;
    gameWorld.BeginBatch();
    try {
        (*builder)();
    } catch (const std::exception& e) {
        Debug::LogError("scene '" + name + "' failed to build: " + e.what());
    }
    gameWorld.EndBatch();
    auto listeners = sceneLoadedListeners;
    for (auto& [id, listener] : listeners)
        listener(activeScene);
    // A scene's Starts run as it loads, so its first frame already sees every Start done.
    gameWorld.RunPendingStarts();
}

int Engine::AddSceneLoadedListener(std::function<void(const Scene&)> listener) {
    sceneLoadedListeners.emplace_back(nextId, std::move(listener));
    return nextId++;
}

void Engine::RemoveSceneLoadedListener(int id) {
    std::erase_if(sceneLoadedListeners, [id](const auto& entry) { return entry.first == id; });
}
