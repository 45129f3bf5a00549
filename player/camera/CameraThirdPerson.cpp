// The main camera's view switching and the third-person orbit with its line-of-sight pull-in.
#include <cmath>

#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/time/Time.h"
#include "player/FPSPlayer.h"
#include "player/InputControl.h"
#include "player/camera/CameraControl.h"
#include "player/camera/SmoothMouseLook.h"
#include "player/motor/FPSRigidBodyWalker.h"
#include "player/weapons/PlayerWeapons.h"

namespace {
// Serves both as the entry gap and as the margin at which SwitchBack counts the camera as close
// enough.
constexpr float kEnterDistanceGap = 0.2f;
constexpr float kSprintEnterGap = 0.35f;
constexpr float kEnterZoomShare = 0.65f;
constexpr float kPullInTime = 0.15f;
constexpr float kSwitchBackTime = 0.075f;
constexpr float kOffsetHeightCentre = 1.25f;
}  // namespace

// Handles a press, a hold and a release in turn. The release part runs on the first frame without
// the hold and then clears the pending press.
void CameraControl::SwitchViews() {
    const InputControl* input = InputComponent.get();
    if (!allowThirdPerson || !input) return;
    if (input->toggleCameraDown) {
        tpPressTime = Time::time;
        // Marks a press that has itself switched to third person, so releasing it quickly does not
        // switch straight back.
        tpPressState = !thirdPersonActive;
        if (!thirdPersonActive) thirdPersonActive = true;
    }
    if (input->toggleCameraHold) {
        rotating = thirdPersonActive && !Zoomed() && Time::time - tpPressTime > kOrbitHold;
        return;
    }
    // A negative time means no press is pending. LateUpdate runs this only at times above 0, so a
    // real press cannot be mistaken for it.
    if (tpPressTime < 0.0f) return;
    // The tap limit follows the frame length: 0.6 s at 0.02 s a frame, 0.3 s at 0.01 s.
    const bool tap = Time::time - tpPressTime < kTapFrames * Time::deltaTime;
    if (tap && !tpPressState && thirdPersonActive && allowFirstPerson) tpSwitching = true;
    tpPressTime = -10.0f;
    tpPressState = false;
    rotating = false;
}

// A weapon aimed through its scope is aimed from the eye: once it is drawn, a zoom behind the player drops
// the view to first person until the zoom ends.
void CameraControl::ScopeDrop() {
    const PlayerWeapons* weapons = PlayerWeaponsComponent.get();
    const WeaponBehavior* weapon = weapons ? weapons->CurrentWeaponBehaviorComponent.get() : nullptr;
    // While dropped, the view waits for the zoom to end, then asks for third person again;
    // EnterThirdPerson sets the orbit up afresh.
    if (tpScopeState) {
        if (Zoomed()) return;
        tpScopeState = false;
        thirdPersonActive = true;
        return;
    }
    if (thirdPersonActive && !tpSwitching && weapon && weapon->fpZoomForTp && !weapons->switching &&
        Zoomed()) {
        tpScopeState = true;
        // A cut without the glide of SwitchBack: `tpState` is still set, so FirstPerson calls
        // LeaveThirdPerson in this same frame.
        thirdPersonActive = false;
    }
}

void CameraControl::EnterThirdPerson() {
    SmoothMouseLook& look = *MouseLookComponent;
    look.playerMovedTime = Time::time;
    look.rotationX = look.transform().rotation().eulerAngles().y;
    camRotation = look.transform().rotation();
    currentDistance = 0.0f;
    // Starts just behind the eye, at 0.45 by default or 0.3 when sprinting, and ThirdPerson eases
    // it out toward 6.5, which is 0.65 of `maxZoom`.
    smoothedDistance =
        tpModeSwitchZoomDist - (FPSWalkerComponent->sprintActive ? kSprintEnterGap : kEnterDistanceGap);
    zoomDistance = maxZoom * kEnterZoomShare;
    tpState = true;
}

void CameraControl::ThirdPerson() {
    if (!tpState) EnterThirdPerson();
    SmoothMouseLook& look = *MouseLookComponent;
    look.thirdPerson = true;
    // Recoil is included in the pitch before it is limited, so a kick cannot push the orbit past
    // its limits.
    vertical =
        Mathf::Clamp(ClampAngle(look.rotationY + look.recoilY, -360.0f, 360.0f), verticalMin, verticalMax);
    horizontal = ClampAngle(look.rotationX, -360.0f, 360.0f);
    const float sdt = Time::smoothDeltaTime;
    // Eases toward the `zoomDistance` left by the previous frame, since the calls below change it
    // afterwards.
    smoothedDistance = Mathf::Lerp(smoothedDistance, zoomDistance, Mathf::Clamp01(9.0f * sdt));
    const Transform& player = playerObj->transform();
    // The orbit centre rises with the eased shoulder offset: 0.4 times 1.25 puts it 0.5 above
    // `camPos`.
    targetPos2 = camPos + player.up() * (offsetAmt.y * kOffsetHeightCentre);
    // Dividing by the time scale keeps the turn rate steady in real time: 0.01 s at full speed and
    // 0.005 s at half speed both give a share of 0.21.
    camRotation = Quaternion::Slerp(camRotation, Quaternion::Euler(-vertical, horizontal, 0.0f),
                                    sdt * 0.35f * 60.0f / Time::timeScale);
    if (tpSwitching)
        SwitchBack();
    else
        ThirdPersonDistance();
    // SwitchBack may have just ended the orbit. The camera then keeps its place for this frame,
    // and FirstPerson takes over on the next.
    if (!thirdPersonActive) return;
    const Vector3 back = camRotation * Vector3::back;
    const Vector3 shoulder = camRotation * Vector3::right * offsetAmt.x;
    // `currentDistance` is the pull-in, zero or negative when settled, and shortens the eased
    // distance.
    transform().SetPositionAndRotation(targetPos2 + shoulder + back * (currentDistance + smoothedDistance),
                                       camRotation);
}

