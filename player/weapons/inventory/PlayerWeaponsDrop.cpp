// Dropping weapons, the drop on death, and the whole-inventory refills and losses of the bot matches.
#include "menu/LevelSelectionNew.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Random.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Templates.h"
#include "platform/store/PlayerPrefs.h"
#include "player/FPSPlayer.h"
#include "player/camera/CameraControl.h"
#include "player/motor/FPSRigidBodyWalker.h"
#include "player/weapons/PlayerWeapons.h"
#include "player/weapons/inventory/WeaponSlots.h"

namespace {
constexpr float kDeadForwardImpulse = 4.0f;
constexpr float kDeadImpulse = 2.0f;
constexpr float kForwardImpulse = 8.0f;
constexpr float kBackwardImpulse = 2.0f;
constexpr float kStandingImpulse = 4.0f;
constexpr float kDropTorque = 7.0f;

float RandomSign() {
    return Random::value() < 0.5f ? -1.0f : 1.0f;
}
}  // namespace

// Recounts from nothing. Weapons with addsToTotalWeaps off are owned but not counted.
void PlayerWeapons::UpdateTotalWeapons() {
    totalWeapons = 0;
    for (const Ref<WeaponBehavior>& weapon : weaponBehaviors)
        if (weapon && weapon->haveWeapon && weapon->addsToTotalWeaps) ++totalWeapons;
}

// Takes the weapon out of the inventory, throws a copy of it into the world and, where needed,
// starts the switch to what the player holds next. An unowned slot is ignored, so a second call
// for the same slot does nothing.
void PlayerWeapons::DropWeapon(int slot) {
    WeaponBehavior* weapon = WeaponAt(slot);
    if (!weapon || !weapon->haveWeapon) return;
    weapon->haveWeapon = false;
    if (aSources.size() > 1 && aSources[1]) aSources[1]->Stop();
    const FPSPlayer* player = FPSPlayerComponent.get();
    const bool dead = player && player->hitPoints < 1.0f;
    const float forward = FPSWalkerComponent ? FPSWalkerComponent->inputY : 0.0f;
    // The throw depends on movement: a living player moving forward throws with 8, standing with 4
    // and moving back with 2, while a dead one uses 4 when moving forward and 2 otherwise.
    if (dead)
        lastDropImpulse = forward > 0.0f ? kDeadForwardImpulse : kDeadImpulse;
    else
        lastDropImpulse =
            forward > 0.0f ? kForwardImpulse : (forward < 0.0f ? kBackwardImpulse : kStandingImpulse);
    // Asks UpdateSwitchKeys to cycle to another weapon, and makes the cycling skip the backup
    // weapon. SelectWeapon clears it. A living player holding the backup weapon does not set it,
    // nor does anyone with empty hands.
    dropWeapon = currentWeapon != WeaponSlots::kEmptyHands && (dead || currentWeapon != backupWeapon);
    // Only guns leave an object behind; other slots are just taken away.
    if (!dropTemplate.empty() && WeaponSlots::IsGun(weapon->PrefIndex) && playerObj && mainCamTransform) {
        const bool thirdPerson = CameraControlComponent && CameraControlComponent->thirdPersonActive;
        const Transform& body = playerObj->transform();
        // In third person the camera is away from the body, so the drop starts at the player
        // instead, in both cases a quarter metre forward and down.
        const Vector3 from = (thirdPerson ? body.position() : mainCamTransform->position()) +
                             body.forward() * 0.25f + Vector3::up * -0.25f;
        const WeaponBehavior& dropped = *weapon;
        GameObject* drop = Instantiate(dropTemplate, from, mainCamTransform->rotation(), nullptr,
                                       [this, &dropped](GameObject& root) {
                                           if (hooks.configureDrop) hooks.configureDrop(root, dropped);
                                       });
        // The drop may be null or have no rigidbody; the inventory changes above stand either way.
        if (drop)
            if (Rigidbody* rigidbody = drop->GetComponent<Rigidbody>()) {
                rigidbody->AddForce(body.forward() * lastDropImpulse, ForceMode::Impulse);
                // Each axis gets its own random sign, so the gun tumbles in one of four ways.
                rigidbody->AddTorque(drop->transform().up() * (kDropTorque * RandomSign()),
                                     ForceMode::Impulse);
                rigidbody->AddTorque(drop->transform().right() * (kDropTorque * RandomSign()),
                                     ForceMode::Impulse);
            }
    }
    if (dead) {
        StartSelectWeapon(WeaponSlots::kEmptyHands, false, false);
        // A dead player goes to empty hands and must not reach the backup weapon below.
        return;
    }
    // With no counted weapon left the cycling would have nothing to take, so the replacement is
    // chosen here directly.
    if (totalWeapons == 0 && slot != WeaponSlots::kEmptyHands && slot != backupWeapon)
        StartSelectWeapon(SlotAfterDrop(), false, false);
}

int PlayerWeapons::SlotAfterDrop() const {
    const FPSPlayer* player = FPSPlayerComponent.get();
    const bool backup = Owns(backupWeapon) && player && player->hitPoints > 1.0f;
    return backup ? backupWeapon : WeaponSlots::kEmptyHands;
}

// Only a bot match drops the gun of a fallen player: a campaign death may be revived, and there a
// dropped gun could not be picked up again. A living player can die and drop again.
void PlayerWeapons::UpdateDeathDrop() {
    const FPSPlayer* player = FPSPlayerComponent.get();
    if (!player) return;
    // Being alive rearms the drop for the next death.
    if (player->hitPoints >= 1.0f) {
        deadDropped = false;
        return;
    }
    if (deadDropped || !LevelSelectionNew::IsBotMatchMode()) return;
    WeaponBehavior* inHand = CurrentWeaponBehaviorComponent.get();
    if (!inHand) return;
    inHand->droppable = true;
    inHand->HideMuzzleFlash();
    // Set before the drop, because this method runs again every frame while the player is dead.
    deadDropped = true;
    DropWeapon(currentWeapon);
}

// Fills the clips only and leaves the reserve ammunition alone. Weapons not owned are filled too.
void PlayerWeapons::OnResetWeapons() {
    for (const Ref<WeaponBehavior>& weapon : weaponBehaviors)
        if (weapon) weapon->bulletsLeft = weapon->bulletsPerClip;
}

void PlayerWeapons::OnWeaponGone() {
    // Spares slot 0 and the last slot: with 10 slots, 1 to 8 are cleared.
    for (int slot = 1; slot < SlotCount() - 1; ++slot) {
        WeaponBehavior* weapon = WeaponAt(slot);
        if (!weapon) continue;
        weapon->haveWeapon = false;
        weapon->ammo = 0;
        weapon->gameObject().SetActive(false);
    }
    PlayerPrefs::SetInt("selectedWeaponIndex", firstWeapon);
    InitGrenade();
    // The first weapon was cleared by the loop if its slot lies in that range. It must be owned
    // again before the switch, since CanSelect refuses a weapon the player does not have.
    if (WeaponBehavior* first = WeaponAt(firstWeapon)) first->haveWeapon = true;
    StartSelectWeapon(firstWeapon, false, false);
}

// Fills the reserve to its maximum; the rounds in the clip stay as they are.
void PlayerWeapons::GiveAllWeaponsAndAmmo() {
    for (const Ref<WeaponBehavior>& weapon : weaponBehaviors) {
        if (!weapon) continue;
        weapon->haveWeapon = true;
        weapon->ammo = weapon->maxAmmo;
    }
}
