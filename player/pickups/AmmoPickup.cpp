/*
 * Links a pickup to one weapon of the player's inventory and tops up that weapon's reserve on use.
 * Start reaches the inventory through the main camera's control and stores the weapon behaviour
 * that PickUpItem later works on. If any link was missing, PickUpItem returns without sound or
 * change.
 */
#include "player/pickups/AmmoPickup.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "player/camera/CameraControl.h"
#include "player/pickups/ItemPickupLinks.h"
#include "player/pickups/PickupRemoval.h"
#include "player/pickups/PickupSounds.h"
#include "player/weapons/OrvikObjectPool.h"
#include "player/weapons/PlayerWeapons.h"

void AmmoPickup::Start() {
    myTransform = &transform();
    // Called here only for switching off collisions with the player's capsule; the returned player
    // is not needed.
    LinkItemPickupToPlayer(*this);
    CameraControl* control = MainCameraControl();
    if (control && control->weaponObj)
        PlayerWeaponsComponent = control->weaponObj->GetComponent<PlayerWeapons>();
    if (!PlayerWeaponsComponent) return;
    // A weapon's number is its slot; found by slot, whichever of the two starts first.
    if (WeaponBehavior* weapon = PlayerWeaponsComponent->WeaponAt(weaponNumber)) {
        WeaponBehaviorComponent = weapon;
        weaponObj = &weapon->gameObject();
    }
}

void AmmoPickup::PickUpItem() {
    WeaponBehavior* weapon = WeaponBehaviorComponent.get();
    if (!weapon) return;
    if (weapon->ammo >= weapon->maxAmmo) {
        PickupSounds::Play(fullSound, transform().position(), PickupSounds::kItemVolume);
        return;
    }
    // The sum is capped at the maximum: with a reserve of 190, 30 to add and a maximum of 200, it
    // ends at 200.
    weapon->ammo = std::min(weapon->ammo + ammoToAdd, weapon->maxAmmo);
    PickupSounds::Play(pickupSound, transform().position(), PickupSounds::kItemVolume);
    // Ammunition for a weapon that takes none of clips, ownership or reloads gives the weapon itself.
    if (!weapon->doReload && !weapon->haveWeapon && !weapon->nonReloadWeapon && PlayerWeaponsComponent) {
        weapon->haveWeapon = true;
        PlayerWeaponsComponent->StartSelectWeapon(weapon->weaponNumber, false, false);
    }
    if (!removeOnUse) return;
    // Marks and arrows must leave first, because children would be recycled or destroyed together
    // with the pickup.
    FreePooledObjects(gameObject());
    OrvikObjectPool* pool = OrvikObjectPool::instance.get();
    if (objectPoolIndex != 0 && pool)
        pool->RecyclePooledObj(objectPoolIndex, gameObject());
    else
        Destroy(&gameObject());
}
