#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Physics.h"
#include "player/motor/MotorInput.h"

class CapsuleCollider;
class CameraControl;
class Collider;
class FPSPlayer;
class Footsteps;
class InputControl;
class Rigidbody;
class SmoothMouseLook;
class Transform;

/// The player's motor: a frozen-rotation capsule on a rigid body, driven by velocity changes each fixed
/// step. Walks, sprints on stamina, crouches, goes prone, leans, jumps, swims and drowns, climbs ladders,
/// rides platforms and hurts the player on hard landings.
class FPSRigidBodyWalker : public Behaviour {
public:
    /// Crawling while prone; the weapon is lowered (sprinting, climbing).
    bool proneMove = false;
    bool hideWeapon = false;
    /// Speed factor (bullet time speeds the player up to keep pace).
    float moveSpeedMult = 1.0f;
    /// The player is under water and out of air.
    bool drowning = false;
    /// Movement input, -1..1, and a request to stop sprinting.
    float inputX = 0.0f;
    float inputY = 0.0f;
    bool cancelSprint = false;

    enum class sprintType { hold = 0, toggle = 1, both = 2 };

    /// Speeds (m/s) and the jump height parameter (m).
    float walkSpeed = 4.0f;
    float sprintSpeed = 9.0f;
    float swimSpeed = 4.0f;
    float jumpSpeed = 4.0f;
    float climbSpeed = 4.0f;
    /// Smoothing rate of the input axes.
    float InputLerpSpeed = 12.0f;
    /// Speed factors.
    float diagonalStrafeAmt = 0.70710678f;
    float backwardSpeedPercentage = 0.6f;
    float crouchSpeedPercentage = 0.55f;
    float proneSpeedPercentage = 0.45f;
    float strafeSpeedPercentage = 0.8f;
    float zoomSpeedPercentage = 0.6f;
    /// Abilities.
    bool allowSprinting = true;
    bool allowJumping = true;
    bool allowCrouch = true;
    bool allowProne = true;
    bool allowLeaning = true;
    /// Sprint control and stamina.
    sprintType sprintMode = sprintType::both;
    float sprintDelay = 0.4f;
    bool limitedSprint = true;
    bool sprintRegenWait = true;
    float staminaForSprint = 5.0f;
    float sprintRegenTime = 3.0f;
    bool catchBreathSound = true;
    bool forwardSprintOnly = true;
    bool sprintReload = false;
    bool jumpCancelsSprint = false;
    /// Leaning.
    float leanDistance = 0.75f;
    float standLeanAmt = 1.0f;
    float crouchLeanAmt = 1.0f;
    /// The weapon is lowered on ladders, in water, while holding an object.
    bool lowerGunForClimb = true;
    bool lowerGunForSwim = true;
    bool lowerGunForHold = true;
    /// Camera jump and landing animations.
    bool jumpingAnims = true;
    /// Breath under water and the damage of drowning.
    float holdBreathDuration = 15.0f;
    float drownDamage = 7.0f;
    /// Steepest walkable ground (degrees) and step climbing.
    int slopeLimit = 40;
    float maxStepHeight = 0.8f;
    float stepHeight = 0.17f;
    float stepDelay = 0.1f;
    /// Switch the capsule's friction while moving.
    bool lowerMoveFriction = true;
    /// Fastest fall (m/s); a landing from `fallDamageThreshold` m hurts by the multiplier per metre.
    float verticalSpeedLimit = 9.0f;
    float fallDamageThreshold = 5.5f;
    float fallDamageMultiplier = 2.0f;
    float verticalSpeedAmt = 4.0f;
    /// Seconds after a landing before the next jump.
    float antiBunnyHopFactor = 1.0f;
    /// Eye heights relative to the body, and capsule heights.
    float standingCamHeight = 0.89f;
    float crouchingCamHeight = 0.45f;
    float proneCamHeight = -0.2f;
    float standingCapsuleheight = 2.0f;
    float crouchingCapsuleHeight = 1.25f;
    /// The capsule's height now (the cover camera keeps standing height from the difference).
    float capsuleHeight = 2.0f;
    /// Ground and obstacle probes.
    float capsuleCastHeight = 0.75f;
    float capsuleCastDist = 0.4f;
    float rayCastHeight = 2.6f;
    /// Eye offset from the capsule top.
    float eyeHeight = -0.4f;
    /// Largest horizontal velocity change per step.
    int maxVelocityChange = 5;
    /// Layers that block standing up and the probes (the player's own, the lean collider's and
    /// projectiles' are left out).
    int clipMask = Physics::DefaultRaycastLayers & ~(1 << 11) & ~(1 << 12) & ~(1 << 20);
    /// Landing sound; the footsteps choose it by the ground's tag.
    AudioClipRef landfx;
    /// The player's jump, out-of-breath and gasp sounds.
    AudioClipRef jumpfx;
    AudioClipRef breathfx;
    AudioClipRef gaspfx;

