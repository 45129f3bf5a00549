#pragma once
#include <deque>
#include <functional>
#include <mutex>

#include "platform/core/Behaviour.h"

/// Hands work from other threads (SDK callbacks) to the main thread: any thread enqueues an action, and
/// the queue's object runs at most `maxPerFrame` of them each frame, in order.
class MainThreadQueue : public Behaviour {
public:
    /// Actions run per frame at most, so a burst of callbacks cannot stall a frame.
    static constexpr int maxPerFrame = 5;

    /// Creates the surviving object "MainThreadQueue" (the engine's start-up hook calls this once).
    static void Bootstrap();
    /// Appends an action from any thread; an empty action is ignored.
    static void Enqueue(std::function<void()> a);
    /// Actions waiting to run.
    static std::size_t Pending();

    /// Runs the next waiting actions; one that throws is logged and still counts.
    void Update() override;

private:
    /// The shared first-in-first-out queue; the only state other threads touch.
    struct ActionQueue {
        std::mutex lock;
        std::deque<std::function<void()>> actions;
    };
    static ActionQueue _q;
    static const bool resetRegistered;
    static bool RegisterReset();
    static bool TryDequeue(std::function<void()>& action);
};
