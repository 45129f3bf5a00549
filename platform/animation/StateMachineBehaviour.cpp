/*
 * Keeps a process-wide map from names to factories: registration fills it, and creation looks a
 * name up and runs its factory for a fresh instance.
 */
#include "platform/animation/StateMachineBehaviour.h"

#include <map>

namespace {
std::map<std::string, StateBehaviourRegistry::Factory, std::less<>>& Factories() {
    // Built on first call, so registrations made during static initialization already find it.
    static std::map<std::string, StateBehaviourRegistry::Factory, std::less<>> factories;
    return factories;
}
}  // namespace

void StateBehaviourRegistry::Register(const std::string& name, Factory factory) {
    Factories()[name] = std::move(factory);
}

std::unique_ptr<StateMachineBehaviour> StateBehaviourRegistry::Create(std::string_view name) {
    auto it = Factories().find(name);
    return it == Factories().end() ? nullptr : it->second();
}
