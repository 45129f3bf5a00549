#pragma once
#include <functional>
#include <string>

/// The one registry of process-wide state that tests put back between runs: engine statics and the
/// game's statics that survive scene loads.
class StaticReset {
public:
    /// Adds (or replaces, by name) a function that puts some static state back to its start value.
    static void Register(const std::string& name, std::function<void()> reset);
    /// Runs the engine's own resets, then every registered one in registration order.
    static void ResetAll();
};
