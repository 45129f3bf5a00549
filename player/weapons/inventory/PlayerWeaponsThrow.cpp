// The off-hand grenade: the button, the throw and the return to the weapon that was in hand.
#include "campaign/GameManager.h"
#include "foundation/AudioManager.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "player/InputControl.h"
#include "player/camera/CameraControl.h"
#include "player/weapons/PlayerWeapons.h"

namespace {
// The grenade's own fire request; it has left the hand once a shot went off after the switch began.
bool FireUntilThrown(WeaponBehavior& grenade, float switchStarted) {
    grenade.Fire();
    return grenade.shootStartTime >= switchStarted;
}
}  // namespace

void PlayerWeapons::UpdateGrenadeButton() {
    InputControl* input = InputComponent.get();
    if (!input) return;
    const bool down = input->grenadeHold;
    if (down && !grenadeButtonWasDown && Time::timeScale > 0.0f) _ThrowGrenadeButton();
    grenadeButtonWasDown = down;
}

void PlayerWeapons::_ThrowGrenadeButton() {
    if (AudioManager* audio = AudioManager::instance.get()) audio->NormalClick();
    InputControl* input = InputComponent.get();
    if (input) {
        input->grenadeHold = true;
        input->grenadeThrown = true;
    }
    // The hold written here is no new press of the grenade key.
    grenadeButtonWasDown = true;
    if (PlayerPrefs::GetInt("Grenade") <= 0) {
        if (GameManager::Instance && hooks.showNoGrenadeAlert) hooks.showNoGrenadeAlert();
        return;
    }
    const bool rotating = CameraControlComponent && CameraControlComponent->rotating;
    if (currentWeapon == grenadeWeapon || displayingGrenade || pullGrenadeState || rotating) return;
    // Nothing is spent and nothing locked unless the grenade can come up.
    if (!CanSelect(grenadeWeapon, true)) return;
    offhandThrowActive = true;
    prevWepToGrenIndex = currentWeapon;
    StartSelectWeapon(grenadeWeapon, true, false);
    pullGrenadeState = true;
    grenadeThrownState = false;
    if (input) input->grenadeHold = false;
    PlayerPrefs::SetInt("Grenade", PlayerPrefs::GetInt("Grenade") - 1);
    UpdateHudText();
}

void PlayerWeapons::UpdateThrowReturn() {
    WeaponBehavior* grenade = WeaponAt(grenadeWeapon);
    if (offhandThrowActive && !grenadeThrownState && grenade) {
        const bool inHand = currentWeapon == grenadeWeapon;
        if (inHand) {
            const bool thrown = hooks.throwOffhandGrenade ? hooks.throwOffhandGrenade(*grenade)
                                                          : FireUntilThrown(*grenade, switchTime);
            if (thrown) grenadeThrownState = true;
        }
        const float limit = inHand ? kThrowLimit : kThrowDrawLimit;
        if (!grenadeThrownState && Time::time > switchTime + limit) {
            CallOffThrow(inHand);
            return;
        }
    }
    if (!grenadeThrownState) return;
    // The flags clear first: the switch back refuses to start while a throw is pulled.
    pullGrenadeState = false;
    grenadeThrownState = false;
    offhandThrowActive = false;
    StartSelectWeapon(prevWepToGrenIndex, false, true);
}

// The grenade never came up (the switch was cut short) or never left the hand: it goes back to the
// store, switching is free again and the weapon that was in hand comes back.
void PlayerWeapons::CallOffThrow(bool grenadeInHand) {
    pullGrenadeState = false;
    offhandThrowActive = false;
    PlayerPrefs::SetInt("Grenade", PlayerPrefs::GetInt("Grenade") + 1);
    UpdateHudText();
    if (grenadeInHand) StartSelectWeapon(prevWepToGrenIndex, false, true);
}
