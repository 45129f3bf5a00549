// The motor's lifecycle and its per-frame work: crouch, prone, moving, landing sounds and the jump.
#include "player/motor/FPSRigidBodyWalker.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "player/FPSPlayer.h"
#include "player/InputControl.h"
#include "player/camera/CameraControl.h"
#include "player/camera/SmoothMouseLook.h"
#include "player/effects/Footsteps.h"
#include "player/weapons/WeaponPivot.h"

namespace {
constexpr float kCrouchDelay = 0.57f;
constexpr float kProneDelay = 0.8f;
constexpr float kMoveThreshold = 0.15f;
constexpr float kLandClearDelay = 0.2f;
constexpr float kJumpBtnDelay = 0.5f;
}  // namespace

const MessageTable& FPSRigidBodyWalker::Messages() const {
    static const MessageTable table(
        Behaviour::Messages(), {MessageEntry::Of("EnableJumpBtn", &FPSRigidBodyWalker::EnableJumpBtn),
                                MessageEntry::Of("ForceJumpSound", &FPSRigidBodyWalker::ForceJumpSound)});
    return table;
}

void FPSRigidBodyWalker::Awake() {
    body = GetComponent<Rigidbody>();
    capsule = GetComponent<CapsuleCollider>();
    // If several children carry this name, the last one is kept.
    for (int i = 0; i < transform().childCount(); ++i) {
        Transform* child = transform().GetChild(i);
        if (child->gameObject().name == "Lean Collider")
            leanCollider = child->gameObject().GetComponent<Collider>();
    }
}

void FPSRigidBodyWalker::OnEnable() {
    if (!body) return;
    // Keeps collisions from tipping the body over.
    body->SetFreezeRotation(true);
    body->SetUseGravity(true);
}

void FPSRigidBodyWalker::Start() {
    player = GetComponent<FPSPlayer>();
    inputComponent = GetComponent<InputControl>();
    footsteps = GetComponent<Footsteps>();
    if (Camera* camera = Camera::main()) {
        cameraControl = camera->GetComponent<CameraControl>();
        if (Transform* rig = camera->transform().parent()) {
            cameraRig = rig;
            look = rig->GetComponent<SmoothMouseLook>();
        }
    }
    staminaValue = staminaForSprint;
    moveSpeedMult = 1.0f;
    startRoot = transform().parent();
    if (!capsule) return;
    // The height is set before the check distances are worked out below, so they are fractions of
    // the standing height.
    capsule->SetHeight(standingCapsuleheight);
    capsule->SetCenter(Vector3::zero);
    playerHeightMod = standingCapsuleheight - 2.24f;
    capsuleCheckRadius = capsule->radius() * 0.9f;
    capsuleCastHeight = capsule->height() * 0.45f;
    rayCastHeight = capsule->height() * 1.3f;
    midPos = standingCamHeight;
    fallStartLevel = transform().position().y;
}

void FPSRigidBodyWalker::OnDisable() {
    CancelInvoke("EnableJumpBtn");
}

float FPSRigidBodyWalker::CapsuleHeight() const {
    return capsule ? capsule->height() : standingCapsuleheight;
}

// The capsule shrinks and grows about the feet: its centre sits (height − standing) / 2 from the body's.
float FPSRigidBodyWalker::FeetHeight() const {
    // Uses the standing height whatever the current stance: with a standing height of 2 and the
    // body at y = 1, the feet are at 0 even when prone.
    return transform().position().y - standingCapsuleheight * 0.5f;
}

// Tests whether a capsule of the given height, standing on the feet, would be free of obstacles.
// Without a collider it answers no, so the stance stays low.
bool FPSRigidBodyWalker::HasRoom(float height) const {
    if (!capsule) return false;
    const Vector3 feet(transform().position().x, FeetHeight(), transform().position().z);
    const float r = capsuleCheckRadius;
    // The lift and the narrower check radius keep the floor and touching walls from counting: with
    // a radius of 0.5 the check starts 0.1 above the feet.
    const Vector3 bottom = feet + Vector3::up * (capsule->radius() + 0.05f);
    const Vector3 top =
        feet + Vector3::up * Mathf::Max(height - capsule->radius(), capsule->radius() + 0.05f);
    return !Physics::CheckCapsule(bottom, top, r, clipMask, QueryTriggerInteraction::Ignore);
}

void FPSRigidBodyWalker::Update() {
    if (!body || !capsule || !player) return;
    if (inputComponent) input.ReadFrom(*inputComponent);
    capsuleCheckRadius = capsule->radius() * 0.9f;
    const Vector3 p = transform().position();
    eyePosition = Vector3(p.x, FeetHeight() + CapsuleHeight() + eyeHeight, p.z);
    // The order matters: UpdateProne may use up the jump press to stand, and must do so before
    // UpdateMoveAndJump reads it.
    UpdateCrouch();
    UpdateProne();
    UpdateMoveAndJump();
}

void FPSRigidBodyWalker::UpdateCrouch() {
    // Only the frame in which the button goes down counts, and crouchEdgeReady must be true, which
    // a release restores.
    const bool press = input.crouchHold && !crouchWasHeld && crouchEdgeReady;
    crouchWasHeld = input.crouchHold;
    if (!input.crouchHold) crouchEdgeReady = true;
    const float now = Time::time;
    if (allowCrouch && press && !swimming && !climbing && now >= lastCrouchChange + kCrouchDelay) {
        if (prone) {
            // Rising from prone goes to a crouch, so only the crouching height has to be free.
            if (HasRoom(crouchingCapsuleHeight)) {
                camDampSpeed = 0.15f;
                prone = false;
                crouched = true;
                lastCrouchChange = now;
            }
        } else if (!crouched) {
            // Going down needs no room check, as the capsule only gets shorter.
            camDampSpeed = 0.1f;
            crouched = true;
            lastCrouchChange = now;
        } else if (HasRoom(standingCapsuleheight)) {
            camDampSpeed = 0.2f;
            crouched = false;
            lastCrouchChange = now;
        }
    }
    // Sprinting, climbing and swimming are done upright.
    if ((crouched || prone) && (sprintActive || climbing || swimming) && HasRoom(standingCapsuleheight)) {
        crouched = false;
        prone = false;
        camDampSpeed = 0.2f;
    }
}

