/*
 * Turns the weapon's pivot by small steps, x about its up axis and y about its right axis. Update
 * first decides whether free aim is on (deadzoneLooking) and reads how far the pivot has strayed,
 * then FreeAim takes the steps from the look input or ReturnToNeutral eases the pivot back.
 * KeepInsideDeadzone trims the steps before they are applied and adds them to sumX and sumY,
 * against which the limits are measured. The init flag remembers which of the two modes ran last,
 * so that the hand-over to the mouse look and GunSway happens once per change.
 */
#include "platform/animation/Animator.h"
#include "platform/input/Cursor.h"
#include "platform/math/Mathf.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "player/FPSPlayer.h"
#include "player/InputControl.h"
#include "player/camera/CameraControl.h"
#include "player/camera/SmoothMouseLook.h"
#include "player/motor/FPSRigidBodyWalker.h"
#include "player/weapons/Ironsights.h"
#include "player/weapons/PlayerWeapons.h"
#include "player/weapons/WeaponBehavior.h"
#include "player/weapons/WeaponPivot.h"
#include "player/weapons/viewmodel/GunSway.h"

// The pivot of the view model: free aim inside a dead zone of the view, the weapon leading the look, and
// its return to neutral.
namespace {

// A suspended dead-zone look comes back this long after the weapon recovered from the sprint.
constexpr float kRecoveryMargin = 0.1f;
// The pivot creeps back to where the rig placed it at this rate (metres per second of smoothed time).
constexpr float kPlaceReturn = 0.005f;

// Brings an angle into the half turn either side of zero, so 350 becomes -10. Without this a small
// turn to the left would be undone the long way round.
float Wrap(float degrees) {
    return Mathf::DeltaAngle(0.0f, degrees);
}

}  // namespace

void WeaponPivot::Start() {
    myTransform = &transform();
    // Must be read before the first Update, because turning about an outside point moves the pivot
    // off this place.
    restPosition = transform().localPosition();
    if (!FPSPlayerComponent) FPSPlayerComponent = FindObjectOfType<FPSPlayer>();
}

// Fills only what is still empty, so it can be repeated each frame until the rig is ready. The
// sights, camera control and sway are optional and are checked where they are used.
bool WeaponPivot::FindRig() {
    FPSPlayer* player = FPSPlayerComponent.get();
    if (!player) return false;
    if (!FPSWalkerComponent) FPSWalkerComponent = player->FPSWalkerComponent;
    if (!InputComponent) InputComponent = player->InputComponent;
    if (!MouseLookComponent) MouseLookComponent = player->MouseLookComponent;
    if (!IronsightsComponent) IronsightsComponent = player->IronsightsComponent;
    if (!PlayerWeaponsComponent) PlayerWeaponsComponent = player->PlayerWeaponsComponent;
    if (!CameraControlComponent) CameraControlComponent = player->CameraControlComponent;
    if (!GunSwayComponent) {
        GunSwayComponent = GetComponentInParent<GunSway>();
        // Saved once, when the sway is found, because leading mode later sets the sway's own
        // amount to zero and this copy is what restores it.
        if (const GunSway* sway = GunSwayComponent.get()) swayAmt = sway->swayAmount;
    }
    return FPSWalkerComponent && InputComponent && MouseLookComponent && PlayerWeaponsComponent &&
           PlayerWeaponsComponent->CurrentWeaponBehaviorComponent;
}

