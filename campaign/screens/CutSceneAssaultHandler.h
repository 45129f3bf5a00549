#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

/// Starts a campaign level: switches the level's manager on (which sets the level up) and picks the
/// drawing quality and resolution for the device's memory and screen.
class CutSceneAssaultHandler : public Behaviour {
public:
    static Ref<CutSceneAssaultHandler> instance;
    /// Holds the level's `GameManager`; the intro's objects; the fence hidden on the first level.
    Ref<GameObject> game;
    Ref<GameObject> cutSceneData;
    Ref<GameObject> Fence;

    void OnEnable() override;
};
