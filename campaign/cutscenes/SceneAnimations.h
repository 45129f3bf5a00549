#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

/// A grenade shown in a soldier's hand by the events of his throwing animation.
class NadeScene : public Behaviour {
public:
    Ref<GameObject> HandNade;

    void ShowHandNade();
    void HideHandNade();
    const MessageTable& Messages() const override;
};

/// A soldier of a scripted scene that walks his beat or sits, by his animator.
class SoldierScene : public Behaviour {
public:
    bool isPatrol = false;

    void OnEnable() override;
};
