#pragma once
#include <string>
#include <string_view>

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

private:
    friend class World;
    friend class GameObject;
    GameObject* owner = nullptr;
};
