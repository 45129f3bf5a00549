#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

/// A fresh engine for one test: the simulated clock, a clean process state, a seeded random source,
/// a temporary folder, and a store in memory (or in that folder, to test restarts).
class TestWorld {
public:
    enum class StoreKind { InMemory, File };
    explicit TestWorld(StoreKind store = StoreKind::InMemory);
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    Engine& engine() { return *running; }

    /// Runs frames of the simulated step (1/targetFrameRate) or of `step` seconds.
    void RunFrames(int count, double step = 0.0);
    /// Runs frames until `seconds` of unscaled simulated time have passed.
    void RunFor(double seconds);
    /// Runs frames until `done` answers true; false when `timeout` simulated seconds pass first.
    bool RunUntil(const std::function<bool()>& done, double timeout);
    /// Runs frames until `done` answers true, for an answer that comes from another thread while frames
    /// run: the main thread yields between frames, and `wallTimeout` of wall-clock time is only the bound
    /// of a wait that would otherwise never end (false when it passes).
    bool RunUntilArrived(const std::function<bool()>& done,
                         std::chrono::milliseconds wallTimeout = std::chrono::seconds(20));
    /// Loads a scene and runs the frame that loads it; false when it did not become active.
    bool LoadScene(std::string_view name);
    /// Boots the engine (start-up hooks, then the first scene).
    void Boot(std::string_view firstScene);
    /// Presses the button or toggle on the active object of this name; false when there is none to press.
    bool Press(std::string_view objectName);
    /// The first active object with this name, or nullptr.
    GameObject* Find(std::string_view name) const { return GameObject::Find(name); }

    /// A test's own temporary folder, removed afterwards.
    const std::string& TempDir() const { return tempDir; }
    /// The store file, for File stores.
    std::string StorePath() const { return tempDir + "/prefs.db"; }
    /// Quits (flushing the store) and starts a new engine on the same store file.
    void Restart();
    /// Ends the engine without any flush, as a killed process would, and starts a new one.
    void Kill();

    /// Log lines written since the test began (or since ClearLog), with their level.
    const std::vector<std::pair<LogLevel, std::string>>& Log() const { return lines; }
    /// Whether some line at `level` or above contains `text`.
    bool Logged(LogLevel level, std::string_view text) const;
    void ClearLog() { lines.clear(); }

private:
    void Start();
    void Stop();

    StoreKind storeKind;
    std::string tempDir;
    std::unique_ptr<Engine> running;
    std::vector<std::pair<LogLevel, std::string>> lines;
    int sinkId = 0;
};
