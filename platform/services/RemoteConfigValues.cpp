/*
 * Keeps defaults, the last fetch and the activated values as three tables under one lock. A
 * fetched table stays out of Get until Activate copies it to active.
 */
#include "platform/services/RemoteConfigValues.h"

#include <utility>

namespace {
RemoteConfigValues::Table ToTable(std::map<std::string, std::string> values) {
    RemoteConfigValues::Table table;
    for (auto& [key, value] : values)
        table.emplace(key, std::move(value));
    return table;
}
}  // namespace

void RemoteConfigValues::SetDefaults(std::map<std::string, std::string> values) {
    // Declared before the lock, so the old defaults swapped into it are freed after the lock is
    // released.
    Table table = ToTable(std::move(values));
    std::lock_guard lock(mutex);
    defaults.swap(table);
}

void RemoteConfigValues::SetFetched(std::map<std::string, std::string> values) {
    Table table = ToTable(std::move(values));
    std::lock_guard lock(mutex);
    fetched.swap(table);
    fetchWaiting = true;
}

bool RemoteConfigValues::Activate() {
    std::lock_guard lock(mutex);
    if (!fetchWaiting) return false;
    fetchWaiting = false;
    // The active table is replaced as a whole, so a key gone from the newest fetch falls back to
    // its default. Activating an equal fetch answers false.
    bool changed = fetched != active;
    active = fetched;
    return changed;
}

ConfigValue RemoteConfigValues::Get(std::string_view key) const {
    std::lock_guard lock(mutex);
    if (auto it = active.find(key); it != active.end()) return {it->second, ValueSource::Remote};
    if (auto it = defaults.find(key); it != defaults.end()) return {it->second, ValueSource::Default};
    return {};
}

RemoteConfigValues::Table RemoteConfigValues::Defaults() const {
    std::lock_guard lock(mutex);
    return defaults;
}
