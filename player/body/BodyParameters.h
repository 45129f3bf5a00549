#pragma once

class Animator;

/// What the third-person body reads of the player's motion each frame.
struct BodyMotion {
    /// The motor's smoothed inputs (right, forward).
    float inputX = 0.0f;
    float inputY = 0.0f;
    bool moving = false;
    bool sprinting = false;
    bool crouched = false;
    bool prone = false;
    bool grounded = true;
    bool swimming = false;
    /// Jump or crouch held while swimming: rising or diving.
    bool swimUpOrDown = false;
};

/// What it reads of the weapon in hand.
struct BodyWeapon {
    bool present = false;
    bool unarmed = true;
    bool pistol = false;
    bool shotgun = false;
    bool melee = false;
    /// An offhand melee blow is under way.
    bool offhandMelee = false;
    /// The third-person animation set (6 a bow, 7 a thrown weapon).
    int animType = 0;
    float shootStartTime = -16.0f;
    float fireRate = 0.1f;
    float reloadStartTime = -16.0f;
    bool pulling = false;
    bool zoomed = false;
};

/// The body's animator parameters worked out from the motion and the weapon: eased movement floats, the
/// stance and locomotion integers, the weapon's kind, one-shot triggers and the torso layer's weight.
class BodyParameters {
public:
    /// "MoveState": what the legs do.
    enum MoveState {
        Stand = 0,
        Walk = 1,
        Sprint = 2,
        Crouch = 3,
        CrouchWalk = 4,
        Prone = 5,
        ProneMove = 6,
        Swim = 7,
        Air = 8
    };
    /// "MoveDir": the main direction of travel.
    enum MoveDir { NoDir = 0, Forward = 1, Backward = 2, Left = 3, Right = 4 };
    /// "ProneTransition": going down or getting up.
    enum ProneTransition { NoTransition = 0, GoingProne = 1, GettingUp = 2 };
    /// "ArmsState": how the arms hold what they carry.
    enum ArmsState { Unarmed = 0, OneHanded = 1, TwoHanded = 2, Melee = 3 };

    // Tuning.
    float inputSmoothingSpeed = 8.0f;
    float proneTransitionLength = 1.0f;
    /// Standing still this long plays an idle flourish.
    float idleDelay = 8.0f;
    /// Firing keeps the torso raised this long after a shot.
    float fireUpTime = 1.0f;
    float reloadDurationRifle = 1.6f;
    float reloadDurationPistol = 1.2f;
    float reloadDurationShotgun = 0.6f;

    // Values written to the animators.
    float moveX = 0.0f;
    float moveY = 0.0f;
    float strafeAmt = 0.0f;
    float forwardSpeed = 0.0f;
    float swimBlend = 0.0f;
    int moveState = Stand;
    int moveDir = NoDir;
    int proneTransition = NoTransition;
    int armsState = Unarmed;
    int weaponType = 0;
    bool shotgunAnim = false;
    bool offhandMeleeBash = false;
    /// Triggers of this frame: set once, on the frame they happen.
    bool reloadTrigger = false;
    bool idleTrigger = false;
    bool pullTrigger = false;
    bool fireTrigger = false;
    /// The shot is over: the fire trigger is taken back.
    bool fireReset = false;
    float reloadDurationAmt = 0.0f;
    float torsoLayerWeight = 0.0f;

    /// Works out this frame's values.
    void Step(const BodyMotion& motion, const BodyWeapon& weapon, float now, float deltaTime);
    /// Writes them (the parameters the controller has) to `animator`.
    void WriteTo(Animator& animator) const;

private:
    static int StateOf(const BodyMotion& motion);
    static int DirectionOf(const BodyMotion& motion);
    void StepProne(const BodyMotion& motion, float now);
    void StepWeapon(const BodyWeapon& weapon, float now);
    void StepIdle(float now);

    bool wasProne = false;
    bool proneSeen = false;
    float proneChangeTime = -16.0f;
    float lastReloadStart = -16.0f;
    float lastShot = -16.0f;
    bool fireSet = false;
    bool wasPulling = false;
    float stillSince = 0.0f;
    bool stillCounting = false;
};
