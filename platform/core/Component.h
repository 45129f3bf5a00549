#pragma once
#include <string>
#include <string_view>

#include "platform/core/ComponentType.h"
#include "platform/core/Messages.h"
#include "platform/core/Object.h"

class GameObject;
class Transform;

/// A part of a game object: its transform, a behaviour, a collider... Owned by its game object.
class Component : public Object {
public:
    /// The object this component belongs to.
    GameObject& gameObject() const { return *owner; }
    /// The transform of that object.
    Transform& transform() const;
    /// The object's name and tag.
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    /// The first component of type T on the same object, or nullptr.
    template <class T>
    T* GetComponent() const;
    /// The first T on this object or its active children (depth first), or nullptr.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    /// The first T on this object or one of its parents, or nullptr.
    template <class T>
    T* GetComponentInParent() const;

    /// Calls the method `message` on every behaviour of this object (see GameObject::SendMessage).
    void SendMessage(std::string_view message, const MessageArg& arg = {},
                     SendMessageOptions options = SendMessageOptions::RequireReceiver) const;

    /// The dense id of this component's own class (see ComponentTypeId).
    int TypeId() const { return typeId; }
    /// Whether this component is a Behaviour, known when it was added.
    bool IsBehaviour() const { return behaviour; }

private:
    friend class World;
    friend class GameObject;
    GameObject* owner = nullptr;
    int typeId = -1;
    bool behaviour = false;
};

template <class T>
bool IsComponentOf(const Component& component) {
    const int id = component.TypeId();
    if (id == ComponentTypeId<T>()) return true;
    if constexpr (std::is_final_v<T>) {
        return false;
    } else {
        // Per class of component: 0 not yet known, 1 a T, -1 not a T. A fixed table, so no lookup ever
        // allocates; classes beyond it (far more than the game has) are cast each time.
        static signed char known[kRememberedComponentTypes] = {};
        if (id >= kRememberedComponentTypes) return dynamic_cast<const T*>(&component) != nullptr;
        signed char& answer = known[id];
        if (answer == 0) answer = dynamic_cast<const T*>(&component) ? 1 : -1;
        return answer > 0;
    }
}
