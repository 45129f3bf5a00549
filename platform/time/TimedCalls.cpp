#include "platform/time/TimedCalls.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/Log.h"

namespace {
constexpr double kTimeSlack = 1e-7;
}

void TimedCalls::Add(Behaviour& target, std::string_view method, double now, double delay, double interval) {
    calls.push_back(
        {nextSequence++, &target, std::string(method), now + std::max(0.0, delay), interval, false});
}

void TimedCalls::Cancel(const Behaviour& target) {
    for (Call& call : calls)
        if (call.target == &target) call.cancelled = true;
}

void TimedCalls::Cancel(const Behaviour& target, std::string_view method) {
    for (Call& call : calls)
        if (call.target == &target && call.method == method) call.cancelled = true;
}

void TimedCalls::CancelEverything() {
    for (Call& call : calls)
        call.cancelled = true;
}

bool TimedCalls::IsPending(const Behaviour& target, std::string_view method) const {
    return std::any_of(calls.begin(), calls.end(), [&](const Call& c) {
        return !c.cancelled && c.target == &target && c.method == method;
    });
}

bool TimedCalls::IsPending(const Behaviour& target) const {
    return std::any_of(calls.begin(), calls.end(),
                       [&](const Call& c) { return !c.cancelled && c.target == &target; });
}

void TimedCalls::RunDue(double now) {
    if (running) return;
    running = true;
    dueScratch.clear();
    for (const Call& call : calls)
        if (!call.cancelled && call.due <= now + kTimeSlack) dueScratch.emplace_back(call.due, call.sequence);
    // Earliest due first; calls added while these run wait for a later frame.
    std::sort(dueScratch.begin(), dueScratch.end());
    auto find = [this](std::uint64_t sequence) {
        return std::find_if(calls.begin(), calls.end(),
                            [&](const Call& c) { return c.sequence == sequence; });
    };
    for (const auto& [due, sequence] : dueScratch) {
        (void)due;
        auto it = find(sequence);
        if (it == calls.end() || it->cancelled) continue;
        Behaviour* target = it->target;
        std::string method = it->method;
        if (it->interval < 0)
            it->cancelled = true;
        else
            it->due += std::max(it->interval, 0.0);
        const MessageEntry* entry = target->Messages().Find(method);
        if (!entry) {
            Debug::LogError("Invoke: no method '" + method + "' exposed by this behaviour");
            continue;
        }
        try {
            if (!entry->handler(*target, {}))
                Debug::LogError("Invoke: method '" + method + "' needs an argument");
        } catch (const std::exception& e) {
            Debug::LogError("Invoke of '" + method + "' failed: " + e.what());
        }
    }
    std::erase_if(calls, [](const Call& c) { return c.cancelled; });
    running = false;
}
