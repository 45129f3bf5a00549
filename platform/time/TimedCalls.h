#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Behaviour;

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

    /// Runs the calls due at `now`, each at most once per frame, earliest first.
    void RunDue(double now);

private:
    struct Call {
        std::uint64_t sequence;
        Behaviour* target;
        std::string method;
        double due;
        double interval;  // negative: once
        bool cancelled;
    };
    std::vector<Call> calls;
    std::vector<std::pair<double, std::uint64_t>> dueScratch;
    std::uint64_t nextSequence = 1;
    bool running = false;
};
