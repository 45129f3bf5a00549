/*
 * Gives the player a weapon, or ammunition if he already owns it. PickUpItem finds the player by
 * game mode and the inventory through the main camera, makes room at the carry limit, grants and
 * selects the weapon, and then consumes the pickup. MakeRoom must run before ownership is granted,
 * since it picks what to give up from the owned weapons. DestroyWeapon is a separate way out that
 * removes the pickup after a delay.
 */
#include "player/weapons/WeaponPickup.h"

#include <algorithm>
#include <exception>

#include "botmatch/MultiPlayerManager.h"
#include "campaign/GameManager.h"
#include "menu/LevelSelectionNew.h"
#include "platform/core/StaticReset.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "player/FPSPlayer.h"
#include "player/camera/CameraControl.h"
#include "player/pickups/PickupRemoval.h"
#include "player/pickups/PickupSounds.h"
#include "player/weapons/PlayerWeapons.h"

Ref<WeaponPickup> WeaponPickup::instance;

namespace {
// Registers during static initialisation, so a static reset clears the instance pointer; the comma
// expression merely yields a value for the constant.
[[maybe_unused]] const bool kRegistered =
    (StaticReset::Register("WeaponPickup", [] { WeaponPickup::instance = nullptr; }), true);

// The level's player: the campaign's in Assault, the match's in the bot matches; none elsewhere.
FPSPlayer* PickupPlayer() {
    if (LevelSelectionNew::modeSelection == LevelSelectionNew::ASSAULT)
        return GameManager::Instance->fpsPlayer.get();
    if (LevelSelectionNew::IsBotMatchMode()) return MultiPlayerManager::Instance->fpsPlayer.get();
    return nullptr;
}

PlayerWeapons* InventoryOfMainCamera() {
    Camera* camera = Camera::main();
    CameraControl* control = camera ? camera->GetComponent<CameraControl>() : nullptr;
    return control && control->weaponObj ? control->weaponObj->GetComponent<PlayerWeapons>() : nullptr;
}

// The first owned, droppable slot above `from`, going round past the last slot to slot 0.
int DroppableAbove(const PlayerWeapons& inventory, int from, int otherwise) {
    // With 5 slots and `from` 3 the order is 4, 0, 1, 2, 3, so the starting slot is tried last.
    // With no slots the loop never runs, which also avoids a modulo by zero, and `otherwise` is
    // returned.
    const int slots = inventory.SlotCount();
    for (int step = 1; step <= slots; ++step) {
        const int slot = (from + step) % slots;
        const WeaponBehavior* weapon = inventory.WeaponAt(slot);
        if (weapon && weapon->haveWeapon && weapon->droppable) return slot;
    }
    return otherwise;
}

void SwitchTo(PlayerWeapons& inventory, const WeaponBehavior& weapon) {
    inventory.StartSelectWeapon(weapon.weaponNumber, false, false);
    if (inventory.hooks.toggleFireButtons &&
        (LevelSelectionNew::modeSelection == LevelSelectionNew::ASSAULT ||
         LevelSelectionNew::IsBotMatchMode()))
        inventory.hooks.toggleFireButtons();
    // The stored index is one below the weapon's number, the reverse of the step PickUpItem makes
    // from pickup number to slot: weapon 3 is saved as 2.
    PlayerPrefs::SetInt("selectedWeaponIndex", weapon.weaponNumber - 1);
    inventory.UpdateTotalWeapons();
}
}  // namespace

void WeaponPickup::Start() {
    instance = this;
    myTransform = &transform();
}

void WeaponPickup::Consume() {
    if (pickupSound) PickupSounds::Play(pickupSound, transform().position(), PickupSounds::kWeaponVolume);
    if (!removeOnUse) return;
    FreePooledObjects(gameObject());
    Destroy(&gameObject());
}

