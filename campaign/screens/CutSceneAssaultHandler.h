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
    /// Shown when the drop intro is skipped: the mini-map, the health bar and the level's sounds.
    Ref<GameObject> map;
    Ref<GameObject> healthBar;
    Ref<GameObject> SFX;

    void OnEnable() override;
    /// The handler's share of skipping the drop intro: the intro's objects go, the level's manager
    /// switches on and the HUD pieces show.
    void SkipDropIntro();
};
