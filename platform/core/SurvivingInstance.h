#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"

/// The one instance of a singleton that lives across scene loads: `instance` when it is set, else the
/// first active T of the loaded scenes, which from then on is kept across loads. Null when there is none
/// (or no engine runs). Callers that may come before the object's own Awake find it this way.
template <class T>
T* FindSurvivingInstance(Ref<T>& instance) {
    if (!instance && World::HasCurrent()) {
        if (T* found = FindObjectOfType<T>()) {
            instance = found;
            Object::DontDestroyOnLoad(found->gameObject());
        }
    }
    return instance.get();
}
