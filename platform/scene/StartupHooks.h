#pragma once
#include <functional>
#include <string>

/// Functions run once before the first scene loads (the game creates its persistent objects there).
class StartupHooks {
public:
    /// Registers (or replaces, by name) a hook; hooks run in registration order.
    static void Register(const std::string& name, std::function<void()> hook);
    /// Runs every hook (the engine calls this once, at boot).
    static void RunAll();
};
