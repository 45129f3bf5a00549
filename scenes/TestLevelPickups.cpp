/*
 * Builds two pickups 3 m ahead of the spawn point: a rifle with a trigger area to stand in, and a
 * solid box of ammunition.
 */
#include "scenes/TestLevelPickups.h"

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "player/pickups/AmmoPickup.h"
#include "player/weapons/GunTable.h"
#include "player/weapons/WeaponPickup.h"
#include "player/weapons/inventory/WeaponSlots.h"
#include "scenes/GunModels.h"

namespace {
// The rifle lies on its side, its trigger area reaching the player's feet.
void AddRiflePickup() {
    auto& pickup = GameObject::Create("Starter Rifle Pickup");
    pickup.tag = "Usable";
    pickup.transform().SetPosition({-3.0f, 0.15f, -9.0f});
    pickup.transform().SetRotation(Quaternion::Euler(0.0f, 60.0f, 90.0f));
    auto& area = pickup.AddComponent<BoxCollider>();
    area.SetIsTrigger(true);
    // Centred 0.15 m above the floor, the 1.2 m cube reaches up to 0.75 m, far beyond the
    // flat-lying gun.
    area.SetSize({1.2f, 1.2f, 1.2f});
    // A gun absent from the table costs only the model; the pickup itself is still built.
    if (const GunData* gun = GunTable::Game().Find(TestLevelPickups::kRifleGun))
        BuildGunModel(*gun, pickup.transform());
    auto& weapon = pickup.AddComponent<WeaponPickup>();
    weapon.weaponNumber = TestLevelPickups::kRifleGun;
    // The player's trigger contact switches it on while he stands on it.
    weapon.SetEnabled(false);
}

void AddAmmoBox() {
    auto& box = CreatePrimitiveObject(PrimitiveType::Box, Color(0.3f, 0.45f, 0.2f, 1.0f), "Pistol Ammo");
    box.transform().SetPosition({-1.5f, 0.15f, -9.0f});
    box.transform().SetLocalScale({0.4f, 0.3f, 0.3f});
    box.AddComponent<BoxCollider>();
    auto& ammo = box.AddComponent<AmmoPickup>();
    // Ammunition is addressed by weapon slot, not by gun number as the rifle above is, hence the
    // conversion.
    ammo.weaponNumber = WeaponSlots::OfGun(0);
    ammo.ammoToAdd = 24;
}
}  // namespace

void TestLevelPickups::Add() {
    AddRiflePickup();
    AddAmmoBox();
}
