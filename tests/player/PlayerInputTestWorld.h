#pragma once
#include "foundation/SaveManager.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UiEventSystem.h"
#include "player/camera/CameraControl.h"
#include "player/camera/SmoothMouseLook.h"
#include "tests/player/PlayerTestWorld.h"

/// The test level with the player rig and the authored bindings, driven by scripted keys, pad and touches
/// on the simulated clock; the settings record holds the chosen auto-fire setting.
class PlayerInputTestWorld : public PlayerTestWorld {
protected:
    InputSystem inputSystem;
    UiEventSystem uiEvents;

    void LoadWithInput(int mode, bool autoFire = true) {
        Load(mode);
        SaveManager::Bootstrap().state.autoShoot = autoFire ? 1 : 0;
    }
    void Key(KeyCode key, bool down) { InputFeed::Key(key, down); }
    /// Presses a key for `seconds` of frames, then lets go and runs one frame.
    void HoldKey(KeyCode key, double seconds) {
        Key(key, true);
        world.RunFor(seconds);
        Key(key, false);
        world.RunFrames(1);
    }
    void Pad(GamepadAxis axis, float value) { InputFeed::GamepadAxisEvent(axis, value); }
    void PadButton(GamepadButton button, bool down) { InputFeed::GamepadButtonEvent(button, down); }
    CameraControl& Camera() { return *player->CameraControlComponent; }
    SmoothMouseLook& Look() { return *player->MouseLookComponent; }
};
