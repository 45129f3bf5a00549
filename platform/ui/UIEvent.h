#pragma once
#include <functional>
#include <utility>
#include <vector>

/// A list of listeners a UI component calls (a button's click, a slider's new value). Listeners added
/// or removed while it is calling take effect from the next call.
template <class... Args>
class UIEvent {
public:
    /// What a listener is.
    using Listener = std::function<void(Args...)>;

    /// Adds a listener; returns its id for RemoveListener.
    int AddListener(Listener listener) {
        listeners.emplace_back(++lastId, std::move(listener));
        return lastId;
    }
    /// Removes one listener by id.
    void RemoveListener(int id) {
        std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
    }
    /// Removes every listener.
    void RemoveAllListeners() { listeners.clear(); }
    /// Listeners now.
    int Count() const { return static_cast<int>(listeners.size()); }
    /// Calls every listener, in the order they were added.
    void Invoke(Args... args) const {
        const auto calling = listeners;
        for (const auto& entry : calling)
            entry.second(args...);
    }

private:
    std::vector<std::pair<int, Listener>> listeners;
    int lastId = 0;
};
