/*
 * Loads the bindings once, then lets the engine's Input phase drive Input and Cursor through a
 * hook that the destructor takes out again.
 */
#include "platform/input/InputSystem.h"

#include "platform/app/Paths.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Cursor.h"
#include "platform/input/Input.h"
#include "platform/time/Time.h"

InputSystem::InputSystem(const std::string& bindingsPath) : engine(&Engine::Current()) {
    InputBindings bindings;
    std::string error;
    if (InputBindings::Load(bindingsPath, bindings, error))
        Input::SetBindings(bindings);
    else
        Debug::LogError("input bindings not loaded: " + error);
    hookId = engine->AddPhaseHook(FramePhase::Input, [] {
        Input::BeginFrame(Time::unscaledDeltaTime);
        Cursor::Apply();
    });
}

InputSystem::~InputSystem() {
    // The hook id belongs to the engine that issued it, so nothing is removed when no engine, or
    // another one, is current.
    if (Engine::HasCurrent() && &Engine::Current() == engine) engine->RemovePhaseHook(hookId);
}

std::string InputSystem::DefaultBindingsPath() {
    return Paths::AuthoredDataDir() + "/input/bindings.json";
}
