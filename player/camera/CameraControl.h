#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

/// The main camera's control. So far the members the player body reads; following, bob and the third
/// person view fill it in.
class CameraControl : public Behaviour {
public:
    /// The view is behind the player.
    bool thirdPersonActive = false;
    /// The weapon root under the camera.
    Ref<GameObject> weaponObj;
    /// Third-person distances of the camera.
    float zoomDistance = 0.0f;
    float currentDistance = 0.0f;
};
