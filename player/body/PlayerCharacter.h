#pragma once
#include <functional>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "player/body/BodyParameters.h"

class Animator;
class AudioSource;
class CameraControl;
class FPSPlayer;
class FPSRigidBodyWalker;
class InputControl;
class PlayerWeapons;
class Renderer;
class SmoothMouseLook;
class ThirdPersonWeapons;
class Transform;
class WeaponBehavior;

/// What the body asks of modes it does not own; unset hooks answer as if the mode were absent.
struct BodyHooks {
    /// Whether the cover mode's player may crouch behind cover now (its body then turns side-on). Empty
    /// when there is no such player: he cannot crouch.
    static std::function<bool()> coverPlayerCanCrouch;
    static bool CoverPlayerCanCrouch() { return coverPlayerCanCrouch && coverPlayerCanCrouch(); }
};

/// The player's full body, seen when the camera is behind him: it follows and turns with the player,
/// drives its animators from the motor, input, weapon and look, shows the third-person model of the
/// weapon in hand and turns the head or spine after animation.
class PlayerCharacter : public Behaviour {
public:
    /// Side-on behind cover.
    static constexpr float kCoverYaw = 90.0f;
    /// A weapon of this third-person set shows no model in hand.
    static constexpr int kNoModelAnimType = 6;

    // Animators and bones.
    Ref<Animator> anim;
    Ref<Animator> fpBodyAnim;
    Ref<Animator> shotgunAnimComponent;
    Ref<Transform> headBone;
    Ref<Transform> chestBone;
    Ref<Transform> spineBone;
    Ref<Transform> neckBone;

    // References, found when the body starts.
    Ref<GameObject> playerObj;
    Ref<Transform> playerTransform;
    Ref<GameObject> weaponObj;
    Ref<InputControl> InputComponent;
    Ref<FPSRigidBodyWalker> walkerComponent;
    Ref<FPSPlayer> FPSPlayerComponent;
    Ref<SmoothMouseLook> SmoothMouseLookComponent;
    Ref<CameraControl> CameraControlComponent;
    Ref<WeaponBehavior> WeaponBehaviorComponent;
    Ref<PlayerWeapons> PlayerWeaponsComponent;
    Ref<Transform> myTransform;
    Ref<Transform> mainCamTransform;

    // Renderers of the third-person body, and the optional first-person one.
    std::vector<Ref<Renderer>> AllSkinnedMeshes;
    std::vector<Ref<Renderer>> AllMeshRenderers;
    Ref<GameObject> fpBodyObj;
    std::vector<Ref<Renderer>> fpBodySkinnedMeshes;
    bool displayVisibleBody = false;

    // Weapon models: one per weapon number; the number shown.
    Ref<ThirdPersonWeapons> weaponModels;
    int lastWeapon = -1;

    // Placement.
    Vector3 tempBodyPosition;
    Vector3 dampvel;
    float bodyAngAmt = 0.0f;
    float swimFireAngAmt = 0.0f;
    float slerpSpeedAmt = 12.0f;
    float tpMeshScale = 1.0f;
    float modelStandScale = 1.0f;
    float modelCrouchScale = 1.0f;
    float modelScaleAmt = 1.0f;
    float modelPosSmoothSpeed = 0.05f;
    bool tpModeState = false;
    float tpswitchTime = -16.0f;

    /// The animator parameters and their state.
    BodyParameters parameters;

    // Bone offsets after animation.
    Vector3 chestAngles;
    Vector3 spineAngles;
    Vector3 headRotation;
    Vector3 headRotationCrouch;
    bool rotateHead = false;

    // Footsteps.
    std::vector<AudioClipRef> footstep;
    Ref<AudioSource> footstepSource;

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    const MessageTable& Messages() const override;

    /// Called by the walk animations' step events.
    void Footstep();
    /// Shows the model of the weapon in hand when it changed.
    void SelectCurrentWeapon();
    /// The yaw the body turns to in third person.
    float BodyYaw() const;
    /// Where the body's feet go.
    Vector3 FeetPosition() const;

private:
    void FindRig();
    void PlaceBody(bool snap);
    void ShowBodies(bool thirdPerson);
    BodyMotion ReadMotion() const;
    BodyWeapon ReadWeapon() const;
    void OffsetBone(Transform& bone, const Vector3& angles, Quaternion& base, Quaternion& written);

    bool viewShown = false;
    bool viewKnown = false;
    Quaternion headBase, headWritten, torsoBase, torsoWritten;
};