void FPSRigidBodyWalker::UpdateProne() {
    const bool press = input.proneHold && !proneWasHeld;
    proneWasHeld = input.proneHold;
    const float now = Time::time;
    // Unlike crouching, going prone needs ground underfoot.
    if (allowProne && grounded && !swimming && !climbing && press && now >= lastProneChange + kProneDelay) {
        if (!prone) {
            prone = true;
            crouched = false;
            camDampSpeed = 0.1f;
            sprintActive = false;
            lastProneChange = now;
        } else if (HasRoom(standingCapsuleheight)) {
            prone = false;
            camDampSpeed = 0.2f;
            lastProneChange = now;
        }
    }
    // If there is no room to stand, the press is left set, and Jump then refuses it because of the
    // stance.
    if (input.jumpPress && (crouched || prone) && HasRoom(standingCapsuleheight)) {
        crouched = false;
        prone = false;
        camDampSpeed = 0.2f;
        // Restarting both timers keeps a crouch or prone press from dropping the player again at
        // once.
        lastCrouchChange = now;
        lastProneChange = now;
        input.jumpPress = false;  // this press stands up; the next one jumps
    }
    // Reads moving before UpdateMoveAndJump refreshes it for this frame.
    proneMove = prone && moving;
}

void FPSRigidBodyWalker::UpdateMoveAndJump() {
    moving = Mathf::Abs(inputX) > kMoveThreshold || Mathf::Abs(inputY) > kMoveThreshold;
    // State 2 is included so that leaving a ladder restores normal friction even when
    // lowerMoveFriction is off.
    if (lowerMoveFriction || climbing || frictionState == 2) SetMovingFriction(moving && lowerMoveFriction);
    const float now = Time::time;
    // Leaving the ground for less than 0.2 s does not cancel a pending landing.
    if (!grounded && now > airStartTime + kLandClearDelay) landPending = false;
    if (input.jumpPress) Jump();
}

// On a ladder the body slides on the wall without friction, else pushing into it would slow the climb.
void FPSRigidBodyWalker::SetMovingFriction(bool isMoving) {
    // Climbing outranks moving. The number is also the index into the friction table, and the
    // early return avoids setting a new material each frame.
    const int state = climbing ? 2 : isMoving ? 1 : 0;
    if (frictionState == state) return;
    static constexpr float kFriction[] = {1.0f, 0.01f, 0.0f};
    PhysicMaterial material;
    material.friction = kFriction[state];
    // Maximum takes the larger of the two touching frictions, so a standing body grips; Minimum
    // lets its own low value count on rough ground.
    material.frictionCombine = state == 0 ? PhysicMaterialCombine::Maximum : PhysicMaterialCombine::Minimum;
    capsule->SetMaterial(material);
    frictionState = state;
}

void FPSRigidBodyWalker::Jump() {
    const float now = Time::time;
    const bool zoomAllowed = !input.zoomHold;
    // Steep ground does not count, while floating at the water's surface does.
    const bool ground = (grounded && !groundSteep) || (inWater && !belowWater);
    if (!allowJumping || !zoomAllowed || !jumpBtn || crouched || prone || belowWater || climbing ||
        !canWaterJump)
        return;
    // A landing blocks the next jump for antiBunnyHopFactor seconds.
    if (now < landStartTime + antiBunnyHopFactor || !ground) return;
    ForceJumpSound();
    // jumpSpeed acts as a height: v = √(2gh), so 2 m under a gravity of 9.81 needs about 6.26 m/s.
    const float lift = Mathf::Sqrt(2.0f * jumpSpeed * -Physics::gravity.y);
    // Upward speed already present is taken off, so jumps do not stack: rising at 2 m/s adds only
    // 4.26. Falling speed is not made up for.
    body->AddForce(Vector3(0.0f, lift - Mathf::Max(body->velocity().y, 0.0f), 0.0f),
                   ForceMode::VelocityChange);
    jumping = true;
    // Blocks further jumps until jumpBtn is set again.
    jumpBtn = false;
    jumpTime = now;
    if (jumpCancelsSprint) sprintActive = false;
    if (WeaponPivot* pivot = player->WeaponPivotComponent.get()) pivot->PlayJumpAnim();
}

void FPSRigidBodyWalker::ForceJumpSound() {
    if (!jumpfx) return;
    const Vector3 at = cameraRig ? cameraRig->position() : transform().position();
    AudioSource::PlayClipAtPoint(jumpfx, at);
}

void FPSRigidBodyWalker::CalculateFallingDamage(float fallDistance) {
    if (fallDamageMultiplier <= 0.0f || !player) return;
    // Damage grows in proportion to the distance: a multiplier of 2 and a 5 m fall give 10. A
    // multiplier of zero or less turns it off.
    player->ApplyDamage(fallDamageMultiplier * fallDistance, nullptr, false, nullptr);
}

void FPSRigidBodyWalker::LeaveWater() {
    // The flags are cleared together because crouching, going prone and jumping test them
    // separately; a leftover belowWater would go on blocking jumps.
    inWater = false;
    swimming = false;
    belowWater = false;
    holdingBreath = false;
}
