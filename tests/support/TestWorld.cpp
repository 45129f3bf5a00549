/*
 * Gives a test its own engine, which moves only when a method here steps it. Start resets the
 * process-wide state and builds an engine on the chosen store, and Stop destroys it and resets
 * again. Restart and Kill chain the two, so the folder and the kept log lines outlive each engine.
 */
#include "tests/support/TestWorld.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/app/Application.h"
#include "platform/core/StaticReset.h"
#include "platform/math/Random.h"
#include "platform/store/PrefsStore.h"
#include "platform/time/Time.h"
#include "platform/ui/UIPress.h"

namespace {
// The process id keeps parallel test processes apart and the counter keeps worlds in one process
// apart. An earlier process may have had the same id, so leftovers are removed first.
std::string MakeTempDir() {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("offline-shooter-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

constexpr int kTestSeed = 12345;
}  // namespace

TestWorld::TestWorld(StoreKind store) : storeKind(store), tempDir(MakeTempDir()) {
    Debug::Reset();
    Debug::SetLevel(LogLevel::Debug);
    // Lines are kept for the test to read; stderr shows only warnings and errors, to explain failures.
    sinkId = Debug::AddSink(
        [this](const LogLine& line) { lines.emplace_back(line.level, std::string(line.text)); });
    Start();
}

TestWorld::~TestWorld() {
    Stop();
    Debug::Reset();
    std::error_code ignored;
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(tempDir, ignored);
}

void TestWorld::Start() {
    // Comes first, so that the reset cannot undo the seed and the path set below.
    StaticReset::ResetAll();
    Random::InitState(kTestSeed);
    Application::persistentDataPath = tempDir;
    std::unique_ptr<PrefsStore> store =
        storeKind == StoreKind::File ? PrefsStore::Open(StorePath()) : PrefsStore::InMemory();
    running = std::make_unique<Engine>(std::move(store));
}

void TestWorld::Stop() {
    running.reset();
    StaticReset::ResetAll();
}

void TestWorld::RunFrames(int count, double step) {
    for (int i = 0; i < count; ++i)
        running->Step(step > 0.0 ? step : Engine::SimulatedStep());
}

void TestWorld::RunFor(double seconds) {
    // The small allowance absorbs rounding: ten steps of 0.1 sum to just under 1.0 and would
    // otherwise cost an eleventh frame.
    double end = Time::realtimeSinceStartupAsDouble + seconds - 1e-9;
    while (Time::realtimeSinceStartupAsDouble < end)
        running->Step(Engine::SimulatedStep());
}

bool TestWorld::RunUntil(const std::function<bool()>& done, double timeout) {
    double end = Time::realtimeSinceStartupAsDouble + timeout;
    // Asked before the first frame and again after the last, so a condition already true runs no
    // frame.
    while (!done()) {
        if (Time::realtimeSinceStartupAsDouble >= end) return false;
        running->Step(Engine::SimulatedStep());
    }
    return true;
}

bool TestWorld::RunUntilArrived(const std::function<bool()>& done, std::chrono::milliseconds wallTimeout) {
    const auto end = std::chrono::steady_clock::now() + wallTimeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        running->Step(Engine::SimulatedStep());
        std::this_thread::yield();
    }
    return true;
}

bool TestWorld::LoadScene(std::string_view name) {
    SceneManager::LoadScene(name);
    RunFrames(1);
    return SceneManager::GetActiveScene().name == name;
}

bool TestWorld::Press(std::string_view objectName) {
    return UIPress::Press(objectName);
}

void TestWorld::Boot(std::string_view firstScene) {
    running->Boot(firstScene);
}

// Only a File store carries its data over; an in-memory one starts empty, since Start makes a new
// one.
void TestWorld::Restart() {
    running->Shutdown();
    Stop();
    Start();
}

void TestWorld::Kill() {
    Stop();
    Start();
}

bool TestWorld::Logged(LogLevel level, std::string_view text) const {
    // Relies on LogLevel rising with severity.
    for (const auto& [lineLevel, line] : lines)
        if (lineLevel >= level && line.find(text) != std::string::npos) return true;
    return false;
}
