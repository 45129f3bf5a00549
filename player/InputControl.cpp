// The player's input of one frame: movement, look, fire and aim by mode, pad directions and the buttons.
#include "player/InputControl.h"

#include <array>
#include <cmath>

#include "foundation/SaveManager.h"
#include "menu/LevelSelectionNew.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/time/Time.h"
#include "platform/ui/VariableJoystick.h"
#include "player/FPSPlayer.h"
#include "player/weapons/Ironsights.h"

namespace {
constexpr float kTriggerHeld = 0.1f;
constexpr float kSprintStick = 0.9f;
constexpr float kCoverAimFov = 20.0f;
constexpr float kCoverRestFov = 45.0f;

bool InMode(int mode) {
    return LevelSelectionNew::modeSelection == mode;
}

bool AutoFireOn() {
    const SaveManager* save = SaveManager::Instance.get();
    return save && save->state.autoShoot == 1;
}

// -1, 0 or 1 from two opposite buttons: both or neither held give 0.
float ButtonPair(bool negative, bool positive) {
    return negative == positive ? 0.0f : (positive ? 1.0f : -1.0f);
}

// One pad direction axis: the hold, the first-frame press and its edge memory of each side.
struct PadSide {
    bool& hold;
    bool& press;
    bool& state;
};

// press lasts one frame because state remembers the hold: values 0, 1, 1 give press false, true,
// false. A jump from 1 to -1 without a 0 between clears the old side and gives the other its own
// press.
void ReadPadAxis(float value, PadSide positive, PadSide negative) {
    if (value == 0.0f) {
        positive.hold = negative.hold = false;
        positive.press = negative.press = false;
        positive.state = negative.state = false;
        return;
    }
    PadSide& on = value > 0.0f ? positive : negative;
    PadSide& off = value > 0.0f ? negative : positive;
    on.hold = true;
    off.hold = false;
    off.state = false;
    off.press = false;
    on.press = !on.state;
    on.state = true;
}

enum class Edge { Held, Down, Up };
struct ButtonField {
    bool InputControl::*field;
    const char* name;
    Edge edge;
};

// Each row ties a field to a binding name, which must match the name in the bindings. A button may
// have several rows, as Use has for held, down and up. zoomHold and fireHold are left out because
// they depend on the game mode and are set in ReadFire and ReadZoom.
constexpr std::array kButtons = {
    ButtonField{&InputControl::firePress, "Fire", Edge::Down},
    ButtonField{&InputControl::zoomPress, "Zoom", Edge::Down},
    ButtonField{&InputControl::reloadPress, "Reload", Edge::Down},
    ButtonField{&InputControl::fireModePress, "Fire Mode", Edge::Down},
    ButtonField{&InputControl::jumpHold, "Jump", Edge::Held},
    ButtonField{&InputControl::jumpPress, "Jump", Edge::Down},
    ButtonField{&InputControl::crouchHold, "Crouch", Edge::Held},
    ButtonField{&InputControl::proneHold, "Prone", Edge::Held},
    ButtonField{&InputControl::leanLeftHold, "Lean Left", Edge::Held},
    ButtonField{&InputControl::leanRightHold, "Lean Right", Edge::Held},
    ButtonField{&InputControl::useHold, "Use", Edge::Held},
    ButtonField{&InputControl::usePress, "Use", Edge::Down},
    ButtonField{&InputControl::usePressUp, "Use", Edge::Up},
    ButtonField{&InputControl::toggleCameraHold, "Toggle Camera", Edge::Held},
    ButtonField{&InputControl::toggleCameraDown, "Toggle Camera", Edge::Down},
    ButtonField{&InputControl::grenadeHold, "Throw Grenade", Edge::Held},
    ButtonField{&InputControl::meleePress, "Melee Attack", Edge::Down},
    ButtonField{&InputControl::flashlightPress, "Toggle Flashlight", Edge::Down},
    ButtonField{&InputControl::holsterPress, "Holster Weapon", Edge::Down},
    ButtonField{&InputControl::dropPress, "Drop Weapon", Edge::Down},
    ButtonField{&InputControl::bulletTimePress, "Bullet Time", Edge::Down},
    ButtonField{&InputControl::deadzonePress, "Toggle Deadzone Aiming", Edge::Down},
    ButtonField{&InputControl::helpPress, "Help", Edge::Down},
    ButtonField{&InputControl::menuPress, "Main Menu", Edge::Down},
    ButtonField{&InputControl::pausePress, "Pause", Edge::Down},
    ButtonField{&InputControl::selectNextPress, "Select Next Weapon", Edge::Down},
    ButtonField{&InputControl::selectPrevPress, "Select Previous Weapon", Edge::Down},
    ButtonField{&InputControl::selectGrenPress, "Select Next Grenade", Edge::Down},
    ButtonField{&InputControl::selectWeap1Press, "Select Weapon 1", Edge::Down},
    ButtonField{&InputControl::selectWeap2Press, "Select Weapon 2", Edge::Down},
    ButtonField{&InputControl::selectWeap3Press, "Select Weapon 3", Edge::Down},
    ButtonField{&InputControl::selectWeap4Press, "Select Weapon 4", Edge::Down},
    ButtonField{&InputControl::selectWeap5Press, "Select Weapon 5", Edge::Down},
    ButtonField{&InputControl::selectWeap6Press, "Select Weapon 6", Edge::Down},
    ButtonField{&InputControl::selectWeap7Press, "Select Weapon 7", Edge::Down},
    ButtonField{&InputControl::selectWeap8Press, "Select Weapon 8", Edge::Down},
    ButtonField{&InputControl::selectWeap9Press, "Select Weapon 9", Edge::Down},
    ButtonField{&InputControl::selectWeap0Press, "Select Weapon 0", Edge::Down},
};
}  // namespace

