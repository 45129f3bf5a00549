/*
 * Starts routines, runs each to its next wait, and lists the suspended task under that wait until
 * the matching phase resumes it. Control goes from Resume through File into a list, then through
 * Release back to Resume. Kill destroys the frames of a suspended routine, but its record stays
 * while a list still points to it; Compact clears such records away outside the passes. The tasks
 * stay sorted by id, which lookups rely on.
 */
#include "platform/time/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <iterator>

#include "platform/core/Log.h"

RoutineScheduler* RoutineScheduler::current = nullptr;

namespace {
// Timed waits end when the clock reaches their target; the slack absorbs the rounding of summed steps.
constexpr double kTimeSlack = 1e-7;
// Ended routines left in the wait lists are swept out once they are this many and half of all routines.
constexpr std::size_t kStaleSweep = 64;
// Ended task records kept for reuse, so starting a routine once warm allocates nothing.
constexpr std::size_t kSpareTasks = 256;

bool ById(const RoutineTask* a, const RoutineTask* b) {
    return a->id < b->id;
}
// Heap order for a min-heap: the sleeper that ends first (then the one started first) on top.
struct EndsLater {
    bool operator()(const auto& a, const auto& b) const {
        return a.until > b.until || (a.until == b.until && a.id > b.id);
    }
};
void SortById(std::vector<RoutineTask*>& list) {
    if (!std::is_sorted(list.begin(), list.end(), ById)) std::sort(list.begin(), list.end(), ById);
}
}  // namespace

RoutineScheduler::~RoutineScheduler() {
    StopEverything();
    if (current == this) current = nullptr;
}

Coroutine RoutineScheduler::Start(Behaviour* owner, std::string_view name, Routine routine) {
    if (!routine.GetHandle()) return {};
    std::unique_ptr<RoutineTask> task = NewTask();
    task->id = nextId++;
    task->owner = owner;
    task->name.assign(name);
    task->root = std::move(routine);
    task->root.GetHandle().promise().task = task.get();
    task->current = task->root.GetHandle();
    RoutineTask& started = *task;
    // Listed before it runs: the body may start further routines, whose larger ids must come after
    // this one for Find's binary search.
    tasks.push_back(std::move(task));
    Resume(started);
    return Coroutine{started.id};
}

RoutineTask* RoutineScheduler::Find(std::uint64_t id) const {
    auto it = std::lower_bound(tasks.begin(), tasks.end(), id,
                               [](const auto& task, std::uint64_t wanted) { return task->id < wanted; });
    return it != tasks.end() && (*it)->id == id ? it->get() : nullptr;
}

void RoutineScheduler::Resume(RoutineTask& task) {
    task.running = true;
    task.wait.kind = WaitKind::None;
    task.current.resume();
    task.running = false;
    // A stop asked for while the routine ran was only noted and is carried out here; running must
    // already be false, or Kill would just note it again.
    if (task.stopped || task.failed || task.root.GetHandle().done())
        Kill(task);
    else
        File(task);
}

void RoutineScheduler::Kill(RoutineTask& task) {
    if (task.finished) return;
    if (task.running || task.checking) {
        task.stopped = true;  // it is on the stack: it ends once it suspends, or once its predicate answers
        return;
    }
    // Set before the frames go, so that if a destructor in them stops this routine again, Kill
    // returns at once.
    task.finished = true;
    // A listed record must outlive its list entry, so it is only counted; an unlisted one can be
    // erased by the next Compact.
    if (task.filed)
        ++staleListed;
    else
        anyToErase = true;
    task.wait.Reset(task.wait.frame);
    Routine frames = std::move(task.root);  // destroyed here, with every nested frame
}

