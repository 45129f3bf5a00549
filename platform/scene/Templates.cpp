/*
 * Keeps object factories by name and builds clones from them. Each Instantiate overload ends in
 * one build routine, which opens a batch on the current world, runs the factory, names, parents
 * and poses the root, runs the caller's configuration and closes the batch. A failure in the
 * factory or the configuration discards the new objects and surfaces as TemplateError, which the
 * by-name overload turns into a log entry and nullptr.
 */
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

// The objects must be discarded before the batch ends, because ending it is what lets them wake.
// Closing the batch here also keeps it balanced when the error leaves the build.
[[noreturn]] void Abandon(World& world, std::size_t objectCount, const Template& from, const char* step,
                          const char* what) {
    world.DiscardObjectsSince(objectCount);
    world.EndBatch();
    throw TemplateError("template '" + from.name + "' failed to " + step + ": " + what);
}

// Runs one step of the build; when it throws, the half-made tree goes before anything of it wakes.
template <class Step>
void Guarded(World& world, std::size_t objectCount, const Template& from, const char* name, Step&& step) {
    try {
        step();
    } catch (const std::exception& e) {
        Abandon(world, objectCount, from, name, e.what());
    } catch (...) {
        // Gives exceptions not derived from std::exception the same clean-up and error type.
        Abandon(world, objectCount, from, name, "unknown exception");
    }
}

GameObject& Build(const Template& from, Transform* parent, const Vector3* position,
                  const Quaternion* rotation, const CloneConfigure& configure) {
    World& world = World::Current();
    // Taken before the factory runs, it marks where the new objects start: with 5 objects before
    // and 3 built, a failure discards back to 5.
    const std::size_t objectCount = world.Objects().size();
    world.BeginBatch();
    GameObject* root = nullptr;
    Guarded(world, objectCount, from, "build", [&] { root = &from.factory(); });
    root->name += "(Clone)";
    if (parent) root->transform().SetParent(parent, false);
    // Position and rotation come as a pair, so testing one is enough. The pose is set after
    // parenting so that it holds under the new parent.
    if (position) root->transform().SetPositionAndRotation(*position, *rotation);
    if (configure) Guarded(world, objectCount, from, "configure its clone", [&] { configure(*root); });
    world.EndBatch();
    return *root;
}
}  // namespace

void Templates::Register(const std::string& name, TemplateFactory factory) {
    Registry()[name] = Template{name, std::move(factory)};
}

// The pointer stays good as other templates are added; registering this name again changes what it
// points to.
const Template* Templates::Find(std::string_view name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : &it->second;
}

GameObject& Instantiate(const Template& from, const Vector3& position, const Quaternion& rotation,
                        Transform* parent, const CloneConfigure& configure) {
    return Build(from, parent, &position, &rotation, configure);
}

GameObject& Instantiate(const Template& from, Transform* parent, const CloneConfigure& configure) {
    return Build(from, parent, nullptr, nullptr, configure);
}

GameObject* Instantiate(std::string_view templateName, const Vector3& position, const Quaternion& rotation,
                        Transform* parent, const CloneConfigure& configure) {
    const Template* found = Templates::Find(templateName);
    if (!found) {
        Debug::LogError("no object template named '" + std::string(templateName) + "'");
        return nullptr;
    }
    try {
        return &Instantiate(*found, position, rotation, parent, configure);
    } catch (const TemplateError& e) {
        Debug::LogError(e.what());
        return nullptr;
    }
}
