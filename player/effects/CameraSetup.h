#pragma once
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

class Camera;
class GameObject;

/// Draws the weapon in hand by the main camera alone, or by a weapon camera of its own over the world
/// (no clipping into walls, its own near plane). Applies the chosen set-up once per change.
class CameraSetup : public Behaviour {
public:
    bool TwoCameraSetup = true;
    /// The main camera, the weapon camera's object and the weapon root (found from the player when unset).
    Ref<Camera> mainCamera;
    Ref<GameObject> weaponCameraObj;
    Ref<GameObject> weaponObj;
    /// Per set-up: the main camera's layers and near plane, and the weapon's scale.
    std::uint32_t mainTwoCamMask = ~(1u << 8);
    std::uint32_t mainOneCamMask = 0xFFFFFFFFu;
    float twoCamNearPlane = 0.3f;
    float oneCamNearPlane = 0.05f;
    float weaponCamNearPlane = 0.45f;
    Vector3 twoCamWeaponScale = Vector3::one;
    Vector3 oneCamWeaponScale = Vector3::one;
    /// The set-up in force (-1 before the first).
    int appliedState = -1;

    void Start() override;
    void Update() override;

private:
    void Apply(bool twoCameras);
};
