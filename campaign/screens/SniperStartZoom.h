#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

/// The level-start look at the level: its objectives for a moment, then the objectives panel that
/// waits for the player (Assault only once the fifth level is done; Sniper and the cover mode always).
class SniperStartZoom : public Behaviour {
public:
    /// The HUD hidden while the start camera runs.
    Ref<GameObject> gameUI;

    void Start() override;
    void OnDisable() override;
    void starting();
    void CloseIntro();
    const MessageTable& Messages() const override;
};
