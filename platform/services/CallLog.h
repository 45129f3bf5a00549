#pragma once
#include <cstddef>
#include <mutex>
#include <string_view>
#include <vector>

/// The calls a scripted stand-in received, in order; safe to add to from any thread. `Call` has a
/// `method` member.
template <class Call>
class CallLog {
public:
    /// Adds a call.
    void Add(Call call) {
        std::lock_guard lock(mutex);
        calls.push_back(std::move(call));
    }
    /// Every call so far.
    std::vector<Call> All() const {
        std::lock_guard lock(mutex);
        return calls;
    }
    /// The calls of one method.
    std::vector<Call> Of(std::string_view method) const {
        std::lock_guard lock(mutex);
        std::vector<Call> found;
        for (const Call& call : calls)
            if (call.method == method) found.push_back(call);
        return found;
    }
    /// How many calls of one method were made.
    std::size_t CountOf(std::string_view method) const {
        std::lock_guard lock(mutex);
        std::size_t count = 0;
        for (const Call& call : calls)
            count += call.method == method;
        return count;
    }

private:
    mutable std::mutex mutex;
    std::vector<Call> calls;
};
