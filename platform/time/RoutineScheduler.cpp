#include "platform/time/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "platform/core/Log.h"

RoutineScheduler* RoutineScheduler::current = nullptr;

namespace {
// Timed waits end when the clock reaches their target; the slack absorbs the rounding of summed steps.
constexpr double kTimeSlack = 1e-7;
}  // namespace

RoutineScheduler::~RoutineScheduler() {
    StopEverything();
    if (current == this) current = nullptr;
}

Coroutine RoutineScheduler::Start(Behaviour* owner, std::string_view name, Routine routine) {
    if (!routine.GetHandle()) return {};
    auto task = std::make_unique<RoutineTask>();
    task->id = nextId++;
    task->owner = owner;
    task->name = std::string(name);
    task->root = std::move(routine);
    task->root.GetHandle().promise().task = task.get();
    task->current = task->root.GetHandle();
    RoutineTask& started = *task;
    tasks.push_back(std::move(task));
    Resume(started);
    return Coroutine{started.id};
}

void RoutineScheduler::Resume(RoutineTask& task) {
    task.running = true;
    task.wait.kind = WaitKind::None;
    task.current.resume();
    task.running = false;
    if (task.stopped || task.failed || task.root.GetHandle().done()) Kill(task);
}

void RoutineScheduler::Kill(RoutineTask& task) {
    if (task.finished) return;
    if (task.running) {
        task.stopped = true;  // it stops itself: its frame ends once it suspends
        return;
    }
    task.finished = true;
    task.wait = {};
    Routine frames = std::move(task.root);  // destroyed here, with every nested frame
}

void RoutineScheduler::Stop(Behaviour* owner, std::string_view name) {
    for (auto& task : tasks)
        if (!task->finished && task->owner == owner && task->name == name) Kill(*task);
    Compact();
}

void RoutineScheduler::Stop(std::uint64_t id) {
    for (auto& task : tasks)
        if (task->id == id) Kill(*task);
    Compact();
}

void RoutineScheduler::StopAll(Behaviour* owner) {
    for (auto& task : tasks)
        if (task->owner == owner) Kill(*task);
    Compact();
}

void RoutineScheduler::StopEverything() {
    for (auto& task : tasks)
        Kill(*task);
    Compact();
}

bool RoutineScheduler::IsRunning(std::uint64_t id) const {
    for (const auto& task : tasks)
        if (task->id == id) return !task->finished && !task->stopped;
    return false;
}

std::size_t RoutineScheduler::RunningCount() const {
    return std::count_if(tasks.begin(), tasks.end(), [](const auto& t) { return !t->finished; });
}

bool RoutineScheduler::IsDue(const RoutineTask& task, std::int64_t frame, double time,
                             double realtime) const {
    const RoutineWait& wait = task.wait;
    if (wait.frame >= frame) return false;  // a wait begun this frame never ends in it
    switch (wait.kind) {
        case WaitKind::NextFrame:
            return true;
        case WaitKind::ScaledSeconds:
            return time + kTimeSlack >= wait.until;
        case WaitKind::RealSeconds:
            return realtime + kTimeSlack >= wait.until;
        case WaitKind::Task:
            return !IsRunning(wait.taskId);
        default:
            return false;
    }
}

template <class Pred>
void RoutineScheduler::ResumeWhere(Pred due) {
    ++iterating;
    const std::size_t count = tasks.size();  // routines started during this pass wait for the next
    for (std::size_t i = 0; i < count; ++i) {
        RoutineTask& task = *tasks[i];
        if (task.finished || task.stopped || task.running) continue;
        bool ready = false;
        try {
            ready = due(task);
        } catch (const std::exception& e) {
            Debug::LogError("routine '" + task.name + "' wait failed: " + e.what());
            Kill(task);
            continue;
        }
        if (ready) Resume(task);
    }
    --iterating;
    Compact();
}

void RoutineScheduler::ResumeFrameWaits(std::int64_t frame, double time, double realtime) {
    ResumeWhere([&](const RoutineTask& task) {
        if (task.wait.kind == WaitKind::Predicate) return task.wait.frame < frame && task.wait.ready();
        return IsDue(task, frame, time, realtime);
    });
}

void RoutineScheduler::ResumeFixedWaits() {
    ResumeWhere([](const RoutineTask& task) { return task.wait.kind == WaitKind::FixedUpdate; });
}

void RoutineScheduler::ResumeEndOfFrameWaits() {
    ResumeWhere([](const RoutineTask& task) { return task.wait.kind == WaitKind::EndOfFrame; });
}

void RoutineScheduler::Compact() {
    if (iterating > 0) return;
    std::erase_if(tasks, [](const auto& task) { return task->finished; });
}
