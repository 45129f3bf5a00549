// The gun's own motion and light: angles smoothed toward the view model's target, the roll after every
// frame's updates, and the weapon light that follows the camera or the player's shoulder.
#include "platform/audio/AudioSource.h"
#include "platform/math/Mathf.h"
#include "platform/render/Light.h"
#include "platform/time/Time.h"
#include "player/FPSPlayer.h"
#include "player/weapons/Ironsights.h"
#include "player/weapons/WeaponBehavior.h"
#include "player/weapons/WeaponPivot.h"

namespace {
// Smoothing times handed to SmoothDampAngle, in seconds: a larger value lets the gun trail further
// behind its target.
constexpr float kGunAngleSmoothing = 0.14f;
constexpr float kRollSmoothing = 0.1f;
constexpr float kStrafeRollRate = 7.0f;
// Aiming draws the model back to its start position this fast (units per smoothed second).
constexpr float kZoomRecentreSpeed = 0.05f;
// The light over the shoulder in third person: behind, above and to the right of the player.
constexpr float kLightBehind = 1.2f;
constexpr float kLightAbove = 0.5f;
constexpr float kLightRight = 0.5f;

// Returns zero when the player or the pivot is missing, so callers can add the offset without a
// check of their own.
Vector3 PivotOffset(const FPSPlayer* player) {
    const WeaponPivot* pivot = player ? player->WeaponPivotComponent.get() : nullptr;
    return pivot ? pivot->animOffsetTarg : Vector3::zero;
}
}  // namespace

// Turns the weapon's own transform, while UpdateRoll turns the mesh. A zero step leaves the angles
// and their velocities as they were.
void WeaponBehavior::UpdateGunAngles() {
    const float step = Time::smoothDeltaTime;
    if (unarmed || step <= 0.0f) return;
    // The pivot's animation turns the weapon's yaw; its roll joins in the roll after the frame.
    Vector3 target = gunAnglesTarget;
    // The yaw goes into a local copy; adding it to gunAnglesTarget itself would pile it up frame
    // after frame.
    target.y += PivotOffset(fpsPlayer.get()).y;
    // Each axis keeps its velocity between frames. The angle form takes the short way round, so
    // 350 to 10 turns 20 degrees forward, not 340 back.
    gunAngles.x = Mathf::SmoothDampAngle(gunAngles.x, target.x, gunAngleVel.x, kGunAngleSmoothing,
                                         Mathf::Infinity, step);
    gunAngles.y = Mathf::SmoothDampAngle(gunAngles.y, target.y, gunAngleVel.y, kGunAngleSmoothing,
                                         Mathf::Infinity, step);
    gunAngles.z = Mathf::SmoothDampAngle(gunAngles.z, target.z, gunAngleVel.z, kGunAngleSmoothing,
                                         Mathf::Infinity, step);
    transform().SetLocalEulerAngles(gunAngles);
}

void WeaponBehavior::LateUpdate() {
    if (Time::timeScale > 0.0f && Time::deltaTime > 0.0f && Time::smoothDeltaTime > 0.0f) UpdateRoll();
}

void WeaponBehavior::UpdateRoll() {
    const float step = Time::smoothDeltaTime;
    float target = 0.0f;
    // Until fireRate has passed since the last shot the target stays 0, which rolls the gun back
    // to neutral. A backstab roll wins over a block roll.
    if (Time::time - shootStartTime > fireRate) {
        if (rig.canBackstab)
            target = backstabRoll;
        else if (zoomIsBlock && rig.zoomed)
            target = blockRoll;
    }
    weapRollAmtSmoothed = Mathf::SmoothDampAngle(weapRollAmtSmoothed, target, rollAngleVel, kRollSmoothing,
                                                 Mathf::Infinity, step);
    // Closes a share of the gap each frame: at a step of 0.02 that is 0.14 of it. The clamp stops
    // a step longer than 1/7 second from overshooting.
    strafeSmoothed += (rig.inputX - strafeSmoothed) * Mathf::Clamp01(kStrafeRollRate * step);
    const Ironsights* sights = fpsPlayer ? fpsPlayer->IronsightsComponent.get() : nullptr;
    const float animationTilt =
        sights && weaponAnimAngleZ ? weaponAnimAngleZ() * sights->weapAngleBobAmt.z : 0.0f;
    // The full roll wanted this frame. It is worked out even when there is no mesh to turn.
    rollRot = initialRollAngle + weapRollAmtSmoothed + (sights ? sights->side : 0.0f) * rollSwayAmt +
              PivotOffset(fpsPlayer.get()).z - strafeRoll * strafeSmoothed - animationTilt;
    if (!weaponMesh) return;
    Transform& model = weaponMesh->transform();
    // The signed turn still missing from the mesh's present roll: at 350 with rollRot 5 it is 15.
    // Passing rollRot itself to RotateAround would add the whole roll again each frame.
    rollNeutralAngle = Mathf::DeltaAngle(model.localEulerAngles().z, rollRot);
    // Turning about a point away from the mesh's origin also shifts its position, and this pulls
    // it back while aiming. A zoom that blocks is left out.
    if (rig.zoomed && !zoomIsBlock)
        model.SetLocalPosition(
            Vector3::MoveTowards(model.localPosition(), weaponMeshInitalPos, kZoomRecentreSpeed * step));
    if (showEffects && muzzleFlashTransform)
        model.RotateAround(muzzleFlashTransform->position(), model.forward(), rollNeutralAngle);
    else if (shotOrigin)
        model.RotateAround(shotOrigin->position(), model.forward(), rollNeutralAngle);
}

// Placing runs every frame, lit or not, so a light just switched on already stands in the right
// spot.
void WeaponBehavior::UpdateLight() {
    if (!useLight || !lightBaseObj) return;
    PlaceLight();
    const bool pressed = rig.flashlightPress || (useZoomSwitch && rig.zoomPress);
    if (pressed) ToggleLight();
}

void WeaponBehavior::PlaceLight() {
    Transform* lamp = spot ? &spot->transform() : nullptr;
    if (!lamp) return;
    // Zooming in third person uses the camera placement.
    const bool thirdPerson = ThirdPerson() && !rig.zoomed;
    if (!thirdPerson && mainCamTransform) {
        Quaternion facing = lightBaseObj->rotation();
        // Multiplying on the right makes this a half turn about the light's own up axis, not the
        // world's.
        if (flipLightFacing) facing = facing * Quaternion::Euler(0.0f, 180.0f, 0.0f);
        lamp->SetPositionAndRotation(mainCamTransform->position(), facing);
    } else if (thirdPerson && playerTransform) {
        const Transform& body = *playerTransform;
        lamp->SetPositionAndRotation(body.position() - body.forward() * kLightBehind +
                                         body.up() * kLightAbove + body.right() * kLightRight,
                                     body.rotation());
    }
}

void WeaponBehavior::ToggleLight() {
    if (otherfx && noammoSnd) otherfx->PlayOneShot(noammoSnd, 1.0f);
    lightOn = !lightOn;
    ApplyLight();
}

// Carries lightOn to whichever of the three parts exist. Code that changes lightOn must call this
// for the change to show.
void WeaponBehavior::ApplyLight() {
    if (!useLight) return;
    if (lightConeMesh) lightConeMesh->SetActive(lightOn);
    if (spot) spot->SetEnabled(lightOn);
    if (point) point->SetEnabled(lightOn);
}
