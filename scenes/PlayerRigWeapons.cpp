#include "scenes/PlayerRigWeapons.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Templates.h"
#include "player/FPSPlayer.h"
#include "player/weapons/GunLoadout.h"
#include "player/weapons/GunTable.h"
#include "player/weapons/Ironsights.h"
#include "player/weapons/PlayerWeapons.h"
#include "player/weapons/WeaponBehavior.h"
#include "player/weapons/WeaponPickup.h"
#include "player/weapons/WeaponRigLinks.h"
#include "player/weapons/effects/WeaponEffectsRig.h"
#include "player/weapons/effects/WeaponShellEffect.h"
#include "scenes/GunModels.h"

namespace {
constexpr int kDropLayer = 12;

GameObject& SlotObject(GameObject& pivot, const char* name) {
    auto& object = GameObject::Create(name);
    object.transform().SetParent(&pivot.transform(), false);
    return object;
}

// Slot 0: nothing in hand. It may always be taken, and is never cycled to.
void BuildEmptyHands(GameObject& pivot, PlayerWeapons& weapons) {
    auto& hands = SlotObject(pivot, "Empty Hands");
    auto& weapon = hands.AddComponent<WeaponBehavior>();
    weapon.unarmed = true;
    weapon.cycleSelect = false;
    weapon.droppable = false;
    weapon.addsToTotalWeaps = false;
    weapon.doReload = false;
    weapon.canZoom = false;
    weapon.bulletsPerClip = 0;
    weapon.maxAmmo = 0;
    weapons.weaponOrder.emplace_back(&hands);
    weapons.weaponBehaviors.emplace_back(&weapon);
}

// Guns flash at the muzzle; blades and thrown weapons do not.
bool FiresShots(const GunData& gun) {
    return gun.gunClass != GunClass::Melee && gun.gunClass != GunClass::Grenade;
}

// The front end of a greybox gun's barrel (a cylinder along z, half its length its z scale) in the
// weapon's space.
Vector3 MuzzleOf(GameObject& model) {
    const Transform* barrel = model.transform().Find("Barrel");
    if (!barrel) return WeaponEffectsRig::kDefaultMuzzle;
    const Vector3 centre = model.transform().localPosition() + barrel->localPosition();
    return {centre.x, centre.y, centre.z + barrel->localScale().y};
}

void BuildSlot(GameObject& pivot, PlayerWeapons& weapons, const GunData& gun) {
    auto& object = SlotObject(pivot, gun.name.c_str());
    auto& weapon = object.AddComponent<WeaponBehavior>();
    ApplyGunData(weapon, gun);
    weapon.doReload = gun.doReload;
    weapon.PrefIndex =
        gun.prefIndex >= 0 ? gun.prefIndex : (gun.index < GunTable::kGunCount ? gun.index : -1);
    // Every weapon comes with its clip loaded.
    weapon.bulletsLeft = weapon.bulletsPerClip;
    GameObject& model = BuildGunModel(gun, object.transform());
    if (FiresShots(gun)) {
        WeaponEffectsRig::BuildMuzzle(weapon, MuzzleOf(model));
        weapon.waterMuzzleFlashColor = weapons.waterMuzzleFlashColor;
        // Each shot sends a spent case out of the port.
        if (gun.spawnShell)
            WeaponShellEffect::Link(weapon, gun, WeaponShellEffect::BuildPort(weapon, MuzzleOf(model)));
    }
    object.SetActive(false);
    weapons.weaponOrder.emplace_back(&object);
    weapons.weaponBehaviors.emplace_back(&weapon);
    if (gun.gunClass == GunClass::Grenade) {
        // Thrown from the off hand, never cycled to; the player always carries it (the store keeps the
        // count).
        weapon.cycleSelect = false;
        weapon.haveWeapon = true;
        weapons.grenadeOrder.assign(1, Ref<GameObject>(&object));
    }
}

// A dropped gun: a small body that falls and rolls, its model, and a trigger that offers the pickup.
GameObject& BuildDroppedGun() {
    auto& root = GameObject::Create(PlayerRigWeapons::kDroppedGunTemplate);
    // The body rests on the world but never blocks the player, who walks onto it to take it.
    root.layer = kDropLayer;
    root.tag = "Usable";
    auto& body = root.AddComponent<BoxCollider>();
    body.SetSize({0.15f, 0.15f, 0.7f});
    root.AddComponent<Rigidbody>().SetMass(2.0f);
    auto& trigger = GameObject::Create("Pickup Trigger");
    trigger.tag = "Usable";
    trigger.transform().SetParent(&root.transform(), false);
    auto& area = trigger.AddComponent<BoxCollider>();
    area.SetIsTrigger(true);
    area.SetSize({1.2f, 1.2f, 1.2f});
    root.AddComponent<WeaponPickup>().SetEnabled(false);
    return root;
}

void ConfigureDrop(GameObject& root, const WeaponBehavior& weapon) {
    if (auto* pickup = root.GetComponent<WeaponPickup>()) pickup->weaponNumber = weapon.PrefIndex;
    if (const GunData* gun = GunTable::Game().Find(weapon.PrefIndex)) BuildGunModel(*gun, root.transform());
}
}  // namespace

void PlayerRigWeapons::Build(GameObject& pivot, PlayerWeapons& weapons) {
    BuildEmptyHands(pivot, weapons);
    std::vector<const GunData*> guns;
    for (const GunData& gun : GunTable::Game().All())
        guns.push_back(&gun);
    std::sort(guns.begin(), guns.end(),
              [](const GunData* a, const GunData* b) { return a->index < b->index; });
    for (const GunData* gun : guns)
        if (gun->index + 1 == static_cast<int>(weapons.weaponOrder.size())) BuildSlot(pivot, weapons, *gun);
    weapons.dropTemplate = kDroppedGunTemplate;
    weapons.hooks.configureDrop = ConfigureDrop;
}

void PlayerRigWeapons::Link(PlayerWeapons& weapons, FPSPlayer& player, Ironsights& sights) {
    for (const Ref<WeaponBehavior>& weapon : weapons.weaponBehaviors)
        if (weapon) LinkWeaponToRig(*weapon, player);
    Ref<Ironsights> view = &sights;
    weapons.hooks.setSwitchMove = [view](float move) {
        if (view) view->switchMove = move;
    };
    weapons.hooks.weaponDrawn = [view](WeaponBehavior& weapon) {
        if (view) view->TakeWeapon(weapon);
    };
}

void PlayerRigWeapons::Register() {
    Templates::Register(kDroppedGunTemplate, BuildDroppedGun);
}
