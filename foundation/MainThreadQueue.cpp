/*
 * Carries actions from any thread to the one that runs Update, through a single deque guarded by
 * one mutex. Enqueue appends at the back; Update takes from the front through TryDequeue. An
 * action runs after the lock is released, so it may itself call Enqueue or Pending.
 */
#include "foundation/MainThreadQueue.h"

#include <exception>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"

MainThreadQueue::ActionQueue MainThreadQueue::_q;
const bool MainThreadQueue::resetRegistered = MainThreadQueue::RegisterReset();

namespace {
const Logger& Log() {
    static const Logger logger("MainThreadQueue", "35");
    return logger;
}

// Built on first use, so it does not depend on the order of static initialisation.
Ref<MainThreadQueue>& Runner() {
    static Ref<MainThreadQueue> runner;
    return runner;
}

}  // namespace

bool MainThreadQueue::RegisterReset() {
    // Actions left by one test must not run in the next.
    StaticReset::Register("MainThreadQueue", [] {
        Runner() = nullptr;
        std::lock_guard<std::mutex> guard(_q.lock);
        _q.actions.clear();
    });
    return true;
}

void MainThreadQueue::Bootstrap() {
    if (Runner()) return;
    GameObject& object = GameObject::Create("MainThreadQueue");
    Runner() = &object.AddComponent<MainThreadQueue>();
    Object::DontDestroyOnLoad(object);
}

void MainThreadQueue::Enqueue(std::function<void()> a) {
    if (!a) return;
    std::lock_guard<std::mutex> guard(_q.lock);
    _q.actions.push_back(std::move(a));
}

std::size_t MainThreadQueue::Pending() {
    std::lock_guard<std::mutex> guard(_q.lock);
    return _q.actions.size();
}

bool MainThreadQueue::TryDequeue(std::function<void()>& action) {
    std::lock_guard<std::mutex> guard(_q.lock);
    if (_q.actions.empty()) return false;
    action = std::move(_q.actions.front());
    _q.actions.pop_front();
    return true;
}

void MainThreadQueue::Update() {
    std::function<void()> action;
    // The limit is tested before TryDequeue, so no action is taken out and then left unrun. With 7
    // waiting, this frame runs 5 and the next runs 2.
    for (int run = 0; run < maxPerFrame && TryDequeue(action); ++run) {
        try {
            action();
        } catch (const std::exception& e) {
            Log().Debug(std::string("a queued action failed: ") + e.what());
        } catch (...) {
            Log().Debug("a queued action failed");
        }
        // Releases the captures outside the lock. Otherwise the next TryDequeue would destroy them
        // while holding the mutex, and a destructor that enqueues would deadlock.
        action = nullptr;
    }
}
