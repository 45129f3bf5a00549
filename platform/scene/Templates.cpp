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

GameObject& Build(const Template& from, Transform* parent, const Vector3* position,
                  const Quaternion* rotation) {
    World& world = World::Current();
    world.BeginBatch();
    GameObject* root = nullptr;
    try {
        root = &from.factory();
    } catch (...) {
        world.EndBatch();
        throw;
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
    return &Instantiate(*found, position, rotation, parent);
}
