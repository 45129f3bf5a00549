#include "platform/scene/Templates.h"

#include <map>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace {
std::map<std::string, Template, std::less<>>& Registry() {
    static std::map<std::string, Template, std::less<>> templates;
    return templates;
}

[[noreturn]] void Abandon(World& world, std::size_t objectCount, const Template& from, const char* what) {
    world.DiscardObjectsSince(objectCount);
    world.EndBatch();
    throw TemplateError("template '" + from.name + "' failed to build: " + what);
}

GameObject& Build(const Template& from, Transform* parent, const Vector3* position,
                  const Quaternion* rotation) {
    World& world = World::Current();
    const std::size_t objectCount = world.Objects().size();
    world.BeginBatch();
    GameObject* root = nullptr;
    // A half-built tree must not wake: whatever the factory made goes before the batch ends.
    try {
        root = &from.factory();
    } catch (const std::exception& e) {
        Abandon(world, objectCount, from, e.what());
    } catch (...) {
        Abandon(world, objectCount, from, "unknown exception");
    }
    root->name += "(Clone)";
    if (parent) root->transform().SetParent(parent, false);
    if (position) root->transform().SetPositionAndRotation(*position, *rotation);
    world.EndBatch();
    return *root;
}
}  // namespace

void Templates::Register(const std::string& name, TemplateFactory factory) {
    Registry()[name] = Template{name, std::move(factory)};
}

const Template* Templates::Find(std::string_view name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : &it->second;
}

GameObject& Instantiate(const Template& from, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return Build(from, parent, &position, &rotation);
}

GameObject& Instantiate(const Template& from, Transform* parent) {
    return Build(from, parent, nullptr, nullptr);
}

GameObject* Instantiate(std::string_view templateName, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    const Template* found = Templates::Find(templateName);
    if (!found) {
        Debug::LogError("no object template named '" + std::string(templateName) + "'");
        return nullptr;
    }
    try {
        return &Instantiate(*found, position, rotation, parent);
    } catch (const TemplateError& e) {
        Debug::LogError(e.what());
        return nullptr;
    }
}
