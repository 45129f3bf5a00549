#include "platform/services/MainThreadExecutor.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/time/Time.h"

namespace {
// The same slack the engine's own timed waits use, so a 0.3 s wait ends in the frame a routine's would.
constexpr double kTimeSlack = 1e-7;

struct Timed {
    double due;
    std::uint64_t sequence;
    std::function<void()> work;
};

struct ExecutorState {
    std::mutex mutex;
    std::vector<std::function<void()>> queue;
    std::vector<Timed> timed;  // main thread only, but kept under the same lock for PendingCount
    std::uint64_t nextSequence = 1;
    // Reused each drain so an idle frame allocates nothing.
    std::vector<std::function<void()>> running;
    std::vector<Timed> dueNow;
    bool attached = false;
};

ExecutorState& State() {
    static ExecutorState state;
    return state;
}

// Lives inside the engine's phase hook: when that engine (and its hooks) go away, the executor knows it
// must attach again to the next one.
struct AttachGuard {
    ~AttachGuard() { State().attached = false; }
};

// Work left by one test must never run in the next.
const bool resetRegistered = [] {
    StaticReset::Register("MainThreadExecutor", [] { MainThreadExecutor::Reset(); });
    return true;
}();

void RunGuarded(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("main-thread work failed: ") + e.what());
    } catch (...) {
        Debug::LogError("main-thread work failed: unknown exception");
    }
}
}  // namespace

void MainThreadExecutor::Post(std::function<void()> work) {
    if (!work) return;
    ExecutorState& s = State();
    std::lock_guard lock(s.mutex);
    s.queue.push_back(std::move(work));
}

void MainThreadExecutor::PostAfterRealtime(double seconds, std::function<void()> work) {
    if (!work) return;
    AttachToRunningEngine();
    ExecutorState& s = State();
    std::lock_guard lock(s.mutex);
    s.timed.push_back(
        {Time::realtimeSinceStartupAsDouble + std::max(0.0, seconds), s.nextSequence++, std::move(work)});
}

void MainThreadExecutor::Drain() {
    ExecutorState& s = State();
    const double now = Time::realtimeSinceStartupAsDouble;
    {
        std::lock_guard lock(s.mutex);
        s.running.swap(s.queue);
        // In place, so an idle frame (or one with timers still waiting) allocates nothing.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < s.timed.size(); ++i) {
            if (s.timed[i].due <= now + kTimeSlack) {
                s.dueNow.push_back(std::move(s.timed[i]));
            } else {
                if (kept != i) s.timed[kept] = std::move(s.timed[i]);
                ++kept;
            }
        }
        s.timed.erase(s.timed.begin() + static_cast<std::ptrdiff_t>(kept), s.timed.end());
    }
    std::sort(s.dueNow.begin(), s.dueNow.end(), [](const Timed& a, const Timed& b) {
        return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
    });
    // Work posted while these run waits for the next drain: a continuation is always a frame later.
    for (auto& work : s.running)
        RunGuarded(work);
    s.running.clear();
    for (Timed& t : s.dueNow)
        RunGuarded(t.work);
    s.dueNow.clear();
}

void MainThreadExecutor::AttachToRunningEngine() {
    (void)resetRegistered;
    ExecutorState& s = State();
    if (s.attached || !Engine::HasCurrent()) return;
    auto guard = std::make_shared<AttachGuard>();
    Engine::Current().AddPhaseHook(FramePhase::Input, [guard] { MainThreadExecutor::Drain(); });
    s.attached = true;
}

std::size_t MainThreadExecutor::PendingCount() {
    ExecutorState& s = State();
    std::lock_guard lock(s.mutex);
    return s.queue.size() + s.timed.size();
}

void MainThreadExecutor::Reset() {
    ExecutorState& s = State();
    std::vector<std::function<void()>> dropped;
    std::vector<Timed> droppedTimed;
    {
        std::lock_guard lock(s.mutex);
        dropped.swap(s.queue);
        droppedTimed.swap(s.timed);
    }
    // The dropped work is destroyed here, outside the lock.
}
