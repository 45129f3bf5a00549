#pragma once
#include <string>

/// Keeps the Input state in step with the running engine: at the start of each frame's Input phase the
/// waiting events take effect and the cursor state the game asked for goes to the window. Made with the
/// bindings file (data/input/bindings.json unless told).
class InputSystem {
public:
    /// Hooks into the running engine and loads the bindings; a missing or bad file is logged and leaves
    /// no virtual axes or buttons. Destroy it before the engine.
    explicit InputSystem(const std::string& bindingsPath = DefaultBindingsPath());
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    /// The authored bindings file.
    static std::string DefaultBindingsPath();

private:
    int hookId = 0;
    class Engine* engine;
};
