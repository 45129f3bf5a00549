#include "platform/time/TimedCalls.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace {
constexpr double kTimeSlack = 1e-7;
// Cancelled calls left in the queue are swept out once they are this many and half of the queue.
constexpr std::size_t kCancelledSweep = 64;

// Heap order for a min-heap: the call due first (then the one scheduled first) on top.
struct DueLater {
    bool operator()(const auto& a, const auto& b) const {
        return a.due > b.due || (a.due == b.due && a.sequence > b.sequence);
    }
};
}  // namespace

double TimedCalls::NextDue(double due, double interval, double now) {
    if (interval <= 0.0) return now;  // every frame
    double next = due + interval;
    if (next > now + kTimeSlack) return next;
    // Slots that passed before this call could run are dropped; the rhythm keeps its phase.
    next = due + interval * (std::floor((now + kTimeSlack - due) / interval) + 1.0);
    return next > now + kTimeSlack ? next : now + interval;
}

std::uint32_t TimedCalls::NewSlot() {
    if (freeSlots.empty()) {
        calls.push_back({});
        return static_cast<std::uint32_t>(calls.size() - 1);
    }
    std::uint32_t slot = freeSlots.back();
    freeSlots.pop_back();
    return slot;
}

void TimedCalls::FreeSlot(std::uint32_t slot) {
    calls[slot].target = nullptr;
    freeSlots.push_back(slot);
}

void TimedCalls::Enqueue(std::uint32_t slot) {
    const Call& call = calls[slot];
    queue.push_back({call.due, call.sequence, slot});
    std::push_heap(queue.begin(), queue.end(), DueLater{});
}

void TimedCalls::Add(Behaviour& target, std::string_view method, double now, double delay, double interval) {
    const MessageEntry* entry = target.Messages().Find(method);
    if (!entry) {
        Debug::LogError("Invoke: no method '" + std::string(method) + "' exposed by this behaviour");
        return;
    }
    std::uint32_t slot = NewSlot();
    calls[slot] = {nextSequence++, &target, entry, now + std::max(0.0, delay), interval, false};
    if (running)
        rescheduled.push_back(slot);  // added by a call: never runs in the frame that added it
    else
        Enqueue(slot);
}

void TimedCalls::MarkCancelled(Call& call) {
    if (!call.target || call.cancelled) return;
    call.cancelled = true;
    ++cancelledQueued;
}

void TimedCalls::Cancel(const Behaviour& target) {
    for (Call& call : calls)
        if (call.target == &target) MarkCancelled(call);
    DropCancelled();
}

void TimedCalls::Cancel(const Behaviour& target, std::string_view method) {
    for (Call& call : calls)
        if (call.target == &target && call.method->name == method) MarkCancelled(call);
    DropCancelled();
}

void TimedCalls::CancelEverything() {
    for (Call& call : calls)
        MarkCancelled(call);
    DropCancelled();
}

bool TimedCalls::IsPending(const Behaviour& target, std::string_view method) const {
    return std::any_of(calls.begin(), calls.end(), [&](const Call& c) {
        return c.target == &target && !c.cancelled && c.method->name == method;
    });
}

bool TimedCalls::IsPending(const Behaviour& target) const {
    return std::any_of(calls.begin(), calls.end(),
                       [&](const Call& c) { return c.target == &target && !c.cancelled; });
}

// A cancelled call stays queued until it comes up; many of them (calls far ahead, cancelled by objects
// leaving) are swept out at once so the queue never holds mostly the dead.
void TimedCalls::DropCancelled() {
    if (running || cancelledQueued < kCancelledSweep || cancelledQueued * 2 < queue.size()) return;
    std::erase_if(queue, [this](const Queued& queued) {
        if (!calls[queued.slot].cancelled) return false;
        FreeSlot(queued.slot);
        return true;
    });
    std::make_heap(queue.begin(), queue.end(), DueLater{});
    cancelledQueued = 0;
}

void TimedCalls::RunCall(Behaviour& target, const MessageEntry& method) {
    GuardedCall(target, method.name.c_str(), [&] {
        if (!method.handler(target, {}))
            Debug::LogError("Invoke: method '" + method.name + "' needs an argument");
    });
}

void TimedCalls::RunDue(double now) {
    if (running) return;
    running = true;
    while (!queue.empty() && queue.front().due <= now + kTimeSlack) {
        std::pop_heap(queue.begin(), queue.end(), DueLater{});
        const std::uint32_t slot = queue.back().slot;
        queue.pop_back();
        Call& call = calls[slot];
        if (call.cancelled) {
            --cancelledQueued;
            FreeSlot(slot);
            continue;
        }
        Behaviour& target = *call.target;
        const MessageEntry& method = *call.method;
        if (call.interval < 0) {
            FreeSlot(slot);  // the slot may be reused by a call this one schedules
        } else {
            call.due = NextDue(call.due, call.interval, now);
            rescheduled.push_back(slot);  // at most once a frame, even when due again already
        }
        RunCall(target, method);  // may add or cancel calls: `call` is not used after this
    }
    for (std::uint32_t slot : rescheduled) {
        if (calls[slot].cancelled) {
            --cancelledQueued;
            FreeSlot(slot);
        } else {
            Enqueue(slot);
        }
    }
    rescheduled.clear();
    running = false;
    DropCancelled();
}
