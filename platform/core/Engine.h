#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"

class PrefsStore;

/// Points in the frame where engine subsystems (physics, animation, drawing) do their work.
enum class FramePhase { Input, PhysicsStep, Animation, Render };

/// The running engine: the world, the clocks, scene loading and the player's store. One frame is
///   input, fixed steps (FixedUpdate, physics, fixed waits), Update, timed calls, routines, animation,
///   LateUpdate, drawing, end-of-frame waits, deferred destruction, a pending scene load.
class Engine {
public:
    /// Takes the store the game's PlayerPrefs use (in memory when null).
    explicit Engine(std::unique_ptr<PrefsStore> store = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent() { return current != nullptr; }

    World& world() { return gameWorld; }
    PrefsStore& store() { return *prefs; }

    /// Runs the start-up hooks, then loads the first scene at once (time 0).
    void Boot(std::string_view firstScene);
    /// Runs one frame whose unscaled length is `unscaledDelta` seconds.
    void Step(double unscaledDelta);
    /// The simulated clock's step: 1 / Application::targetFrameRate (1/60 when unset).
    static double SimulatedStep();

    /// Application pause and focus from the window or a test; pausing flushes the store.
    void SetApplicationPaused(bool paused);
    void SetApplicationFocused(bool focused);
    /// Asks for the end of the run after this frame.
    void RequestQuit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }
    /// OnApplicationQuit to every behaviour, a flush of the store, the world torn down (OnDisable and
    /// OnDestroy run), and a last flush that keeps what those wrote. Runs once; false when a change
    /// could not be saved (it is lost, and logged as such).
    bool Shutdown();

    /// Queues a scene load for the end of the frame (with an operation for asynchronous loads). Of the loads
    /// asked before one frame end only the last is kept; the operations of those it replaced finish with it.
    void RequestSceneLoad(std::string name, std::shared_ptr<AsyncOperation> operation);
    Scene ActiveScene() const { return activeScene; }
    /// Called after each scene is built and awake, before its Starts.
    int AddSceneLoadedListener(std::function<void(const Scene&)> listener);
    void RemoveSceneLoadedListener(int id);

    /// Work of an engine subsystem at a point of every frame; returns an id for removal. A hook added
    /// while hooks run first runs in the next pass of its phase; one removed then runs no more.
    int AddPhaseHook(FramePhase phase, std::function<void()> hook);
    void RemovePhaseHook(int id);

    /// The smallest fixed step: a smaller Time::fixedDeltaTime is raised to it.
    static constexpr float kMinFixedDeltaTime = 1e-4f;
    /// The most fixed steps one frame runs; scaled time beyond them is dropped, not carried.
    static constexpr int kMaxFixedStepsPerFrame = 64;

private:
    struct PendingLoad {
        std::string name;
        std::shared_ptr<AsyncOperation> operation;
        /// Operations of loads this one replaced; they finish when it does.
        std::vector<std::shared_ptr<AsyncOperation>> replaced;
        /// Set at the first frame end after the request: later requests no longer replace it.
        bool seen = false;
    };
    struct Hook {
        int id;
        FramePhase phase;
        std::function<void()> run;
        bool removed = false;
    };
    static Engine* current;

    void AdvanceClocks(double unscaledDelta);
    void RunFixedSteps();
    void RunHooks(FramePhase phase);
    void SettleHooks();
    static void Finish(AsyncOperation& operation);
    void ProcessSceneLoads();
    void LoadNow(const std::string& name);

    World gameWorld;
    std::unique_ptr<PrefsStore> prefs;
    Scene activeScene;
    int sceneCounter = 0;
    double levelLoadTime = 0.0;
    double fixedAccumulator = 0.0;
    double fixedTime = 0.0;
    std::deque<PendingLoad> pendingLoads;
    std::vector<std::pair<int, std::function<void(const Scene&)>>> sceneLoadedListeners;
    std::vector<Hook> hooks;
    std::vector<Hook> addedHooks;  // added while hooks run
    int hookPasses = 0;            // hook passes under way
    int nextId = 1;
    bool quitRequested = false;
    bool shutDown = false;
    bool paused = false;
};