// Squares the stick while keeping its sign, for finer control near the middle: at 60 frames a
// second, 0.5 gives 0.25 and -0.5 gives -0.25. The frame time factor doubles the step at 30
// frames, so the turn per second stays the same.
float InputControl::AccelerateInput(float input) {
    return input * Mathf::Abs(input) * Time::smoothDeltaTime * 60.0f;
}

// Tests the length of the stick and not each axis, so the direction is kept. What is left is
// stretched to start at 0: with a deadzone of 0.2, a length of 0.6 gives 0.4 / 0.8 = 0.5. The
// deadzone must be below 1; the tiny limit guards the division when it is 0.
Vector2 InputControl::RadialDeadZone(Vector2 value, float deadzone) {
    const float length = value.magnitude();
    if (length < deadzone || length < 1e-5f) return Vector2::zero;
    return value / length * ((length - deadzone) / (1.0f - deadzone));
}

void InputControl::Start() {
    FPSPlayerComponent = GetComponent<FPSPlayer>();
    variableJoystick = FindObjectOfType<VariableJoystick>();
}

// While the player is missing or restarting, fire is released and the other fields keep their last
// values. Otherwise auto-fire is read once so that ReadFire and ReadZoom agree, and ReadFire goes
// first because ReadZoom reads its fireHold.
void InputControl::Update() {
    const FPSPlayer* player = FPSPlayerComponent.get();
    if (!player || player->restarting) {
        fireHold = false;
        return;
    }
    // Without bindings (a headless run with no input system) the fields stay as scripts write them.
    if (Input::bindings().buttons.empty()) return;
    const bool autoFire = AutoFireOn();
    ReadMovement();
    ReadLook();
    ReadFire(autoFire);
    ReadZoom(autoFire);
    ReadPadDirections();
    ReadButtons();
}

// Stops a delayed shot that is still waiting, so it cannot set fireHold after the component is
// switched off.
void InputControl::OnDisable() {
    CancelCoverFire();
}

Vector2 InputControl::MoveStick() const {
    Vector2 stick;
    const VariableJoystick* joystick = variableJoystick.get();
    if (!InMode(LevelSelectionNew::SNIPER) && !InMode(LevelSelectionNew::COVERSTRIKE) && joystick &&
        joystick->held()) {
        stick = joystick->Direction();
    } else {
        // Sniper and the cover mode move by the named stick; elsewhere a pad feeds it while no finger
        // is on the on-screen joystick.
        stick = {Input::GetAxis("Joystick Move X"), Input::GetAxis("Joystick Move Y")};
    }
    // At a desk the sprint key pushes the stick fully forward while moving forward.
    if (Input::GetButton("Sprint") && (forwardHold || stick.y > 0.0f)) stick.y = 1.0f;
    return stick;
}

void InputControl::ReadMovement() {
    leftHold = Input::GetButton("Left");
    rightHold = Input::GetButton("Right");
    forwardHold = Input::GetButton("Forward");
    backHold = Input::GetButton("Back");
    moveXButton = ButtonPair(leftHold, rightHold);
    moveYButton = ButtonPair(backHold, forwardHold);
    // The buttons above have to be read first, as MoveStick looks at forwardHold for the sprint
    // key.
    moveInput = RadialDeadZone(MoveStick(), deadzone);
    sprintHold = moveInput.y > kSprintStick;
    moveX = Mathf::Clamp(moveXButton + moveInput.x, -1.0f, 1.0f);
    moveY = Mathf::Clamp(moveYButton + moveInput.y, -1.0f, 1.0f);
}

