/*
 * Ties coroutines to the scheduler. An awaiter writes what it waits for into the task of the
 * suspending routine, and the scheduler files the task by that record once control returns to it.
 * A nested routine shares its parent's task, and control passes straight between the two frames.
 * The waits go through promise.task, which must therefore be set before a frame first runs.
 */
#include "platform/time/Routine.h"

#include <exception>
#include <string>

#include "platform/core/Log.h"
#include "platform/time/RoutineScheduler.h"
#include "platform/time/Time.h"

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle) handle.destroy();
        handle = std::exchange(other.handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& promise = finished.promise();
    RoutineTask* task = promise.task;
    // A failed or stopped routine must not go on in its parent, so control returns to the
    // scheduler, which ends the whole task. A root has no parent and takes the same way out.
    if (promise.parent && task && !task->failed && !task->stopped) {
        task->current = promise.parent;
        return promise.parent;
    }
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    std::string what = "unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    std::string name = task ? task->name : std::string();
    Debug::LogError("routine '" + name + "' ended by an exception: " + what);
    // Set before the final suspend, which reads it to keep the parent from resuming.
    if (task) task->failed = true;
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& childPromise = child.promise();
    childPromise.task = parent.promise().task;
    childPromise.parent = parent;
    // A wait inside the child must resume the child, not the parent suspended on it.
    if (childPromise.task) childPromise.task->current = child;
    return child;
}

bool Coroutine::IsRunning() const {
    return id != 0 && RoutineScheduler::current && RoutineScheduler::current->IsRunning(id);
}

void Coroutine::await_suspend(Routine::Handle waiting) const {
    RoutineWait& wait = waiting.promise().task->wait;
    wait.Reset(Time::frameCount);
    wait.kind = WaitKind::Task;
    wait.taskId = id;
}

RoutineWait& RoutineAwaiter::WaitOf(Routine::Handle waiting) {
    RoutineWait& wait = waiting.promise().task->wait;
    wait.Reset(Time::frameCount);
    return wait;
}

void WaitForSeconds::await_suspend(Routine::Handle waiting) const {
    RoutineWait& wait = WaitOf(waiting);
    wait.kind = WaitKind::ScaledSeconds;
    // An absolute target: at 10.0 s a wait of 2.5 s ends at 12.5.
    wait.until = Time::timeAsDouble + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle waiting) const {
    RoutineWait& wait = WaitOf(waiting);
    wait.kind = WaitKind::RealSeconds;
    wait.until = Time::realtimeSinceStartupAsDouble + seconds;
}

void NextFrame::await_suspend(Routine::Handle waiting) const {
    WaitOf(waiting).kind = WaitKind::NextFrame;
}

void WaitForFixedUpdate::await_suspend(Routine::Handle waiting) const {
    WaitOf(waiting).kind = WaitKind::FixedUpdate;
}

void WaitForEndOfFrame::await_suspend(Routine::Handle waiting) const {
    WaitOf(waiting).kind = WaitKind::EndOfFrame;
}

bool RoutineAwaiter::SuspendOn(Routine::Handle waiting, RoutinePredicate& predicate, bool goesOnWhen) {
    // Moved into the task before it is asked: the awaiter holds nothing its (compiler-made) extra
    // destruction could free twice.
    RoutineWait& wait = WaitOf(waiting);
    wait.ready = std::move(predicate);
    if (wait.ready() == goesOnWhen) {
        wait.ready.Reset();
        return false;
    }
    // Set only once the routine really suspends; the false return above goes on with the kind
    // still None.
    wait.kind = WaitKind::Predicate;
    wait.goesOnWhen = goesOnWhen;
    return true;
}
