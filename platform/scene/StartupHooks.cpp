#include "platform/scene/StartupHooks.h"

#include <exception>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

namespace {
std::vector<std::pair<std::string, std::function<void()>>>& Hooks() {
    static std::vector<std::pair<std::string, std::function<void()>>> hooks;
    return hooks;
}
}  // namespace

void StartupHooks::Register(const std::string& name, std::function<void()> hook) {
    for (auto& entry : Hooks()) {
        if (entry.first == name) {
            entry.second = std::move(hook);
            return;
        }
    }
    Hooks().emplace_back(name, std::move(hook));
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