void WeaponPivot::Update() {
    // The smoothed frame time must be positive too: ReturnToNeutral uses it both as step and as
    // smoothing time.
    if (Time::timeScale <= 0.0f || Time::deltaTime <= 0.0f || Time::smoothDeltaTime <= 0.0f || !FindRig())
        return;
    const WeaponBehavior& weapon = *PlayerWeaponsComponent->CurrentWeaponBehaviorComponent;
    const bool thirdPerson = CameraControlComponent && CameraControlComponent->thirdPersonActive;
    if (!noDeadzoneAiming && !thirdPerson) SwitchDeadzone();
    // Runs before the mode is chosen, so a sprint or climb that starts this frame ends free aim at
    // once.
    SuspendDeadzone();
    ReadNeutral();
    if (deadzoneLooking && !weapon.unarmed && !thirdPerson)
        FreeAim();
    else
        ReturnToNeutral();
    KeepInsideDeadzone();
    const Vector3 about = pivot ? pivot->position() : transform().position();
    transform().RotateAround(about, transform().up(), x);
    // The right axis is read after the first turn, so the pitch follows the weapon's new heading.
    transform().RotateAround(about, transform().right(), y);
}

// Ordinary free aim and the zoom-only kind exclude each other. Switching the first on pauses the
// second, and wasDeadzoneZooming brings it back when the first is switched off.
void WeaponPivot::SwitchDeadzone() {
    if (FPSPlayerComponent->zoomed || !InputComponent->deadzonePress) return;
    deadzoneLooking = !deadzoneLooking;
    if (deadzoneLooking) {
        deadzoneZooming = false;
    } else if (wasDeadzoneZooming) {
        deadzoneZooming = true;
        RestoreCrosshairColour(0.0f);
    }
}

// The result is compared with the game clock: a recoveryTime of 10 and an amount of 0.4 let free
// aim return after 10.5.
float WeaponPivot::RecoveryEnds() const {
    const WeaponBehavior& weapon = *PlayerWeaponsComponent->CurrentWeaponBehaviorComponent;
    return weapon.recoveryTime + weapon.recoveryTimeAmt + kRecoveryMargin;
}

void WeaponPivot::SuspendDeadzone() {
    const FPSRigidBodyWalker& walker = *FPSWalkerComponent;
    FPSPlayer& player = *FPSPlayerComponent;
    const WeaponBehavior& weapon = *PlayerWeaponsComponent->CurrentWeaponBehaviorComponent;
    const bool recovered = Time::time > RecoveryEnds();
    // The state flag records that this cause took free aim away, so free aim returns only if it
    // was on before.
    const auto suspend = [this](bool now, bool& state, bool mayReturn) {
        if (now) {
            if (deadzoneLooking) {
                deadzoneLooking = false;
                state = true;
            }
        } else if (state && mayReturn) {
            deadzoneLooking = true;
            state = false;
        }
    };
    // The first cause to act holds the claim. If a sprint claim is released while the player
    // climbs, free aim comes back here and the climbing call takes it again in the same frame.
    suspend(walker.sprintActive, dzSprintState, recovered);
    suspend(walker.prone && walker.moving, dzProneState, recovered);
    suspend(walker.climbing, dzClimbState, true);

    Ironsights* sights = IronsightsComponent.get();
    const auto setAiming = [&](bool on) {
        if (sights) sights->dzAiming = on;
        player.dzAiming = on;
    };
    // In zoom-only mode free aim follows the zoom and overrides the suspensions above. Weapons
    // that zoom to maxFreeAimFOV or narrower are left out.
    if (deadzoneZooming) {
        const bool freeAim = player.zoomed && !weapon.zoomIsBlock && weapon.zoomFOV > maxFreeAimFOV;
        deadzoneLooking = freeAim;
        setAiming(freeAim);
        dzZoomState = true;
        wasDeadzoneZooming = true;
        return;
    }
    setAiming(false);
    // Outside that mode aiming suspends free aim, and dzAimState marks that there is something to
    // consider giving back afterwards.
    if (player.zoomed) {
        if (deadzoneLooking) {
            deadzoneLooking = false;
            dzAimState = true;
        }
    } else if (dzAimState) {
        if (!dzZoomState) deadzoneLooking = true;
        dzZoomState = false;
        dzAimState = false;
    }
}

