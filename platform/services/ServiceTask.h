#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/MainThreadExecutor.h"

/// The result type of a vendor task that answers nothing but its end.
struct Unit {};

/// How a vendor task has ended, or that it has not.
enum class TaskStatus { Running, RanToCompletion, Faulted, Canceled };

template <class T>
class TaskCompletionSource;

/// An asynchronous step of a vendor service. It may end on any thread; what the game does next always
/// runs on the main thread, a frame later at the earliest (ContinueWithOnMainThread).
template <class T>
class ServiceTask {
public:
    /// What runs once the task has ended, given the task.
    using Continuation = std::function<void(const ServiceTask&)>;

    /// A task that never ends (nobody completes it).
    ServiceTask() : state(std::make_shared<State>()) {}

    /// How the task stands.
    TaskStatus Status() const {
        std::lock_guard lock(state->mutex);
        return state->status;
    }
    /// True once the task has ended, in any way.
    bool IsCompleted() const { return Status() != TaskStatus::Running; }
    /// True when the task ended with a result.
    bool IsCompletedSuccessfully() const { return Status() == TaskStatus::RanToCompletion; }
    /// True when the task ended with a fault.
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    /// True when the task was cancelled.
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
    /// The fault's text ("the task was cancelled" for a cancelled one; empty otherwise).
    std::string Exception() const {
        std::lock_guard lock(state->mutex);
        return state->error;
    }
    /// The result; throws std::runtime_error unless the task ended with one.
    T Result() const {
        std::lock_guard lock(state->mutex);
        if (state->status != TaskStatus::RanToCompletion)
            throw std::runtime_error(state->status == TaskStatus::Running ? "the task has not ended"
                                                                          : state->error);
        return state->value;
    }
    /// Runs `next` on the main thread once the task has ended (at the next drain if it has already).
    void ContinueWithOnMainThread(Continuation next) const {
        if (!next) return;
        {
            std::lock_guard lock(state->mutex);
            if (state->status == TaskStatus::Running) {
                state->continuations.push_back(std::move(next));
                return;
            }
        }
        Schedule(std::move(next));
    }

private:
    friend class TaskCompletionSource<T>;
    struct State {
        mutable std::mutex mutex;
        TaskStatus status = TaskStatus::Running;
        T value{};
        std::string error;
        std::vector<Continuation> continuations;
    };
    explicit ServiceTask(std::shared_ptr<State> state) : state(std::move(state)) {}

    void Schedule(Continuation next) const {
        MainThreadExecutor::Post([next = std::move(next), task = *this] { next(task); });
    }

    // Ends the task once; the continuations waiting on it go to the main thread.
    bool Finish(TaskStatus status, T value, std::string error) const {
        std::vector<Continuation> waiting;
        {
            std::lock_guard lock(state->mutex);
            if (state->status != TaskStatus::Running) return false;
            state->status = status;
            state->value = std::move(value);
            state->error = std::move(error);
            waiting.swap(state->continuations);
        }
        for (auto& next : waiting)
            Schedule(std::move(next));
        return true;
    }

    std::shared_ptr<State> state;
};

/// The side of a task that ends it; each Try answers false when the task had already ended.
template <class T>
class TaskCompletionSource {
public:
    /// The task this source ends.
    ServiceTask<T> Task() const { return task; }
    /// Ends the task with a result.
    bool TrySetResult(T value) const {
        return task.Finish(TaskStatus::RanToCompletion, std::move(value), {});
    }
    /// Ends the task with a fault.
    bool TrySetException(std::string error) const {
        return task.Finish(TaskStatus::Faulted, T{}, std::move(error));
    }
    /// Ends the task as cancelled.
    bool TrySetCanceled() const { return task.Finish(TaskStatus::Canceled, T{}, "the task was cancelled"); }

private:
    ServiceTask<T> task;
};
