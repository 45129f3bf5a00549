#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

class GameObject;
class Transform;

/// Builds a fresh object tree and returns its root.
using TemplateFactory = std::function<GameObject&()>;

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

/// Builds a template's tree at a world pose, under `parent` if given. The root is named "<name>(Clone)";
/// its components wake once the whole tree exists.
GameObject& Instantiate(const Template& from, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
/// The same at the template's own pose, under `parent`.
GameObject& Instantiate(const Template& from, Transform* parent = nullptr);
/// By name; nullptr (and an error) when no template has it.
GameObject* Instantiate(std::string_view templateName, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
