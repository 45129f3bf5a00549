#pragma once
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

/// Handlers of a service's event that carries arguments (a status code, a record). Adding and removing
/// is safe from any thread; raising calls the handlers present when it began, outside the lock, on the
/// raising thread. A handler that throws is logged and the others still run.
template <class... Args>
class CallbackList {
public:
    /// A handler of the event.
    using Handler = std::function<void(Args...)>;

    /// Adds a handler; the id removes it again.
    int Add(Handler handler) {
        std::lock_guard lock(mutex);
        int id = nextId++;
        if (handler) handlers.emplace_back(id, std::move(handler));
        return id;
    }
    /// Removes a handler; false when the id is unknown.
    bool Remove(int id) {
        std::lock_guard lock(mutex);
        return std::erase_if(handlers, [id](const auto& entry) { return entry.first == id; }) > 0;
    }
    /// Calls every handler in the order added.
    void Raise(const Args&... args) const {
        std::vector<std::pair<int, Handler>> present;
        {
            std::lock_guard lock(mutex);
            present = handlers;
        }
        for (auto& entry : present) {
            try {
                entry.second(args...);
            } catch (const std::exception& e) {
                Debug::LogError(std::string("service event handler failed: ") + e.what());
            } catch (...) {
                Debug::LogError("service event handler failed: unknown exception");
            }
        }
    }
    /// Handlers present.
    std::size_t Count() const {
        std::lock_guard lock(mutex);
        return handlers.size();
    }

private:
    mutable std::mutex mutex;
    std::vector<std::pair<int, Handler>> handlers;
    int nextId = 1;
};