// The results are the turns that would undo the present ones, hence the minus signs: a yaw of 350
// reads as -10 and gives a neutralYaw of 10.
void WeaponPivot::ReadNeutral() {
    const Vector3 angles = transform().localEulerAngles();
    neutralYaw = -Wrap(angles.y);
    // The pivot carries both turns, so its pitch is the one to undo.
    rotateAmtNeutral = -Wrap(angles.x);
    if (const Transform* child = childTransform.get()) cameraParentYaw = Wrap(child->localEulerAngles().y);
}

void WeaponPivot::ReturnToNeutral() {
    FPSPlayer& player = *FPSPlayerComponent;
    SmoothMouseLook& look = *MouseLookComponent;
    GunSway* sway = GunSwayComponent.get();
    if (init) {
        init = false;
        // Leaving free aim while aiming: the view takes up where the weapon pointed.
        if (player.zoomed) {
            // Subtracting the undoing turn adds the weapon's own yaw: a weapon 5 degrees to the
            // right has a neutralYaw of -5, so rotationX grows by 5.
            look.rotationX -= neutralYaw;
            look.rotationY -= rotateAmtNeutral;
        }
        look.dzAiming = false;
        if (sway) sway->dzAiming = false;
    }
    // Undoes the shift that turning about the pivot point leaves behind, slowly enough not to be
    // seen as a jump.
    transform().SetLocalPosition(Vector3::MoveTowards(transform().localPosition(), restPosition,
                                                      kPlaceReturn * Time::smoothDeltaTime));
    const float sdt = Time::smoothDeltaTime;
    const bool thirdPerson = CameraControlComponent && CameraControlComponent->thirdPersonActive;
    const bool leading = swayLeadingMode && !player.zoomed && !FPSWalkerComponent->sprintActive;
    SetCrosshairRay(swayLeadingMode && swayLeadingFollowCrosshair && !thirdPerson);
    if (!leading) {
        if (sway) sway->swayAmount = swayAmt;
        // xTarg is a turn for one frame, not an angle to reach. With the weapon 10 degrees to the
        // right and a neutralSpeed of 0.1, the target is a turn of -1 degree.
        xTarg = neutralYaw * neutralSpeed;
        yTarg = rotateAmtNeutral * neutralSpeed;
    } else {
        if (sway) sway->swayAmount = 0.0f;
        const InputControl& input = *InputComponent;
        leadRoll = Mathf::SmoothDamp(leadRoll, input.lookX, leadRollVelocity, sdt, Mathf::Infinity, sdt);
        leadPitch = Mathf::SmoothDamp(leadPitch, -input.lookY, leadPitchVelocity, sdt, Mathf::Infinity, sdt);
        // The look pushes the weapon ahead while the neutral pull grows with the distance, so a
        // steady turn settles where they balance: a push of 1 degree against a neutralSpeed of 0.1
        // holds it 10 degrees ahead.
        xTarg = input.lookX * swayAmount + neutralYaw * neutralSpeed;
        yTarg = rotateAmtNeutral * neutralSpeed - input.lookY * swayAmount;
    }
    // The smoothing time is a single smoothed frame, so the steps follow their targets within a
    // few frames.
    x = Mathf::SmoothDamp(x, xTarg, xVelocity, sdt, Mathf::Infinity, sdt);
    y = Mathf::SmoothDamp(y, yTarg, yVelocity, sdt, Mathf::Infinity, sdt);
}

// Writes the player's flag only when the wish changes, so a value set elsewhere stays until then.
void WeaponPivot::SetCrosshairRay(bool on) {
    if (on == crosshairRayWritten) return;
    crosshairRayWritten = on;
    FPSPlayerComponent->raycastCrosshair = on;
}

void WeaponPivot::FreeAim() {
    if (!init) {
        init = true;
        MouseLookComponent->dzAiming = true;
        if (GunSway* sway = GunSwayComponent.get()) {
            sway->dzAiming = true;
            // Leading mode may have left the swing at zero, so entering free aim restores it.
            sway->swayAmount = swayAmt;
        }
        Cursor::lockState = CursorLockMode::Locked;
        Cursor::visible = false;
    }
    // The look input is used as a turn for this frame, without frame time. Upward input gives a
    // negative y, which is why the upper limit is the negative one.
    x = InputComponent->lookX * horizontalSpeed;
    y = -InputComponent->lookY * verticalSpeed;
}

