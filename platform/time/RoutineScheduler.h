#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/time/Routine.h"

class Behaviour;

/// One started routine: its frames, what it waits for, and who owns it.
struct RoutineTask {
    std::uint64_t id = 0;
    Behaviour* owner = nullptr;
    std::string name;
    Routine root;
    std::coroutine_handle<> current;  ///< the innermost frame, the one to resume
    RoutineWait wait;
    bool running = false;
    bool checking = false;  ///< its wait's predicate is being asked: a stop then ends it afterwards
    bool filed = false;     ///< listed under its wait, so kept until that list lets it go
    bool stopped = false;
    bool failed = false;
    bool finished = false;
};

/// Runs every routine of the world, resuming each in the phase its wait belongs to.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    /// The scheduler of the running engine (set by the engine).
    static RoutineScheduler* current;

    /// Starts a routine and runs it to its first wait.
    Coroutine Start(Behaviour* owner, std::string_view name, Routine routine);
    /// Stops routines; a routine stopping itself ends at its next wait.
    void Stop(Behaviour* owner, std::string_view name);
    void Stop(std::uint64_t id);
    void StopAll(Behaviour* owner);
    void StopEverything();
    bool IsRunning(std::uint64_t id) const;
    /// Routines not yet ended (for tests and benchmarks).
    std::size_t RunningCount() const;

    /// The routine phase of a frame: next-frame, timed, predicate and routine waits.
    void ResumeFrameWaits(std::int64_t frame, double time, double realtime);
    /// After each fixed step's FixedUpdate.
    void ResumeFixedWaits();
    /// After drawing.
    void ResumeEndOfFrameWaits();

private:
    /// A routine in a timed wait, ordered by when it ends (ties in start order).
    struct Sleeper {
        double until;
        std::uint64_t id;
        RoutineTask* task;
    };
    using SleeperQueue = std::vector<Sleeper>;

    RoutineTask* Find(std::uint64_t id) const;
    void Resume(RoutineTask& task);
    void Kill(RoutineTask& task);
    void File(RoutineTask& task);
    bool Release(RoutineTask& task);
    void Wake(SleeperQueue& queue, double clock, std::int64_t frame);
    bool IsFrameWaitDue(RoutineTask& task, std::int64_t frame);
    bool Ask(RoutineTask& task);
    void ResumeListed(std::vector<RoutineTask*>& waiters);
    void Compact();
    void DropStale();
    /// A task record for a new routine: an ended one's, when one is kept, else a new one.
    std::unique_ptr<RoutineTask> NewTask();

    std::vector<std::unique_ptr<RoutineTask>> tasks;       // in start order, so by id
    std::vector<std::unique_ptr<RoutineTask>> spareTasks;  // ended records kept for new routines
    // Each live suspended routine is listed once, under its wait, so a phase looks only at its own.
    std::vector<RoutineTask*> frameWaiters;  // next-frame, predicate and routine waits, by id
    std::vector<RoutineTask*> frameJoining;  // filed since the last routine phase, woken sleepers
    std::vector<RoutineTask*> fixedWaiters;
    std::vector<RoutineTask*> endOfFrameWaiters;
    SleeperQueue scaledSleepers;
    SleeperQueue realSleepers;
    std::vector<RoutineTask*> passScratch;
    SleeperQueue heldOver;
    std::size_t staleListed = 0;  // ended routines still listed
    bool anyToErase = false;      // some ended routine is listed nowhere
    std::uint64_t nextId = 1;
    int iterating = 0;
};