void InputControl::ReadLook() {
    const Vector2 stick{AccelerateInput(Input::GetAxis("Joystick Look X")),
                        AccelerateInput(Input::GetAxis("Joystick Look Y"))};
    // The dead zone works on the accelerated values: with 0.2 at 60 frames a second, the stick has
    // to pass about 0.45, because 0.45 squared is about 0.2. The mouse is added without either
    // step.
    lookInput = RadialDeadZone(stick, deadzone);
    lookX = Input::GetAxisRaw("Mouse X") + lookInput.x;
    lookY = Input::GetAxisRaw("Mouse Y") + lookInput.y;
}

void InputControl::ReadFire(bool autoFire) {
    const bool held = Input::GetAxisRaw("Xbox R Trigger") > kTriggerHeld || Input::GetButton("Fire");
    const bool cover = InMode(LevelSelectionNew::COVERSTRIKE);
    const bool assaultAim = InMode(LevelSelectionNew::ASSAULT) && !autoFire;
    if (cover) {
        // With auto-fire the weapon shoots by itself in the cover mode.
        if (autoFire) return;
        if (held) {
            // coverFireTimer stays set until the button is let go, so a held button starts the
            // delay once and not in each frame.
            if (!coverFireTimer) {
                coverFireTimer = true;
                StartCoroutine("EnableFire", EnableFire(kCoverFireDelay));
            }
            return;
        }
        // Letting go within the delay means no shot at all, since the waiting routine is stopped
        // before fireHold is cleared.
        CancelCoverFire();
        fireHold = false;
        if (!coverCanMove) coverCanCrouch = true;
        return;
    }
    if (held) {
        if (assaultAim) zoomHold = true;
        fireHold = true;
        return;
    }
    if (assaultAim) {
        // The fire button is also the aim button here, so letting it go ends the zoom at once
        // instead of waiting for the threshold in UpdateZoomButton.
        FPSPlayerComponent->ChangeZoomState(false);
        zoomHold = false;
    }
    fireHold = false;
}

void InputControl::ReadZoom(bool autoFire) {
    // ReadFire has already set zoomHold from the fire button; reading on would overwrite it.
    if (InMode(LevelSelectionNew::ASSAULT) && !autoFire) return;
    if (InMode(LevelSelectionNew::COVERSTRIKE)) {
        if (Ironsights* sights = GetComponent<Ironsights>())
            sights->defaultFov = fireHold && !coverReloading ? kCoverAimFov : kCoverRestFov;
    }
    zoomHold = Input::GetAxisRaw("Xbox L Trigger") > kTriggerHeld || Input::GetButton("Zoom");
}

void InputControl::ReadPadDirections() {
    // Positive X is right and positive Y is up; the positive side has to be passed first.
    ReadPadAxis(Input::GetAxisRaw("Xbox Dpad X"), {xboxDpadRightHold, xboxDpadRightPress, xbdpRstate},
                {xboxDpadLeftHold, xboxDpadLeftPress, xbdpLstate});
    ReadPadAxis(Input::GetAxisRaw("Xbox Dpad Y"), {xboxDpadUpHold, xboxDpadUpPress, xbdpUstate},
                {xboxDpadDownHold, xboxDpadDownPress, xbdpDstate});
}

void InputControl::ReadButtons() {
    mouseWheel = Input::GetAxis("Mouse Scroll Wheel");
    // Every field in the table is written again on each call, so a press or release does not
    // outlast its frame.
    for (const ButtonField& button : kButtons) {
        switch (button.edge) {
            case Edge::Held:
                this->*button.field = Input::GetButton(button.name);
                break;
            case Edge::Down:
                this->*button.field = Input::GetButtonDown(button.name);
                break;
            case Edge::Up:
                this->*button.field = Input::GetButtonUp(button.name);
                break;
        }
    }
}

// Crouching is barred before the wait and the shot follows after it. ReadFire allows crouching
// again on release if coverCanMove is false.
Routine InputControl::EnableFire(float delay) {
    coverCanCrouch = false;
    co_await WaitForSeconds(delay);
    fireHold = true;
}

// Returns at once when no delay was started, so ReadFire can call it in every frame without fire.
// Clearing the flag lets the next hold start a new delay; fireHold is left to the caller. The name
// must be the one given to StartCoroutine.
void InputControl::CancelCoverFire() {
    if (!coverFireTimer) return;
    coverFireTimer = false;
    StopCoroutine("EnableFire");
}
