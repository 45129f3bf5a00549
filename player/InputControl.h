#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"

class FPSPlayer;
class VariableJoystick;

/// The player's input state for this frame, read from the named axes and buttons of the bindings (the
/// on-screen controls, a pad, the keyboard and mouse all feed the same names). Readers run later in the
/// same frame and see this frame's values.
class InputControl : public Behaviour {
public:
    /// How long the cover mode's fire button must be held before the weapon fires (the rise out of cover).
    static constexpr float kCoverFireDelay = 0.15f;

    Ref<FPSPlayer> FPSPlayerComponent;
    /// The scene's variable joystick, found at start (movement outside Sniper and the cover mode).
    Ref<VariableJoystick> variableJoystick;
    /// Radial dead zone of movement and look.
    float deadzone = 0.2f;

    // Movement.
    bool leftHold = false;
    bool rightHold = false;
    bool forwardHold = false;
    bool backHold = false;
    /// -1, 0 or 1 from the movement buttons (opposite buttons cancel).
    float moveXButton = 0.0f;
    float moveYButton = 0.0f;
    /// Stick movement after the dead zone; shaped look after the dead zone.
    Vector2 moveInput;
    Vector2 lookInput;
    /// Final movement, each -1..1; final look deltas.
    float moveX = 0.0f;
    float moveY = 0.0f;
    float lookX = 0.0f;
    float lookY = 0.0f;
    /// The stick is pushed far forward (or the sprint key is held while moving forward).
    bool sprintHold = false;

    // Buttons of this frame (Hold: held; Press / Down: went down this frame; usePressUp: went up).
    bool fireHold = false;
    bool zoomHold = false;
    bool firePress = false;
    bool zoomPress = false;
    bool reloadPress = false;
    bool fireModePress = false;
    bool jumpHold = false;
    bool jumpPress = false;
    bool crouchHold = false;
    bool proneHold = false;
    bool leanLeftHold = false;
    bool leanRightHold = false;
    bool useHold = false;
    bool usePress = false;
    bool usePressUp = false;
    bool toggleCameraHold = false;
    bool toggleCameraDown = false;
    bool grenadeHold = false;
    bool meleePress = false;
    bool flashlightPress = false;
    bool holsterPress = false;
    bool dropPress = false;
    bool bulletTimePress = false;
    bool deadzonePress = false;
    bool helpPress = false;
    bool menuPress = false;
    bool pausePress = false;
    bool selectNextPress = false;
    bool selectPrevPress = false;
    bool selectGrenPress = false;
    bool selectWeap1Press = false;
    bool selectWeap2Press = false;
    bool selectWeap3Press = false;
    bool selectWeap4Press = false;
    bool selectWeap5Press = false;
    bool selectWeap6Press = false;
    bool selectWeap7Press = false;
    bool selectWeap8Press = false;
    bool selectWeap9Press = false;
    bool selectWeap0Press = false;
    /// Written by the weapons and the motor, not here.
    bool grenadeThrown = false;
    bool moveHold = false;
    bool movePress = false;
    bool throwHold = false;
    /// The wheel axis.
    float mouseWheel = 0.0f;

    // Pad directions: held, went down this frame, and the edge memory of each.
    bool xboxDpadLeftHold = false;
    bool xboxDpadRightHold = false;
    bool xboxDpadUpHold = false;
    bool xboxDpadDownHold = false;
    bool xboxDpadLeftPress = false;
    bool xboxDpadRightPress = false;
    bool xboxDpadUpPress = false;
    bool xboxDpadDownPress = false;
    bool xbdpLstate = false;
    bool xbdpRstate = false;
    bool xbdpUstate = false;
    bool xbdpDstate = false;

    // The cover mode's player: whether it may move (read), is reloading (read), and may crouch back into
    // cover (written: false raises it out of cover to fire). Its controller hands these over each frame.
    bool coverCanMove = true;
    bool coverReloading = false;
    bool coverCanCrouch = true;

    /// `input` x |`input`| x smoothed frame time x 60: small stick moves turn slowly, full ones fast.
    static float AccelerateInput(float input);
    /// Zero inside `deadzone`, the rest of the stick's travel stretched to 0..1 along its direction.
    static Vector2 RadialDeadZone(Vector2 value, float deadzone);

    /// The cover mode's rise: out of cover at once, fire held from `delay` seconds of game time later.
    /// One timer per press: started on the press's first held frame, cancelled on release.
    Routine EnableFire(float delay);

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void ReadMovement();
    void ReadLook();
    void ReadFire(bool autoFire);
    void ReadZoom(bool autoFire);
    void ReadPadDirections();
    void ReadButtons();
    Vector2 MoveStick() const;
    void CancelCoverFire();

    /// A cover-mode fire press is under way (its timer was started on its first held frame).
    bool coverFireTimer = false;
};
