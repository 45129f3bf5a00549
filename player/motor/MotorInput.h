#pragma once

// The controls shared with the input, by name.
#define MOTOR_INPUT_FIELDS(X)                                                                         \
    X(moveX)                                                                                          \
    X(moveY)                                                                                          \
    X(jumpPress)                                                                                      \
    X(jumpHold) X(crouchHold) X(proneHold) X(sprintHold) X(leanLeftHold) X(leanRightHold) X(fireHold) \
        X(zoomHold) X(reloadPress) X(deadzone)

/// The controls the motor reads each frame. They are copied from the player's `InputControl` field by
/// field, for each field that class has; a control it does not carry (yet) keeps what was last written
/// here, so scripted tests and helpers can drive the motor directly.
struct MotorInput {
    float moveX = 0.0f;
    float moveY = 0.0f;
    bool jumpPress = false;
    bool jumpHold = false;
    bool crouchHold = false;
    bool proneHold = false;
    bool sprintHold = false;
    bool leanLeftHold = false;
    bool leanRightHold = false;
    bool fireHold = false;
    bool zoomHold = false;
    bool reloadPress = false;
    /// Stick dead zone beyond which backward and sideways input counts.
    float deadzone = 0.1f;

    /// Takes every control the input source (the player's `InputControl`) carries.
    template <class Source>
    void ReadFrom(const Source& input) {
#define MOTOR_INPUT_READ(field) \
    if constexpr (requires { input.field; }) field = input.field;
        MOTOR_INPUT_FIELDS(MOTOR_INPUT_READ)
#undef MOTOR_INPUT_READ
    }
    /// Writes every control the input source carries back into it (scripted input).
    template <class Target>
    void WriteTo(Target& input) const {
#define MOTOR_INPUT_WRITE(field) \
    if constexpr (requires { input.field; }) input.field = field;
        MOTOR_INPUT_FIELDS(MOTOR_INPUT_WRITE)
#undef MOTOR_INPUT_WRITE
    }
};
