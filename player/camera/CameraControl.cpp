// The main camera's follow, eye height, landing dip and the first-person roll.
#include "player/camera/CameraControl.h"

#include <cmath>

#include "menu/LevelSelectionNew.h"
#include "platform/core/Log.h"
#include "platform/math/Mathf.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/time/Time.h"
#include "player/FPSPlayer.h"
#include "player/InputControl.h"
#include "player/camera/SmoothMouseLook.h"
#include "player/motor/FPSRigidBodyWalker.h"
#include "player/motor/WorldRecenter.h"
#include "player/weapons/Ironsights.h"
#include "player/weapons/PlayerWeapons.h"

namespace {
// Game seconds after `movingTime` during which the follow sticks to the player and the sights get
// no landing dip.
constexpr float kPlacementFollowTime = 0.75f;
// Short enough to keep the camera close to a player who is parented to something that moves.
constexpr float kRidingSmoothTime = 0.01f;
constexpr float kLoadReturnSpeed = 32.0f;
}  // namespace

float CameraControl::ClampAngle(float angle, float min, float max) {
    return SmoothMouseLook::ClampAngle(angle, min, max);
}

void CameraControl::Awake() {
    // The look on the parent reads the player through this camera when it starts.
    if (!playerObj) playerObj = GameObject::FindWithTag("Player");
}

// Gathers the components the frame code needs. The follow position and eye height start at the
// player's own values, so the first frames do not sweep in from zero.
void CameraControl::Start() {
    if (GameObject* player = playerObj.get()) {
        FPSPlayerComponent = player->GetComponent<FPSPlayer>();
        FPSWalkerComponent = player->GetComponent<FPSRigidBodyWalker>();
        IronsightsComponent = player->GetComponent<Ironsights>();
        InputComponent = player->GetComponent<InputControl>();
        capsule = player->GetComponent<CapsuleCollider>();
        if (!WorldRecenterComponent) WorldRecenterComponent = player->GetComponent<WorldRecenter>();
        tempLerpPos = player->transform().position();
    }
    if (Transform* parent = transform().parent())
        MouseLookComponent = parent->GetComponent<SmoothMouseLook>();
    if (GameObject* weapons = weaponObj.get())
        PlayerWeaponsComponent = weapons->GetComponent<PlayerWeapons>();
    if (const FPSRigidBodyWalker* walker = FPSWalkerComponent.get()) dampOrg = walker->midPos;
    offsetAmt = offset;
    currentDistance = zoomDistance = 0.0f;
    std::string error;
    // A failed load is only logged, since an empty bob adds no offset.
    if (!bob.Load(CameraBob::DefaultPath(), error)) Debug::LogWarning("camera bob off: " + error);
}

bool CameraControl::Zoomed() const {
    const FPSPlayer* player = FPSPlayerComponent.get();
    return player && player->zoomed;
}

void CameraControl::LateUpdate() {
    // Nothing moves while time stands still. ThirdPerson also divides by the time scale, so this
    // test has to come first.
    if (Time::timeScale <= 0.0f || Time::deltaTime <= 0.0f || Time::smoothDeltaTime <= 0.0f ||
        Time::time <= 0.0f)
        return;
    // The methods called below dereference these three without checking them again.
    if (!playerObj || !FPSWalkerComponent || !MouseLookComponent) return;
    // Both may change `thirdPersonActive`, which Follow reads, so they run before it. The bob also
    // has to advance before Follow, which adds its offset to `camPos`.
    SwitchViews();
    ScopeDrop();
    const FPSRigidBodyWalker& walker = *FPSWalkerComponent;
    // Moving in the air counts as standing still for the bob, and sprinting wins over crouching.
    bob.Advance(walker.moving && walker.grounded,
                walker.sprintActive
                    ? CameraBob::GaitKind::Sprint
                    : (walker.crouched ? CameraBob::GaitKind::Crouch : CameraBob::GaitKind::Walk),
                Time::deltaTime);
    Follow();
    UpdateLanding();
    if (thirdPersonActive)
        ThirdPerson();
    else
        FirstPerson();
}

// Computes `camPos` for either view: smooths the player's position, then adds the eye height and
// bob in first person or the stance offset in third person.
void CameraControl::Follow() {
    const FPSRigidBodyWalker& walker = *FPSWalkerComponent;
    const Transform& player = playerObj->transform();
    targetPos = player.position();
    if (!thirdPersonActive) {
        targetPos += player.right() * walker.leanPos;
    } else if (LevelSelectionNew::modeSelection == LevelSelectionNew::COVERSTRIKE) {
        // Behind cover the camera keeps standing height while the player crouches.
        targetPos += player.up() * (0.475f * (walker.standingCapsuleheight - walker.capsuleHeight));
    }
    const WorldRecenter* recenter = WorldRecenterComponent.get();
    // Game time runs slower with the time scale, so scaling the window keeps its real length: at
    // half speed, 0.05 game seconds still last 0.1 real ones.
    if (recenter && Time::time - recenter->worldRecenterTime < kRecenterSnap * Time::timeScale) {
        // The whole world just moved under the camera: a smoothed follow would sweep across the shift.
        tempLerpPos = targetPos;
    } else if (Time::time - movingTime < kPlacementFollowTime) {
        // Zero smoothing time pins the camera to the player after a forced placement.
        lerpSpeedAmt = 0.0f;
    } else {
        const float wanted = player.parent() ? kRidingSmoothTime : camSmoothSpeed;
        // Smoothing returns gradually once the window ends: from 0 it takes 0.075 game seconds to
        // reach the default on-foot value.
        lerpSpeedAmt = Mathf::MoveTowards(lerpSpeedAmt, wanted, Time::deltaTime);
    }
    tempLerpPos =
        lerpSpeedAmt <= 0.0f ? targetPos : Vector3::SmoothDamp(tempLerpPos, targetPos, dampVel, lerpSpeedAmt);

    dampOrg = Mathf::SmoothDamp(dampOrg, walker.midPos, dampOrgVel, walker.camDampSpeed);
    // The first match wins. With the default offset.y of 0.4, a moving crouch gives 0.2, prone
    // -0.28 and a zoomed swim -0.12; crouching still gives 0.
    if (walker.crouched && walker.moving)
        stancePos = offset.y * 0.5f;
    else if (walker.prone)
        stancePos = offset.y * -0.7f;
    else if (walker.swimming && Zoomed())
        stancePos = offset.y * -0.3f;
    else
        stancePos = 0.0f;
    // The clamp keeps a long frame from overshooting. A frame of 0.02 s closes 8% of the gap.
    stancePosAmt = Mathf::Lerp(stancePosAmt, stancePos, Mathf::Clamp01(4.0f * Time::deltaTime));
    const Vector2 sway = bob.Position();
    camPos = thirdPersonActive ? tempLerpPos + player.up() * stancePosAmt
                               : tempLerpPos + player.right() * sway.x + player.up() * (dampOrg + sway.y);
}

