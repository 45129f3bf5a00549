#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

/// Hides its characters until the player walks into its trigger, then shows them and goes.
class MonsterTrigger : public Behaviour {
public:
    std::vector<Ref<GameObject>> npcsToTrigger;
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
};

/// Hides its characters until a scene event calls `ActivateObject`.
class MonsterItemTrap : public Behaviour {
public:
    std::vector<Ref<GameObject>> npcsToTrigger;
    void Start() override;
    void ActivateObject();
    const MessageTable& Messages() const override;
};
