/*
 * Keeps handlers beside their ids and calls them from a copy, so the lock is not held while a
 * handler runs. Clear leaves the id counter alone, so old ids do not come back.
 */
#include "platform/services/MulticastEvent.h"

#include <exception>

#include "platform/core/Log.h"

int MulticastEvent::Add(Handler handler) {
    std::lock_guard lock(mutex);
    int id = nextId++;
    // An empty handler still uses up an id but is not stored, so removing that id answers false.
    if (handler) handlers.emplace_back(id, std::move(handler));
    return id;
}

bool MulticastEvent::Remove(int id) {
    std::lock_guard lock(mutex);
    return std::erase_if(handlers, [id](const auto& entry) { return entry.first == id; }) > 0;
}

void MulticastEvent::Raise(const std::string& what) {
    std::vector<std::pair<int, Handler>> present;
    {
        std::lock_guard lock(mutex);
        // A handler removed after this copy is still called in this round.
        present = handlers;
    }
    for (auto& [id, handler] : present) {
        try {
            handler();
        } catch (const std::exception& e) {
            Debug::LogError(what + " failed: " + e.what());
        } catch (...) {
            Debug::LogError(what + " failed: unknown exception");
        }
    }
}

std::size_t MulticastEvent::Count() const {
    std::lock_guard lock(mutex);
    return handlers.size();
}

void MulticastEvent::Clear() {
    std::lock_guard lock(mutex);
    handlers.clear();
}