void RoutineScheduler::File(RoutineTask& task) {
    task.filed = true;
    switch (task.wait.kind) {
        case WaitKind::ScaledSeconds:
            // The target and id are copied, so the heap keeps its order after Kill resets the
            // task's wait.
            scaledSleepers.push_back({task.wait.until, task.id, &task});
            std::push_heap(scaledSleepers.begin(), scaledSleepers.end(), EndsLater{});
            break;
        case WaitKind::RealSeconds:
            realSleepers.push_back({task.wait.until, task.id, &task});
            std::push_heap(realSleepers.begin(), realSleepers.end(), EndsLater{});
            break;
        case WaitKind::FixedUpdate:
            fixedWaiters.push_back(&task);
            break;
        case WaitKind::EndOfFrame:
            endOfFrameWaiters.push_back(&task);
            break;
        case WaitKind::NextFrame:
        case WaitKind::Predicate:
        case WaitKind::Task:
            // Joins the unsorted list; frameWaiters must stay ordered by id for the merge in
            // ResumeFrameWaits.
            frameJoining.push_back(&task);
            break;
        default:
            task.filed = false;  // suspended on no wait of ours: only a stop ends it
    }
}

// Called once when a task leaves the lists, to keep staleListed exact. False means the routine has
// ended and must not be resumed.
bool RoutineScheduler::Release(RoutineTask& task) {
    task.filed = false;
    if (!task.finished) return true;
    --staleListed;
    anyToErase = true;
    return false;
}

void RoutineScheduler::Stop(Behaviour* owner, std::string_view name) {
    for (auto& task : tasks)
        if (!task->finished && task->owner == owner && task->name == name) Kill(*task);
    Compact();
}

