#include "platform/core/GameObject.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/World.h"

GameObject::GameObject(World& world, std::string name) : name(std::move(name)), world(&world) {
    auto transform = std::make_unique<Transform>();
    transformComponent = transform.get();
    Attach(std::move(transform), ComponentTypeId<Transform>(), false, 0);
}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name) {
    return World::Current().CreateObject(std::move(name));
}

Component& GameObject::Attach(std::unique_ptr<Component> component, int typeId, bool isBehaviour,
                              unsigned callbacks) {
    component->owner = this;
    component->typeId = typeId;
    component->behaviour = isBehaviour;
    if (isBehaviour) static_cast<Behaviour*>(component.get())->callbacks = callbacks;
    Component& added = *component;
    components.push_back(std::move(component));
    world->OnComponentAdded(*this, added);
    return added;
}

void GameObject::SetActive(bool value) {
    if (activeSelfFlag == value) return;
    activeSelfFlag = value;
    world->OnActiveChanged(*this);
}

bool GameObject::Receive(std::string_view message, const MessageArg& arg) {
    bool received = false;
    // An earlier receiver may destroy this object, or a later component, at once: the dead hear nothing.
    for (std::size_t i = 0; i < components.size() && Token()->alive; ++i) {
        Behaviour* behaviour = AsBehaviour(components[i].get());
        if (!behaviour || !behaviour->Token()->alive) continue;
        const MessageEntry* entry = behaviour->Messages().Find(message);
        if (!entry) continue;
        received = true;
        GuardedCall(*behaviour, entry->name.c_str(), [&] {
            if (!entry->handler(*behaviour, arg))
                Debug::LogError("SendMessage " + std::string(message) + ": argument of the wrong type for '" +
                                name + "'");
        });
    }
    return received;
}

void GameObject::SendMessage(std::string_view message, const MessageArg& arg, SendMessageOptions options) {
    bool received = activeInHierarchy() && Receive(message, arg);
    if (!received && options == SendMessageOptions::RequireReceiver)
        Debug::LogError("SendMessage " + std::string(message) + " has no receiver on '" + name + "'");
}

void GameObject::BroadcastMessage(std::string_view message, const MessageArg& arg,
                                  SendMessageOptions options) {
    std::vector<GameObject*> targets;
    std::vector<Transform*> stack{&transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        if (!t->gameObject().activeInHierarchy()) continue;
        targets.push_back(&t->gameObject());
        for (auto it = t->Children().rbegin(); it != t->Children().rend(); ++it)
            stack.push_back(*it);
    }
    bool received = false;
    for (GameObject* target : targets)
        received = target->Receive(message, arg) || received;
    if (!received && options == SendMessageOptions::RequireReceiver)
        Debug::LogError("BroadcastMessage " + std::string(message) + " has no receiver under '" + name + "'");
}

namespace {
bool Alive(const GameObject& object) {
    return object.Token()->alive;
}
}  // namespace

GameObject* GameObject::Find(std::string_view path) {
    if (path.empty()) return nullptr;
    bool fromRoot = path.front() == '/';
    if (fromRoot) path.remove_prefix(1);
    std::string_view first = path.substr(0, path.find('/'));
    std::string_view rest = first.size() < path.size() ? path.substr(first.size() + 1) : std::string_view();
    for (const auto& object : World::Current().Objects()) {
        if (!Alive(*object) || !object->activeInHierarchy() || object->name != first) continue;
        bool isRoot = !object->transform().parent();
        if (rest.empty()) {
            if (!fromRoot || isRoot) return object.get();
            continue;
        }
        if (!isRoot) continue;
        Transform* found = object->transform().Find(rest);
        if (found && found->gameObject().activeInHierarchy()) return &found->gameObject();
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (const auto& object : World::Current().Objects())
        if (Alive(*object) && object->activeInHierarchy() && object->tag == tag) return object.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    for (const auto& object : World::Current().Objects())
        if (Alive(*object) && object->activeInHierarchy() && object->tag == tag)
            found.push_back(object.get());
    return found;
}

Component* detail::FindFirstComponent(ComponentRegistry::Match match, bool includeInactive) {
    return World::Current().Components().First(match, includeInactive);
}

const std::vector<Component*>& detail::FindAllComponents(ComponentRegistry::Match match,
                                                         bool includeInactive) {
    static std::vector<Component*> scratch;
    scratch.clear();
    World::Current().Components().All(match, includeInactive, scratch);
    return scratch;
}
