#include "platform/services/ConcurrentCallbacks.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>

struct ConcurrentCallbacks::State {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::function<void()>> queue;
    std::thread::id runner;
    bool busy = false;
    bool stopping = false;
    std::size_t ran = 0;
};

ConcurrentCallbacks::ConcurrentCallbacks() : state(std::make_shared<State>()) {}

ConcurrentCallbacks::~ConcurrentCallbacks() {
    {
        std::lock_guard lock(state->mutex);
        state->stopping = true;
    }
    state->changed.notify_all();
    if (!thread.joinable()) return;
    // Gone on its own callback thread: that thread cannot wait for itself, and ends once its loop sees
    // the stop (it keeps the shared state alive until then).
    if (thread.get_id() == std::this_thread::get_id())
        thread.detach();
    else
        thread.join();
}

void ConcurrentCallbacks::Run(std::function<void()> work) {
    if (!work) return;
    {
        std::lock_guard lock(state->mutex);
        state->queue.push_back(std::move(work));
        if (!thread.joinable()) {
            thread = std::thread([shared = state] { Loop(shared); });
            state->runner = thread.get_id();
        }
    }
    state->changed.notify_all();
}

void ConcurrentCallbacks::WaitIdle() {
    std::unique_lock lock(state->mutex);
    if (state->runner == std::this_thread::get_id()) return;
    state->changed.wait(lock, [this] { return state->queue.empty() && !state->busy; });
}

std::size_t ConcurrentCallbacks::Ran() const {
    std::lock_guard lock(state->mutex);
    return state->ran;
}

void ConcurrentCallbacks::Loop(const std::shared_ptr<State>& state) {
    std::unique_lock lock(state->mutex);
    for (;;) {
        state->changed.wait(lock, [&] { return state->stopping || !state->queue.empty(); });
        if (state->queue.empty()) return;  // stopping, and nothing left to run
        std::function<void()> work = std::move(state->queue.front());
        state->queue.pop_front();
        state->busy = true;
        lock.unlock();
        work();
        // What the work captured is released here, on this thread, before it counts as done.
        work = nullptr;
        lock.lock();
        state->busy = false;
        ++state->ran;
        state->changed.notify_all();
    }
}
