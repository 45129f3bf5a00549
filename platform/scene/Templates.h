#pragma once
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

class GameObject;
class Transform;

/// Builds a fresh object tree and returns its root.
using TemplateFactory = std::function<GameObject&()>;
/// Sets up one clone (the bullet's damage, the bot's team) before anything of it wakes.
using CloneConfigure = std::function<void(GameObject&)>;

/// A named object template (the scenes' prefabs).
struct Template {
    std::string name;
    TemplateFactory factory;
};

/// The registry of templates by name.
class Templates {
public:
    /// Registers (or replaces) a template.
    static void Register(const std::string& name, TemplateFactory factory);
    /// The template of this name, or nullptr.
    static const Template* Find(std::string_view name);
};

/// What Instantiate throws when a template's factory fails; what the factory built is gone by then.
class TemplateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Builds a template's tree at a world pose, under `parent` if given. The root is named "<name>(Clone)";
/// then `configure`, if given, runs on the root, and only then do the tree's components wake, so a field
/// set there is seen in Awake. When the factory or `configure` throws, every object built is destroyed
/// before any woke, and TemplateError is thrown.
GameObject& Instantiate(const Template& from, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr, const CloneConfigure& configure = {});
/// The same at the template's own pose, under `parent`.
GameObject& Instantiate(const Template& from, Transform* parent = nullptr,
                        const CloneConfigure& configure = {});
/// By name; nullptr (and an error) when no template has it or its factory or `configure` fails.
GameObject* Instantiate(std::string_view templateName, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr, const CloneConfigure& configure = {});
