#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/time/Routine.h"

class Camera;
class FPSPlayer;

/// The grenade fly-by: with the game frozen, the cut-scene's camera flies to an enemy's first grenade,
/// pauses there, and flies back to the player, who cannot be hurt meanwhile; play goes on as it
/// arrives, and the HUD returns five seconds later. All motion and waits are in real time.
class GrenadeCutScene : public Behaviour {
public:
    enum class State { Forward = 0, Barckward = 1, Done = 2 };

    /// Units per real second.
    float speed = 1.0f;
    Ref<FPSPlayer> _fpsPlayer;
    Ref<GameObject> grenadeCutScenePanel;
    Ref<GameObject> crosshair;
    /// The grenade, and the player.
    Ref<Transform> target_1;
    Ref<Transform> target_2;
    State _state = State::Forward;
    /// The way there, and the way back, are finished.
    bool moveForward = false;
    bool moveBackward = false;

    void OnEnable() override;
    void Update() override;

    /// Takes a grenade for the fly-by: the camera starts from the player's view. False while a fly-by
    /// is already under way (the game is not frozen again).
    bool TakeGrenade(GameObject& grenade);
    /// Arms the fly-by for the first Assault level whose soldiers throw grenades (from the fourth level
    /// on), once per install: the key is set only while it was never written.
    static void ArmForThisLevel();

private:
    void Forward(float step);
    void BackStep(float step);
    void LookAtGrenade();
    FPSPlayer* Player() const;
    Routine Closing();

    Vector3 grenadeSeenAt;
    /// Real time from which the camera steps back.
    double backStepsFrom = 0.0;
    bool closing = false;
};
