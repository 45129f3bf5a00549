#pragma once
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

/// A list of handlers raised together. Adding and removing is safe from any thread; raising calls the
/// handlers present when it began, outside the lock, so a handler may add or remove handlers itself.
class MulticastEvent {
public:
    /// A handler: no arguments, no result.
    using Handler = std::function<void()>;

    /// Adds a handler; the id removes it again.
    int Add(Handler handler);
    /// Removes a handler; false when the id is unknown (already removed).
    bool Remove(int id);
    /// Calls every handler in the order added. A handler that throws is logged under `what` and the
    /// others still run.
    void Raise(const std::string& what = "event handler");
    /// Handlers present.
    std::size_t Count() const;
    /// Removes every handler.
    void Clear();

private:
    mutable std::mutex mutex;
    std::vector<std::pair<int, Handler>> handlers;
    int nextId = 1;
};