    /// State read by the camera, weapons and body.
    bool crouched = false;
    bool prone = false;
    bool moving = false;
    bool grounded = false;
    bool jumping = false;
    bool falling = false;
    float fallingDistance = 0.0f;
    bool sprintActive = false;
    bool canRun = true;
    bool inWater = false;
    bool belowWater = false;
    bool swimming = false;
    bool holdingBreath = false;
    bool climbing = false;
    bool holdingObject = false;
    // Kit characters: the game time the player last let go of a dragged object (they do not hear him then).
    float dropTime = 0.0f;
    bool canWaterJump = true;
    float leanAmt = 0.0f;
    float leanPos = 0.0f;
    /// Target eye height and its smoothing time.
    float midPos = 0.89f;
    /// Rising out of prone (the weapon keeps out of its sprint pose until the eye is up).
    bool proneRisen = false;
    float camDampSpeed = 0.1f;
    /// Current target speed and the body's velocity as read at the step.
    float speed = 4.0f;
    Vector3 velocity;
    bool playerParented = false;
    bool jumpBtn = true;
    /// Seconds of sprint left, and times the water zone and ladders write.
    float staminaValue = 5.0f;
    float swimStartTime = -10.0f;
    float diveStartTime = -10.0f;
    float landStartTime = -10.0f;
    /// A ledge trigger is pulling the body up (its pull is kept, capped at half `climbSpeed`).
    bool edgeClimbing = false;
    /// Climbing sounds are muted on edge climbs and silent ladders.
    bool climbingSoundsMuted = false;
    /// Capsule probe radius (0.9 of the capsule's).
    float capsuleCheckRadius = 0.36f;
    /// The eye position of this step (capsule top + up × `eyeHeight`).
    Vector3 eyePosition;
    /// The controls of this frame (see MotorInput).
    MotorInput input;
    /// The crouch press edge; a ladder clears it so crouching there does not toggle.
    bool crouchEdgeReady = true;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionStay(const Collision& collision) override;
    void OnCollisionExit(const Collision& collision) override;
    const MessageTable& Messages() const override;

    /// Hurts the player for a landing from `fallDistance` metres.
    void CalculateFallingDamage(float fallDistance);
    /// Plays the jump sound at the camera.
    void ForceJumpSound();
    /// Allows jumping again (called by name after a landing).
    void EnableJumpBtn() { jumpBtn = true; }
    /// Leaves the water at once (the water zone, the player gone inactive).
    void LeaveWater();
    /// The capsule's current height.
    float CapsuleHeight() const;
    /// World height of the feet.
    float FeetHeight() const;

private:
    Ref<Rigidbody> body;
    Ref<CapsuleCollider> capsule;
    Ref<Collider> leanCollider;
    Ref<FPSPlayer> player;
    Ref<InputControl> inputComponent;
    Ref<SmoothMouseLook> look;
    Ref<CameraControl> cameraControl;
    Ref<Footsteps> footsteps;
    Ref<Transform> cameraRig;

    float playerHeightMod = 0.0f;
    float lastCrouchChange = -10.0f;
    float lastProneChange = -10.0f;
    bool crouchWasHeld = false;
    bool proneWasHeld = false;
    bool sprintWasHeld = false;
    float sprintPressTime = -10.0f;
    bool sprintToggled = false;
    bool staminaDepleted = false;
    float sprintStopTime = -10.0f;
    bool breathPlayed = false;
    float jumpTime = -10.0f;
    bool jumpPressPending = false;
    float airStartTime = -10.0f;
    float fallStartLevel = 0.0f;
    bool wasGrounded = true;
    /// The last step's stance was prone (its end starts the rise).
    bool wasProne = false;
    bool landPending = false;
    float lastDrownDamage = -10.0f;
    bool wasHoldingBreath = false;
    int frictionState = -1;
    float lastStepTime = -10.0f;
    float leanVelocity = 0.0f;
    float zoomSpeedAmt = 1.0f;
    float crouchSpeedAmt = 1.0f;
    float proneSpeedAmt = 1.0f;
    float speedAmtY = 1.0f;
    float speedAmtX = 1.0f;
    float inputXSmoothed = 0.0f;
    float inputYSmoothed = 0.0f;
    bool groundSteep = false;
    Vector3 groundNormal = Vector3::up;
    bool hideWeaponState = false;
    Ref<Transform> platform;
    /// The parent the body started under (gone with the rig's container: then the scene root).
    Ref<Transform> startRoot;

    bool HasRoom(float height) const;
    void UpdateCrouch();
    void UpdateProne();
    void UpdateMoveAndJump();
    void Jump();
    void ShapeInput();
    void UpdateSprint();
    void UpdateSpeed();
    void UpdateStance();
    void UpdateLean();
    void ApplyVertical();
    void UpdateGround();
    void UpdateFalling();
    void StepUp(const Vector3& direction);
    void UpdateDrowning();
    void SetMovingFriction(bool moving);
    float ViewPitch() const;
    bool IsPlatform(const Collision& collision) const;
    void Parent(Transform* to);
};