void RoutineScheduler::Stop(std::uint64_t id) {
    if (RoutineTask* task = Find(id)) Kill(*task);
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

// A routine told to stop while on the stack already counts as ended here, though RunningCount
// still includes it.
bool RoutineScheduler::IsRunning(std::uint64_t id) const {
    const RoutineTask* task = Find(id);
    return task && !task->finished && !task->stopped;
}

std::size_t RoutineScheduler::RunningCount() const {
    return std::count_if(tasks.begin(), tasks.end(), [](const auto& t) { return !t->finished; });
}

bool RoutineScheduler::Ask(RoutineTask& task) {
    bool ready = false;
    // While this is set, a stop from inside the predicate only marks the task; Kill would
    // otherwise destroy the closure being called. A throwing predicate is treated as such a stop.
    task.checking = true;
    try {
        ready = task.wait.ready() == task.wait.goesOnWhen;
    } catch (const std::exception& e) {
        Debug::LogError("routine '" + task.name + "' wait failed: " + e.what());
        task.stopped = true;
    } catch (...) {
        Debug::LogError("routine '" + task.name + "' wait failed: unknown exception");
        task.stopped = true;
    }
    task.checking = false;
    if (!task.stopped) return ready;
    Kill(task);  // stopped from inside its own predicate, now that the predicate has returned
    return false;
}

bool RoutineScheduler::IsFrameWaitDue(RoutineTask& task, std::int64_t frame) {
    const RoutineWait& wait = task.wait;
    switch (wait.kind) {
        case WaitKind::ScaledSeconds:
        case WaitKind::RealSeconds:
            return true;  // woken by their clock
        case WaitKind::NextFrame:
            // A wait begun in frame 7 is not due in a pass for frame 7, but is in 8.
            return wait.frame < frame;
        case WaitKind::Task:
            return wait.frame < frame && !IsRunning(wait.taskId);
        case WaitKind::Predicate:
            return wait.frame < frame && Ask(task);
        default:
            return false;
    }
}

void RoutineScheduler::Wake(SleeperQueue& queue, double clock, std::int64_t frame) {
    heldOver.clear();
    // With the clock at 4.99999995 a target of 5.0 is due, as the slack lifts the clock to
    // 5.00000005.
    while (!queue.empty() && queue.front().until <= clock + kTimeSlack) {
        std::pop_heap(queue.begin(), queue.end(), EndsLater{});
        Sleeper sleeper = queue.back();
        queue.pop_back();
        if (sleeper.task->finished)
            Release(*sleeper.task);
        else if (sleeper.task->wait.frame >= frame)
            heldOver.push_back(sleeper);  // a wait begun this frame never ends in it
        else
            frameJoining.push_back(sleeper.task);
    }
    // Put back only after the loop: pushed at once, a due sleeper begun this frame would be popped
    // again without end.
    for (const Sleeper& sleeper : heldOver) {
        queue.push_back(sleeper);
        std::push_heap(queue.begin(), queue.end(), EndsLater{});
    }
}

void RoutineScheduler::ResumeFrameWaits(std::int64_t frame, double time, double realtime) {
    // A pass asked for from inside another does nothing, as both would share passScratch.
    if (iterating > 0) return;
    ++iterating;
    Wake(scaledSleepers, time, frame);
    Wake(realSleepers, realtime, frame);
    // One pass in start order over what may go on this frame; what is filed meanwhile waits for the next.
    SortById(frameJoining);
    passScratch.clear();
    // Waiters 2 and 5 with joiners 3 and 7 give 2, 3, 5, 7; both inputs must be sorted.
    std::merge(frameWaiters.begin(), frameWaiters.end(), frameJoining.begin(), frameJoining.end(),
               std::back_inserter(passScratch), ById);
    frameWaiters.clear();
    frameJoining.clear();
    for (RoutineTask* task : passScratch) {
        // A routine stopped earlier in this pass is skipped. Its record is still there, since
        // Compact does nothing while iterating is above zero.
        if (!Release(*task)) continue;
        if (IsFrameWaitDue(*task, frame)) {
            Resume(*task);
        } else if (!task->finished) {
            // Release unlisted it, so it is listed again by hand; going through in id order keeps
            // frameWaiters sorted.
            task->filed = true;
            frameWaiters.push_back(task);
        }
    }
    passScratch.clear();
    --iterating;
    Compact();
}

// No frame is compared here, so an end-of-frame wait can end in the frame it began, and a fixed
// wait in a later step of the same frame.
void RoutineScheduler::ResumeListed(std::vector<RoutineTask*>& waiters) {
    if (iterating > 0) return;
    ++iterating;
    passScratch.clear();
    passScratch.swap(waiters);  // routines waiting again in this pass wait for the next
    SortById(passScratch);
    for (RoutineTask* task : passScratch)
        if (Release(*task)) Resume(*task);
    passScratch.clear();
    --iterating;
    Compact();
}

void RoutineScheduler::ResumeFixedWaits() {
    ResumeListed(fixedWaiters);
}

void RoutineScheduler::ResumeEndOfFrameWaits() {
    ResumeListed(endOfFrameWaiters);
}

void RoutineScheduler::DropStale() {
    // Release returns false for an ended task, so the entry is dropped and the counts are updated
    // in the same test.
    auto stale = [this](RoutineTask* task) { return task->finished && !Release(*task); };
    std::erase_if(frameWaiters, stale);
    std::erase_if(frameJoining, stale);
    std::erase_if(fixedWaiters, stale);
    std::erase_if(endOfFrameWaiters, stale);
    for (SleeperQueue* queue : {&scaledSleepers, &realSleepers}) {
        std::erase_if(*queue, [&](const Sleeper& sleeper) { return stale(sleeper.task); });
        // Erasing from the middle breaks the heap order.
        std::make_heap(queue->begin(), queue->end(), EndsLater{});
    }
}

void RoutineScheduler::Compact() {
    if (iterating > 0) return;
    // 64 stale entries among 128 records trigger a sweep, among 129 they do not. It runs before
    // the next test because Release sets anyToErase.
    if (staleListed >= kStaleSweep && staleListed * 2 >= tasks.size()) DropStale();
    if (!anyToErase) return;
    anyToErase = false;
    if (spareTasks.capacity() < kSpareTasks) spareTasks.reserve(kSpareTasks);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        if (tasks[i]->finished && !tasks[i]->filed) {
            if (spareTasks.size() < kSpareTasks) spareTasks.push_back(std::move(tasks[i]));
            continue;
        }
        if (kept != i) tasks[kept] = std::move(tasks[i]);
        ++kept;
    }
    tasks.resize(kept);
}

std::unique_ptr<RoutineTask> RoutineScheduler::NewTask() {
    if (spareTasks.empty()) return std::make_unique<RoutineTask>();
    // Kill has emptied root, and Start sets id, owner and name, so only the rest is cleared below.
    std::unique_ptr<RoutineTask> task = std::move(spareTasks.back());
    spareTasks.pop_back();
    // Field by field: the name keeps its storage.
    task->current = {};
    task->wait.Reset(0);
    task->running = task->checking = task->filed = false;
    task->stopped = task->failed = task->finished = false;
    return task;
}
