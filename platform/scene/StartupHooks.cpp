/*
 * Keeps named start-up functions and runs them in turn; a std::exception from one is logged and
 * the next still runs.
 */
#include "platform/scene/StartupHooks.h"

#include <exception>
#include <utility>

#include "platform/core/NamedList.h"

#include "platform/core/Log.h"

namespace {
// Built on first use, so hooks can be registered during static initialisation.
NamedList<std::function<void()>>& Hooks() {
    static NamedList<std::function<void()>> list;
    return list;
}
}  // namespace

void StartupHooks::Register(const std::string& name, std::function<void()> hook) {
    Hooks().Set(name, std::move(hook));
}

void StartupHooks::RunAll() {
    for (auto& [name, hook] : Hooks()) {
        try {
            hook();
        } catch (const std::exception& e) {
            Debug::LogError("start-up hook '" + name + "' failed: " + e.what());
        }
    }
}