void CameraControl::ThirdPersonDistance() {
    const float sdt = Time::smoothDeltaTime;
    targetDistance = AdjustLineOfSight(targetPos2, camRotation * Vector3::back);
    // The smoothed pull-in may lag the wanted one by at most 0.5: with a target of -4 it is forced
    // to -3.5 or lower, so the camera does not linger behind a wall that suddenly blocks the view.
    currentDistance =
        Mathf::Min(Mathf::SmoothDamp(currentDistance, targetDistance, currentDistanceVel, kPullInTime),
                   targetDistance + 0.5f);
    offsetAmt = Vector2::Lerp(offsetAmt, offset, Mathf::Clamp01(6.0f * sdt));
    if (Zoomed()) {
        // 0 means no distance is saved. Storing it once keeps later zoomed frames from overwriting
        // it with `minZoom`.
        if (previousZoomDist == 0.0f) previousZoomDist = zoomDistance;
        zoomDistance = minZoom;
        return;
    }
    if (previousZoomDist != 0.0f) {
        zoomDistance = previousZoomDist;
        previousZoomDist = 0.0f;
    }
    // The wheel changes the distance only during a hold orbit: from 6.5, a wheel value of 0.1
    // gives 6.0.
    if (rotating && InputComponent)
        zoomDistance = Mathf::Clamp(zoomDistance - 5.0f * InputComponent->mouseWheel, minZoom, maxZoom);
}

// Glides the camera to the head, run by ThirdPerson each frame while `tpSwitching` is set.
void CameraControl::SwitchBack() {
    const float sdt = Time::smoothDeltaTime;
    offsetAmt = Vector2::Lerp(offsetAmt, Vector2::zero, Mathf::Clamp01(6.0f * sdt));
    zoomDistance = tpModeSwitchZoomDist;
    currentDistance = Mathf::SmoothDamp(currentDistance, 0.0f, currentDistanceVel, kSwitchBackTime);
    // Easing slows as it nears 0.65, so the switch completes once the distance is below 0.85
    // instead of waiting for the exact value.
    if (smoothedDistance >= tpModeSwitchZoomDist + kEnterDistanceGap) return;
    currentDistance = smoothedDistance = zoomDistance = 0.0f;
    tpSwitching = false;
    // `tpState` stays set on purpose here: it tells FirstPerson to hand the rotation over through
    // LeaveThirdPerson.
    thirdPersonActive = false;
}

void CameraControl::LeaveThirdPerson() {
    SmoothMouseLook& look = *MouseLookComponent;
    // The look takes over where the orbit left the view: its base becomes no rotation.
    look.rotationX = horizontal;
    // `vertical` already contains the recoil, so the recoil is cleared below to keep it from
    // counting twice.
    look.rotationY = vertical;
    look.horizontalDelta = look.recoilX = look.recoilY = 0.0f;
    look.xQuaternion = look.yQuaternion = look.originalRotation = Quaternion::identity;
    look.playerMovedTime = Time::time;
    // The parent takes the whole orbit rotation and the camera's local one becomes neutral, so the
    // view direction carries over.
    look.transform().SetRotation(Quaternion::Euler(-vertical, horizontal, 0.0f));
    transform().SetLocalRotation(Quaternion::identity);
    tpState = false;
}

// Triggers and layers outside `clipMask` do not block the view.
float CameraControl::AdjustLineOfSight(const Vector3& target, const Vector3& direction) const {
    RaycastHit hit;
    if (!Physics::SphereCast(target, sphereSizeTpCol, direction, hit, zoomDistance, clipMask,
                             QueryTriggerInteraction::Ignore))
        return 0.0f;
    const GameObject& struck = hit.collider->gameObject();
    // An object with either tag as the nearest hit causes no pull-in.
    if (struck.CompareTag("Usable") || struck.CompareTag("NoHitMark")) return 0.0f;
    // With a zoom distance of 6.5, a hit at 3 and padding of -0.5 this gives -4, leaving the
    // camera 2.5 from the centre, half a unit before the hit.
    return hit.distance - zoomDistance + rayTestPadding;
}