void CameraControl::UpdateLanding() {
    const FPSRigidBodyWalker& walker = *FPSWalkerComponent;
    // A jump or long fall arms the dip, and the first grounded frame afterwards starts it, once
    // per landing.
    if (walker.jumping || walker.fallingDistance >= kDipFall) {
        landState = true;
    } else if (landState && walker.grounded) {
        landState = false;
        landStartTime = Time::time;
    }
    const float since = Time::time - landStartTime;
    // The first half of `landTime` lowers the value and the second raises it: by default it falls
    // to about -0.175 in 0.175 s, then climbs back.
    if (since < landTime) {
        const float step = landAmt * Mathf::Min(Time::deltaTime, 0.1f);
        landValue += since < landTime * 0.5f ? -step : step;
    } else {
        // Frame steps rarely cancel exactly, so the remainder is dropped here.
        landValue = 0.0f;
    }
    // At a depth of -0.175 the gun drops 0.0525, or 0.0175 when zoomed.
    gunDown = landValue * (Zoomed() ? 0.1f : 0.3f);
    if (Ironsights* sights = IronsightsComponent.get())
        sights->jumpAmt = Time::time - movingTime < kPlacementFollowTime ? 0.0f : gunDown;
}

void CameraControl::FirstPerson() {
    // This resets the look's rotation and the camera's local one, so it must run before the roll
    // is built on them.
    if (tpState) LeaveThirdPerson();
    SmoothMouseLook& look = *MouseLookComponent;
    // The look sits on the parent, and moving the parent carries the camera along, so the parent
    // is placed first.
    look.transform().SetPosition(camPos);
    transform().SetPosition(camPos);
    look.thirdPerson = false;

    const FPSRigidBodyWalker& walker = *FPSWalkerComponent;
    const Ironsights* sights = IronsightsComponent.get();
    float lookRoll = 0.0f;
    float side = 0.0f;
    if (sights) {
        // The first second of a level uses a fast return, so any starting tilt vanishes quickly.
        returnSpeedAmt = Time::timeSinceLevelLoad < 1.0f
                             ? kLoadReturnSpeed
                             : (viewUnderwater ? sights->rollReturnSpeedSwim : sights->rollReturnSpeed);
        rollAmt = walker.sprintActive ? sights->sprintStrafeRoll : sights->walkStrafeRoll;
        // Water takes precedence over slow motion. At half speed a `btLookRoll` of 0.1 gives -25,
        // or -50 while sprinting.
        if (viewUnderwater)
            lookRoll = sights->swimLookRoll * -100.0f;
        else if (Time::timeScale < 1.0f)
            lookRoll =
                sights->btLookRoll * (1.0f - Time::timeScale) * (walker.sprintActive ? -1000.0f : -500.0f);
        else
            lookRoll = sights->lookRoll * -100.0f;
        side = sights->side;
    }
    lookRollAmt = lookRoll;
    const float dt = Time::deltaTime;
    // Each frame decays the rotation toward neutral before adding this frame's share, so a steady
    // input settles instead of building up.
    transform().SetLocalRotation(
        Quaternion::Slerp(transform().localRotation(), Quaternion::identity, dt * returnSpeedAmt));
    // Equals 1 for a frame of 1/75 s, and 1.5 for one of 0.02 s.
    const float deltaAmt = Mathf::Clamp(dt, 0.0f, 1.0f) * 75.0f;
    Vector3 angles = transform().localRotation().eulerAngles();
    const Vector3 bobAngles = bob.Angles();
    // The bob stores yaw first, while Euler angles take pitch first, hence the swapped x and y.
    angles += (CameraAnglesAnim - Vector3(bobAngles.y, bobAngles.x, bobAngles.z)) * deltaAmt;
    // Scaled by the same return speed as the decay above, so the two balance: a steady `leanAmt`
    // of 1 alone settles near -3 degrees.
    angles.z -= (3.0f * walker.leanAmt + walker.inputX * rollAmt + side * lookRollAmt) * dt * returnSpeedAmt;
    tempCamAngles = angles;
    transform().SetLocalEulerAngles(angles);
}

// Stores the resulting local angles. In first person, later frames ease the camera from here back
// toward neutral.
void CameraControl::ForceLookAt(const Vector3& point) {
    transform().LookAt(point);
    tempCamAngles = transform().localRotation().eulerAngles();
}
