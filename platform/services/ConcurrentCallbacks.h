#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <thread>

/// A callback thread of its own, as an SDK has: work handed to it runs there in the order given, while
/// the caller goes on, so its answers land while frames run. Started at the first work; the owner's
/// destruction lets it finish what it was given and joins it.
class ConcurrentCallbacks {
public:
    ConcurrentCallbacks();
    ~ConcurrentCallbacks();
    ConcurrentCallbacks(const ConcurrentCallbacks&) = delete;
    ConcurrentCallbacks& operator=(const ConcurrentCallbacks&) = delete;

    /// Queues `work` for the callback thread and returns at once. Any thread may call.
    void Run(std::function<void()> work);
    /// Waits until every piece of work given so far has run (at once when called on the callback thread).
    void WaitIdle();
    /// Pieces of work that have run so far.
    std::size_t Ran() const;

private:
    struct State;
    static void Loop(const std::shared_ptr<State>& state);
    // Shared with the thread, which may outlive this object when the work it ran held the last reference
    // to the owner.
    std::shared_ptr<State> state;
    std::thread thread;
};
