#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/time/Routine.h"

class Camera;
class GameManager;

/// The level-start camera. In Sniper levels it looks at the level's target from close by and flies back
/// to the player; in the cover mode, and in Assault once the fifth level is done, it shows the level's
/// objectives for a moment before the objectives panel waits for the player. Every way ends with this
/// camera off and the main camera on.
class SniperStartZoom : public Behaviour {
public:
    /// One target point per Sniper level (index = level - 1).
    std::vector<Ref<Transform>> targets;
    /// How far the fly-back has come: 0 at the target, 1 at the player.
    float lerpAmount = 0.0f;
    /// Speed of the fly-back (share per second, eased toward the end).
    float step = 0.85f;
    /// The Sniper level's index into `targets`.
    int level = 0;
    /// The fly-back runs.
    bool move = false;
    /// The HUD hidden while the start camera runs.
    Ref<GameObject> gameUI;

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void starting();
    const MessageTable& Messages() const override;

private:
    Routine AssaultIntro();
    Routine SniperIntro();
    Routine OtherIntro();
    void ClosingStep();
    void EndFlight();
    /// This camera goes (drawn on top until then) and the component with it.
    void SwitchOff();
    Camera* OwnCamera() const;

    /// Where the fly-back starts.
    Ref<Transform> flightStart;
};
