/*
 * Gives each object an id and a shared life token, and passes destroy and keep requests on to the
 * current world.
 */
#include "platform/core/Object.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/time/Time.h"

namespace {
std::int64_t nextInstanceId = 1;
}

Object::Object() : instanceId(nextInstanceId++), token(std::make_shared<LifeToken>()) {}

// Refs share ownership of the token, so it outlives the object and they can read the flag without
// touching freed memory.
Object::~Object() {
    token->alive = false;
}

void Object::Destroy(Object* object, float delay) {
    if (!object || !World::HasCurrent()) return;
    World::Current().RequestDestroy(*object, delay, Time::timeAsDouble);
}

void Object::DestroyImmediate(Object* object) {
    if (!object || !World::HasCurrent()) return;
    World::Current().DestroyImmediately(*object);
}

void Object::DontDestroyOnLoad(Object* object) {
    if (!object) return;
    GameObject* gameObject = dynamic_cast<GameObject*>(object);
    // A component stands for its own game object, not for the root above it, so one on a child
    // object ends in the warning below.
    if (auto* component = dynamic_cast<Component*>(object)) gameObject = &component->gameObject();
    if (!gameObject) return;
    if (gameObject->transform().parent()) {
        Debug::LogWarning("DontDestroyOnLoad only works for root objects; '" + gameObject->name +
                          "' has a parent");
        return;
    }
    World::Current().KeepAcrossLoads(*gameObject);
}
