#pragma once
#include <cstddef>
#include <functional>

/// The platform's own hand-over to the main thread, as the vendor SDKs continue their tasks there: work
/// posted from any thread runs at the start of the next frame (the engine's input phase), never in the
/// frame that posted it. Work can also wait for an amount of real time, measured on the engine's clock.
class MainThreadExecutor {
public:
    /// Queues work for the main thread's next drain. Any thread may call.
    static void Post(std::function<void()> work);
    /// Runs `work` on the main thread at the first drain at least `seconds` of real time from now (a
    /// drain later at the earliest). Main thread only.
    static void PostAfterRealtime(double seconds, std::function<void()> work);
    /// Runs the work posted before this drain and the timed work that is due. The engine calls it once
    /// per frame once attached; tests without an engine call it themselves.
    static void Drain();
    /// Has the running engine drain the executor at the input phase of every frame. Main thread only;
    /// repeating it is harmless, and a new engine needs it again.
    static void AttachToRunningEngine();
    /// Work waiting to run, queued or timed.
    static std::size_t PendingCount();
    /// Drops every waiting work item (tests start from a clean state).
    static void Reset();
};
