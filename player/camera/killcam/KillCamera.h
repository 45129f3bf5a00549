#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/time/Routine.h"

class Camera;
class FakeFire;
class Transform;

/// The camera of the last enemy's kill in Assault: it flies (on real time) from where it stands to just
/// above the enemy's struck part, watching it; within reach it sets the fake gun spraying, slows the game
/// for a moment, and 5 real seconds later gives the player his look back. The scene holds one, active,
/// with its camera and this component off until the finish turns them on.
class KillCamera : public Behaviour {
public:
    Ref<FakeFire> _fakeFire;
    /// Metres per real second.
    float speed = 20.0f;
    /// The part of the enemy to fly to.
    Ref<Transform> target_1;
    /// The camera turned on with it.
    Ref<Camera> killCamera;
    bool moveForward = false;
    bool runOnce = false;

    void Update() override;

private:
    void Arrive();
    Routine GiveLookBack();
};
