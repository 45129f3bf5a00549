#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

class World;

/// An object of a scene: a name, tag and layer, an active switch, a transform and components.
class GameObject : public Object {
public:
    std::string name;
    std::string tag = "Untagged";
    /// Physics and camera layer, 0..31.
    int layer = 0;

    /// Creates an empty active object at the origin, in the active scene (or the one being built).
    static GameObject& Create(std::string name = "GameObject");
    ~GameObject() override;

    Transform& transform() const { return *transformComponent; }
    /// The object's own switch, and whether it and all its parents are active.
    bool activeSelf() const { return activeSelfFlag; }
    bool activeInHierarchy() const { return activeInHierarchyFlag; }
    /// Activates or deactivates the object; OnEnable / OnDisable run once per actual change.
    void SetActive(bool value);
    bool CompareTag(std::string_view value) const { return tag == value; }
    /// Handle of the scene the object belongs to (-1: kept across loads).
    int sceneHandle() const { return sceneId; }

    /// Adds a component; on an active object its Awake and OnEnable run at once.
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    /// Every component, in the order added; one destroyed this frame stays listed (with a dead token,
    /// never active and enabled) until the frame ends, so walks by index stay valid. Lookups skip it.
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    /// Calls the exposed method `message` on every behaviour of this active object. With
    /// RequireReceiver an error is logged when none exposes it.
    void SendMessage(std::string_view message, const MessageArg& arg = {},
                     SendMessageOptions options = SendMessageOptions::RequireReceiver);
    /// The same on this object and all its active children.
    void BroadcastMessage(std::string_view message, const MessageArg& arg = {},
                          SendMessageOptions options = SendMessageOptions::RequireReceiver);

    /// The first active object with this name ("a/b" names a path from a root), or nullptr.
    static GameObject* Find(std::string_view name);
    /// The first active object with this tag, or nullptr; all of them.
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class World;
    GameObject(World& world, std::string name);
    Component& Attach(std::unique_ptr<Component> component, int typeId, bool isBehaviour, unsigned callbacks);
    bool Receive(std::string_view message, const MessageArg& arg);

    World* world;
    std::vector<std::unique_ptr<Component>> components;
    Transform* transformComponent = nullptr;
    bool activeSelfFlag = true;
    bool activeInHierarchyFlag = true;
    int sceneId = 0;
};

namespace detail {
// A class has a per-frame callback when it (or a base below Behaviour) declares it.
template <class T>
constexpr unsigned CallbackBitsOf() {
    if constexpr (!std::is_base_of_v<Behaviour, T>) {
        return 0;
    } else {
        unsigned bits = 0;
        if (!std::is_same_v<decltype(&T::Update), decltype(&Behaviour::Update)>) bits |= 1;
        if (!std::is_same_v<decltype(&T::FixedUpdate), decltype(&Behaviour::FixedUpdate)>) bits |= 2;
        if (!std::is_same_v<decltype(&T::LateUpdate), decltype(&Behaviour::LateUpdate)>) bits |= 4;
        return bits;
    }
}

Component* FindFirstComponent(ComponentRegistry::Match match, bool includeInactive);
/// A scratch list (reused, so lookups allocate nothing once it has grown) of every matching component.
const std::vector<Component*>& FindAllComponents(ComponentRegistry::Match match, bool includeInactive);
}  // namespace detail

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    Attach(std::move(component), ComponentTypeId<T>(), std::is_base_of_v<Behaviour, T>,
           detail::CallbackBitsOf<T>());
    return added;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& component : components)
        if (IsComponentOf<T>(*component) && component->Token()->alive) return ComponentAs<T>(component.get());
    return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& component : components)
        if (IsComponentOf<T>(*component) && component->Token()->alive)
            out.push_back(ComponentAs<T>(component.get()));
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : transform().Children())
        if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    GetComponents<T>(out);
    for (Transform* child : transform().Children())
        child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        if (T* found = t->gameObject().GetComponent<T>()) return found;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner->GetComponentInChildren<T>(includeInactive);
}

template <class T>
T* Component::GetComponentInParent() const {
    return owner->GetComponentInParent<T>();
}

/// The first component of type T (or a subclass) on an active object, in object (creation) order then
/// component order, or nullptr. Visits only the instances of matching classes and allocates nothing.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return ComponentAs<T>(detail::FindFirstComponent(&IsComponentOf<T>, includeInactive));
}

/// Every component of type T on active objects, in the same order.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    const std::vector<Component*>& all = detail::FindAllComponents(&IsComponentOf<T>, includeInactive);
    std::vector<T*> found;
    found.reserve(all.size());
    for (Component* component : all)
        found.push_back(ComponentAs<T>(component));
    return found;
}