void WeaponPickup::PickUpItem() {
    try {
        FPSPlayer* player = PickupPlayer();
        if (!player) return;
        PlayerWeapons* inventory = InventoryOfMainCamera();
        if (!inventory) return;
        // Pickup numbers lie one below inventory slots, so number 2 means slot 3; the range check
        // that follows guards the indexing of weaponOrder.
        const int slot = weaponNumber + 1;
        if (slot < 0 || slot >= inventory->SlotCount()) return;
        weaponObj = inventory->weaponOrder[static_cast<std::size_t>(slot)];
        // Start does not link the player, so collisions with his capsule are switched off here, on
        // use.
        if (player->gameObject().activeInHierarchy())
            if (Collider* own = GetComponent<Collider>())
                if (auto* capsule = player->GetComponent<CapsuleCollider>())
                    Physics::IgnoreCollision(*own, *capsule);
        WeaponBehavior& weapon = *weaponObj->GetComponent<WeaponBehavior>();
        if (weapon.haveWeapon) {
            // An owned weapon gains one clip, capped at its maximum, only if the pickup is
            // single-use and the weapon has no melee swing delay. Otherwise the reserve stays as
            // it is and the full sound plays.
            if (weapon.ammo < weapon.maxAmmo && removeOnUse && weapon.meleeSwingDelay == 0.0f)
                weapon.ammo = std::min(weapon.ammo + weapon.bulletsPerClip, weapon.maxAmmo);
            else if (fullSound)
                PickupSounds::Play(fullSound, transform().position(), PickupSounds::kWeaponVolume);
            Consume();
            if (inventory->currentWeapon != weapon.weaponNumber) SwitchTo(*inventory, weapon);
            return;
        }
        if (inventory->totalWeapons == inventory->maxWeapons && weapon.addsToTotalWeaps)
            MakeRoom(*inventory, weapon);
        // Set only after room is made: DroppableAbove looks at owned weapons and could otherwise
        // choose the incoming one.
        weapon.haveWeapon = true;
        // A full reserve: never above the gun's maximum, which its first draw would cut back to anyway.
        weapon.ammo = weapon.maxAmmo;
        weapon.dropWillDupe = !removeOnUse;
        SwitchTo(*inventory, weapon);
        Consume();
    } catch (const std::exception&) {
        // No manager, no player or no weapon object: the pickup and the inventory stay as they are.
    }
}

// At the carry limit a weapon goes: the one in hand if it may be dropped, else the next droppable one.
void WeaponPickup::MakeRoom(PlayerWeapons& inventory, WeaponBehavior& incoming) {
    // Two ways to give a weapon up: if the pickup stays in place or a weapon is marked
    // dropWillDupe, ownership is just cleared and DropWeapon is not called; otherwise DropWeapon
    // handles it.
    WeaponBehavior& inHand = *inventory.CurrentWeaponBehaviorComponent;
    if (inHand.droppable) {
        if (!removeOnUse || incoming.dropWillDupe || inHand.dropWillDupe) {
            inHand.haveWeapon = false;
            inHand.dropWillDupe = false;
            incoming.dropWillDupe = true;
        } else {
            inventory.DropWeapon(inventory.currentWeapon);
        }
        return;
    }
    // If no slot qualifies, weaponToDrop keeps its earlier value.
    weaponToDrop = DroppableAbove(inventory, inventory.currentWeapon, weaponToDrop);
    if (!removeOnUse || incoming.dropWillDupe) {
        if (WeaponBehavior* dropped = inventory.WeaponAt(weaponToDrop)) {
            dropped->haveWeapon = false;
            dropped->dropWillDupe = false;
        }
        incoming.dropWillDupe = true;
    } else {
        inventory.DropWeapon(weaponToDrop);
    }
}

void WeaponPickup::DestroyWeapon(float waitTime) {
    startTime = Time::time;
    // An existing timer is reused, so a second call moves the deadline instead of adding a rival
    // timer. Called at time 40 with a wait of 30, the pickup goes once the time passes 70.
    PickupRemovalTimer* timer = GetComponent<PickupRemovalTimer>();
    if (!timer) timer = &gameObject().AddComponent<PickupRemovalTimer>();
    timer->deadline = startTime + waitTime;
}
