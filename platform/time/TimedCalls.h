#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

class Behaviour;
struct MessageEntry;

/// Calls of exposed methods by name after a delay of game time, once or repeating.
class TimedCalls {
public:
    /// Schedules `method` on `target` at `now + delay`; repeats every `interval` when interval >= 0.
    void Add(Behaviour& target, std::string_view method, double now, double delay, double interval);
    void Cancel(const Behaviour& target);
    void Cancel(const Behaviour& target, std::string_view method);
    void CancelEverything();
    bool IsPending(const Behaviour& target, std::string_view method) const;
    bool IsPending(const Behaviour& target) const;

    /// Runs the calls due at `now`, each at most once per frame, earliest first (ties in the order
    /// scheduled). A repeating call keeps the phase of its rhythm and drops the slots that passed
    /// while it waited, so a long frame never brings a burst of calls.
    void RunDue(double now);

    /// When a repeating call that was due at `due` and ran at `now` is next due.
    static double NextDue(double due, double interval, double now);

private:
    struct Call {
        std::uint64_t sequence;
        Behaviour* target;  // nullptr: a free slot
        const MessageEntry* method;
        double due;
        double interval;  // negative: once
        bool cancelled;
    };
    // The queue orders slots of `calls` by due time, then by sequence.
    struct Queued {
        double due;
        std::uint64_t sequence;
        std::uint32_t slot;
    };

    std::uint32_t NewSlot();
    void FreeSlot(std::uint32_t slot);
    void Enqueue(std::uint32_t slot);
    void MarkCancelled(Call& call);
    void DropCancelled();
    void RunCall(Behaviour& target, const MessageEntry& method);

    std::vector<Call> calls;
    std::vector<std::uint32_t> freeSlots;
    std::vector<Queued> queue;               // a min-heap
    std::vector<std::uint32_t> rescheduled;  // ran or added during RunDue: queued after it, for a later frame
    std::size_t cancelledQueued = 0;
    std::uint64_t nextSequence = 1;
    bool running = false;
};
