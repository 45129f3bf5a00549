/*
 * Turns look input into a view rotation held as yaw and pitch relative to a base rotation. While
 * the game runs, Update hands the input to Integrate, which adds the steps, settles recoil and
 * rebuilds the yaw and pitch quaternions; Turn then applies them to the transform unless a
 * third-person camera drives the view. Start sets the base and the sensitivity copy that these
 * steps use, and ForceLookAt can replace the base later.
 */
#include "player/camera/SmoothMouseLook.h"

#include <cmath>

#include "platform/input/Cursor.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "player/FPSPlayer.h"
#include "player/InputControl.h"
#include "player/camera/CameraControl.h"

float SmoothMouseLook::ClampAngle(float angle, float min, float max) {
    return Mathf::Clamp(std::fmod(angle, 360.0f), min, max);
}

void SmoothMouseLook::Start() {
    canAutoAim = true;
    if (const Camera* main = Camera::main()) {
        if (const CameraControl* control = main->GetComponent<CameraControl>())
            playerObj = control->playerObj;
    }
    if (GameObject* player = playerObj.get()) {
        FPSPlayerComponent = player->GetComponent<FPSPlayer>();
        InputComponent = player->GetComponent<InputControl>();
    }
    if (Rigidbody* body = GetComponent<Rigidbody>()) body->SetFreezeRotation(true);
    const Vector3 angles = transform().rotation().eulerAngles();
    originalRotation = Quaternion::Euler(angles.x, angles.y, 0.0f);
    sensitivityAmt = sensitivity;
    Cursor::visible = false;
}

void SmoothMouseLook::Update() {
    // Turn divides by the time scale, so a scale of zero has to leave before it.
    if (Time::timeScale <= 0.0f || Time::smoothDeltaTime <= 0.0f) {
        // Paused: the pointer is free for the menus and the view stays.
        Cursor::lockState = CursorLockMode::None;
        Cursor::visible = true;
        return;
    }
    Cursor::lockState = CursorLockMode::Locked;
    Cursor::visible = false;
    const InputControl* input = InputComponent.get();
    // Integrate runs even without an input component, so recoil still reaches the view.
    Integrate(input ? input->lookX : 0.0f, input ? input->lookY : 0.0f);
    if (!thirdPerson) Turn();
}

void SmoothMouseLook::Integrate(float lookX, float lookY) {
    const float oldYaw = rotationX;
    const float stepX = lookX * sensitivityAmt * Time::timeScale;
    const float stepY = lookY * sensitivityAmt * Time::timeScale;
    if (!dzAiming) {
        rotationX += stepX;
        rotationY += invertVerticalLook ? -stepY : stepY;
    }
    // Recoil that would push past a limit joins the angle, so the next clamp keeps it instead of losing it.
    if (recoilY > maximumY - stepY) {
        rotationY += recoilY;
        recoilY = 0.0f;
    }
    if (recoilX > maximumX - stepX) {
        rotationX += recoilX;
        recoilX = 0.0f;
    }
    rotationX = ClampAngle(rotationX, minimumX, maximumX);
    // The limits move by the recoil so that the sum stays in range: recoil 5 with limits -85 and
    // 85 lets rotationY run from -90 to 80.
    rotationY = ClampAngle(rotationY, minimumY - recoilY, maximumY - recoilY);
    inputY = rotationY + recoilY;
    xQuaternion = Quaternion::AngleAxis(rotationX + recoilX, Vector3::up);
    yQuaternion = Quaternion::AngleAxis(rotationY + recoilY, -Vector3::right);
    // Takes the short way across the wrap: 359 to 1 gives -358, which repeats to 2; a turn of -2
    // repeats to 358 and comes back as -2.
    const float change = Mathf::Repeat(rotationX - oldYaw, 360.0f);
    horizontalDelta = change > 180.0f ? change - 360.0f : change;
}

void SmoothMouseLook::Turn() {
    const Quaternion wanted = originalRotation * xQuaternion * yQuaternion;
    Quaternion next = wanted;
    if (Time::time - playerMovedTime >= kPlacementTime) {
        // At 60 frames a second and scale 1 the share is 0.35; dividing by the scale keeps the
        // turn equally quick in slow motion.
        next = Quaternion::Slerp(transform().rotation(), wanted,
                                 smoothSpeed * Time::smoothDeltaTime * 60.0f / Time::timeScale);
    }
    const Vector3 angles = next.eulerAngles();
    transform().SetRotation(Quaternion::Euler(angles.x, angles.y, 0.0f));
}

void SmoothMouseLook::ForceLookAt(const Vector3& point) {
    // LookAt comes first because the new base is read back from the transform; with both angles at
    // zero the wanted rotation is then the base itself, apart from any recoil.
    transform().LookAt(point);
    originalRotation = transform().rotation();
    rotationX = rotationY = 0.0f;
    xQuaternion = yQuaternion = Quaternion::identity;
    if (transform().childCount() > 0) {
        if (CameraControl* control = transform().GetChild(0)->GetComponent<CameraControl>())
            control->ForceLookAt(point);
    }
}
