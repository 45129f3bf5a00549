#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/time/RoutineFrames.h"
#include "platform/time/RoutinePredicate.h"

struct RoutineTask;

/// What a suspended routine waits for.
enum class WaitKind { None, NextFrame, ScaledSeconds, RealSeconds, FixedUpdate, EndOfFrame, Predicate, Task };

/// The wait a routine is suspended on, filled in by the awaiters below.
struct RoutineWait {
    WaitKind kind = WaitKind::None;
    double until = 0.0;      ///< target time for the two timed kinds
    std::int64_t frame = 0;  ///< frame the wait began in; frame waits resume in a later frame
    RoutinePredicate ready;  ///< predicate waits resume when this answers `goesOnWhen`
    bool goesOnWhen = true;
    std::uint64_t taskId = 0;  ///< task waits resume when that routine has ended

    /// Back to no wait, begun in `frameNow` (field by field: it runs at every wait).
    void Reset(std::int64_t frameNow) {
        kind = WaitKind::None;
        until = 0.0;
        frame = frameNow;
        ready.Reset();
        goesOnWhen = true;
        taskId = 0;
    }
};

/// A routine: a coroutine returning this type runs under the engine's scheduler with `co_await` waits.
/// Write routines as member functions of a behaviour (a lambda's captures would die before the routine).
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineTask* task = nullptr;     ///< the scheduled task this frame runs under
        std::coroutine_handle<> parent;  ///< the routine awaiting this one, if nested
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        static void* operator new(std::size_t size) { return RoutineFrames::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            RoutineFrames::Release(frame, size);
        }
    };

    /// Awaiting a routine runs it at once, inside the awaiting one, which goes on when it ends.
    struct NestedAwaiter {
        Handle child;
        /// A routine that has already ended (awaited before) is ready at once.
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };

    Routine() = default;
    explicit Routine(Handle handle) : handle(handle) {}
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    /// The coroutine frame, still owned by this object.
    Handle GetHandle() const { return handle; }
    NestedAwaiter operator co_await() const& noexcept { return {handle}; }

private:
    Handle handle;
};

/// A handle to a started routine, for StopCoroutine, IsRunning and awaiting its end.
struct Coroutine {
    std::uint64_t id = 0;
    /// True while the routine has neither ended nor been stopped.
    bool IsRunning() const;
    explicit operator bool() const { return id != 0; }

    bool await_ready() const { return !IsRunning(); }
    void await_suspend(Routine::Handle waiting) const;
    void await_resume() const noexcept {}
};

/// Base of the simple waits: each fills in the task's wait when the routine suspends.
struct RoutineAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}

protected:
    static RoutineWait& WaitOf(Routine::Handle waiting);
    /// Suspends on `predicate` unless it already answers `goesOnWhen`; false means go on at once.
    static bool SuspendOn(Routine::Handle waiting, RoutinePredicate& predicate, bool goesOnWhen);
};

/// Waits `seconds` of game time (scaled; never ends at time scale 0).
struct WaitForSeconds : RoutineAwaiter {
    explicit WaitForSeconds(float seconds) : seconds(seconds) {}
    void await_suspend(Routine::Handle waiting) const;
    float seconds;
};

/// Waits `seconds` of real time, whatever the time scale.
struct WaitForSecondsRealtime : RoutineAwaiter {
    explicit WaitForSecondsRealtime(float seconds) : seconds(seconds) {}
    void await_suspend(Routine::Handle waiting) const;
    float seconds;
};

/// Resumes in the routine phase of the next frame.
struct NextFrame : RoutineAwaiter {
    void await_suspend(Routine::Handle waiting) const;
};

/// Resumes after the next fixed step's FixedUpdate (never at time scale 0).
struct WaitForFixedUpdate : RoutineAwaiter {
    void await_suspend(Routine::Handle waiting) const;
};

/// Resumes at the end of this frame, after drawing.
struct WaitForEndOfFrame : RoutineAwaiter {
    void await_suspend(Routine::Handle waiting) const;
};

/// g++ 12 destroys a temporary closure of a co_await expression twice, so a predicate written in place
/// (`co_await WaitUntil([this] { ... })`) may only capture what needs no destruction: `this`, references,
/// numbers. A predicate that owns something goes into a named std::function first and is moved in.
template <class F>
constexpr bool kSafeInPlacePredicate = std::is_same_v<std::decay_t<F>, std::function<bool()>> ||
                                       std::is_trivially_destructible_v<std::decay_t<F>>;

/// Goes on at once if `predicate` holds, else in the first routine phase where it does.
struct WaitUntil : RoutineAwaiter {
    template <class F>
    explicit WaitUntil(F&& predicate) : predicate(std::forward<F>(predicate)) {
        static_assert(kSafeInPlacePredicate<F>, "capture only this, references or numbers (see above)");
    }
    /// False (go on at once) when the predicate already holds.
    bool await_suspend(Routine::Handle waiting) { return SuspendOn(waiting, predicate, true); }
    RoutinePredicate predicate;
};

/// Goes on at once unless `predicate` holds, else in the first routine phase where it no longer does.
struct WaitWhile : RoutineAwaiter {
    template <class F>
    explicit WaitWhile(F&& predicate) : predicate(std::forward<F>(predicate)) {
        static_assert(kSafeInPlacePredicate<F>, "capture only this, references or numbers (see above)");
    }
    /// False (go on at once) when the predicate already fails.
    bool await_suspend(Routine::Handle waiting) { return SuspendOn(waiting, predicate, false); }
    RoutinePredicate predicate;
};