void WeaponPivot::KeepInsideDeadzone() {
    const WeaponBehavior& weapon = *PlayerWeaponsComponent->CurrentWeaponBehaviorComponent;
    // Past the edge the weapon stops and the view turns instead.
    const float nextX = sumX + x;
    if (nextX > weapon.horizontalDZ || nextX < -weapon.horizontalDZ) {
        // The step is cut to what remains: with a limit of 20, a sum of 19 and a step of 3, x
        // becomes 1. If a new weapon has a smaller limit, the same line pulls the pivot back
        // inside in one frame.
        x = Mathf::Clamp(nextX, -weapon.horizontalDZ, weapon.horizontalDZ) - sumX;
        if (deadzoneLooking) HorizontalLook();
    }
    sumX += x;
    const float nextY = sumY + y;
    if (nextY < -weapon.verticalDZUpper || nextY > weapon.verticalDZLower) {
        y = Mathf::Clamp(nextY, -weapon.verticalDZUpper, weapon.verticalDZLower) - sumY;
        // The view gets the full input of this frame, not just the part that was cut off.
        if (deadzoneLooking) VerticalLook();
    }
    sumY += y;
}

void WeaponPivot::HorizontalLook() {
    SmoothMouseLook* look = MouseLookComponent.get();
    const InputControl* input = InputComponent.get();
    if (!look || !input) return;
    const float before = look->rotationX;
    look->rotationX += input->lookX * look->sensitivityAmt * Time::timeScale;
    // Ironsights tilts the weapon by this delta, so it has to be set here as well when the dead
    // zone turns the view.
    look->horizontalDelta = Mathf::DeltaAngle(before, look->rotationX);
}

void WeaponPivot::VerticalLook() {
    SmoothMouseLook* look = MouseLookComponent.get();
    const InputControl* input = InputComponent.get();
    if (!look || !input) return;
    look->rotationY += input->lookY * look->sensitivityAmt * Time::timeScale;
}

void WeaponPivot::PlayJumpAnim() {
    if (FPSWalkerComponent && FPSWalkerComponent->jumpingAnims && PivotAnimatorComponent)
        PivotAnimatorComponent->SetTrigger("WeaponJump");
}

void WeaponPivot::PlayLandAnim() {
    if (FPSWalkerComponent && FPSWalkerComponent->jumpingAnims && PivotAnimatorComponent)
        PivotAnimatorComponent->SetTrigger("WeaponLand");
}

void WeaponPivot::ToggleDeadzoneZooming() {
    if (deadzoneZooming) {
        deadzoneZooming = false;
        // Clearing this too keeps SwitchDeadzone from bringing the mode back later.
        wasDeadzoneZooming = false;
        return;
    }
    deadzoneZooming = true;
    wasDeadzoneZooming = true;
    RestoreCrosshairColour(FPSPlayerComponent ? FPSPlayerComponent->reticleColor.a : 1.0f);
    // Free aim starts off; SuspendDeadzone switches it on once the player zooms.
    deadzoneLooking = false;
}

void WeaponPivot::ToggleSwayLeadingMode() {
    // Has no effect during free aim, since only ReturnToNeutral reads the mode.
    swayLeadingMode = !swayLeadingMode;
}

void WeaponPivot::RestoreCrosshairColour(float alpha) {
    const FPSPlayer* player = FPSPlayerComponent.get();
    if (!player || !player->reticleObj) return;
    if (Image* image = player->reticleObj->GetComponent<Image>()) {
        // Works on a copy, so the player's stored colour keeps its own alpha for a later restore.
        Color colour = player->reticleColor;
        colour.a = alpha;
        image->SetColor(colour);
    }
}
