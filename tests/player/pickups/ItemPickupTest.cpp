/*
 * Tries the pickups for ammunition, health, food and drink, and the spawner that lays guns out, in
 * a loaded Assault level with the pistol owned. A test sets the player's or weapon's values, calls
 * PickUpItem directly and compares the values after it. An item that was used destroys itself,
 * which shows only after another frame, so the tests hold it by Ref and run a frame before asking
 * whether it is still there.
 */
#include <functional>
#include <string>

#include "platform/physics/BoxCollider.h"
#include "platform/scene/Templates.h"
#include "player/pickups/AmmoPickup.h"
#include "player/pickups/DrinkPickup.h"
#include "player/pickups/FoodPickup.h"
#include "player/pickups/HealthPickup.h"
#include "player/pickups/WeaponSpawn.h"
#include "tests/player/weapons/inventory/InventoryTestWorld.h"

namespace {
class ItemPickupTest : public InventoryTestWorld {
protected:
    void LoadPistol() {
        // Own takes gun numbers, while Slot takes inventory slots one higher: gun 0 is the pistol
        // in slot 1. Ownership and the equipped gun must be stored before the level loads.
        Own({0});
        PlayerPrefs::SetInt("AssaultEquipped", 0);
        LoadSettled(LevelSelectionNew::ASSAULT);
    }
    // An item lying in the level with its scene values, started as the level's own are.
    template <class T>
    Ref<T> Item(const char* name, const std::function<void(T&)>& configure = {}) {
        auto& object = GameObject::Create(name);
        object.AddComponent<BoxCollider>();
        T& item = object.AddComponent<T>();
        // The values are set before the first frame runs, so the item starts with them already in
        // place.
        if (configure) configure(item);
        world.RunFrames(1);
        return &item;
    }
};

TEST_F(ItemPickupTest, TheTestLevelsAmmunitionBoxFeedsThePistolUpToItsMaximum) {
    LoadPistol();
    AmmoPickup* box = nullptr;
    for (AmmoPickup* found : FindObjectsOfType<AmmoPickup>())
        if (found->gameObject().name == "Pistol Ammo") box = found;
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->WeaponBehaviorComponent.get(), &Slot(1));
    // Leaves room for only ten rounds, so the reserve must stop at its maximum.
    Slot(1).ammo = Slot(1).maxAmmo - 10;
    Ref<AmmoPickup> used = box;
    box->PickUpItem();
    EXPECT_EQ(Slot(1).ammo, Slot(1).maxAmmo);
    world.RunFrames(1);
    EXPECT_FALSE(used) << "used up";
}

TEST_F(ItemPickupTest, AmmunitionForAFullReserveStaysAndAWeaponWithoutReloadsComesWithIt) {
    LoadPistol();
    Ref<AmmoPickup> full = Item<AmmoPickup>("Full", [](AmmoPickup& ammo) { ammo.weaponNumber = 1; });
    Slot(1).ammo = Slot(1).maxAmmo;
    full->PickUpItem();
    world.RunFrames(1);
    EXPECT_TRUE(full);
    EXPECT_EQ(Slot(1).ammo, Slot(1).maxAmmo);

    // The knife (slot 26) takes no clips: ammunition for it gives the knife itself.
    WeaponBehavior& knife = Slot(26);
    knife.doReload = false;
    knife.nonReloadWeapon = false;
    knife.maxAmmo = 10;
    // An empty reserve makes the result exact: the 4 rounds of the pickup and nothing else.
    knife.ammo = 0;
    Ref<AmmoPickup> knives = Item<AmmoPickup>("Knives", [](AmmoPickup& ammo) {
        ammo.weaponNumber = 26;
        ammo.ammoToAdd = 4;
    });
    knives->PickUpItem();
    FinishSwitch();
    EXPECT_EQ(knife.ammo, 4);
    EXPECT_TRUE(knife.haveWeapon);
    EXPECT_EQ(Inventory().currentWeapon, 26);
}

TEST_F(ItemPickupTest, HealthHealsBelowTheMaximumOnly) {
    LoadPistol();
    Ref<HealthPickup> pack = Item<HealthPickup>("Health");
    // Set after the item has started, the amount still counts because it is read at the pickup: 50
    // + 30 = 80.
    pack->healthToAdd = 30.0f;
    player->hitPoints = player->maximumHitPoints;
    pack->PickUpItem(&player->gameObject());
    world.RunFrames(1);
    ASSERT_TRUE(pack) << "a player at full health leaves it";
    player->hitPoints = 50.0f;
    pack->PickUpItem(&player->gameObject());
    EXPECT_FLOAT_EQ(player->hitPoints, 80.0f);
    world.RunFrames(1);
    EXPECT_FALSE(pack);
}

TEST_F(ItemPickupTest, FoodAndDrinkEaseTheNeedAndHealWithinTheMaximum) {
    struct Case {
        const char* name;
        bool drink, usesNeed;
        float need, health;
        float needAfter, healthAfter;
        bool used;
    };
    // Both items ease 25 points of need and heal 5: hunger 60 falls to 35 and health 100 rises to
    // 105. Hunger 10 stops at 0, and health 198 stops at the maximum of 200. The need alone
    // decides whether an item is used; with none, or with the need switched off, nothing changes
    // and the item stays.
    const Case cases[] = {
        {"food eases hunger by its amount", false, true, 60.0f, 100.0f, 35.0f, 105.0f, true},
        {"food eases no more hunger than there is", false, true, 10.0f, 100.0f, 0.0f, 105.0f, true},
        {"food heals up to the maximum", false, true, 60.0f, 198.0f, 35.0f, 200.0f, true},
        {"no hunger: food stays", false, true, 0.0f, 100.0f, 0.0f, 100.0f, false},
        {"a player without hunger leaves food", false, false, 60.0f, 100.0f, 60.0f, 100.0f, false},
        {"drink eases thirst", true, true, 40.0f, 100.0f, 15.0f, 105.0f, true},
        {"no thirst: drink stays", true, true, 0.0f, 100.0f, 0.0f, 100.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadPistol();
        // A maximum well above 100 lets the healing show; only the case that starts at 198 reaches
        // it.
        player->maximumHitPoints = 200.0f;
        player->hitPoints = c.health;
        Ref<GameObject> item;
        if (c.drink) {
            player->usePlayerThirst = c.usesNeed;
            player->thirstPoints = c.need;
            Ref<DrinkPickup> drink = Item<DrinkPickup>("Drink");
            item = &drink->gameObject();
            drink->PickUpItem();
            EXPECT_FLOAT_EQ(player->thirstPoints, c.needAfter);
        } else {
            player->usePlayerHunger = c.usesNeed;
            player->hungerPoints = c.need;
            Ref<FoodPickup> food = Item<FoodPickup>("Food");
            item = &food->gameObject();
            food->PickUpItem();
            EXPECT_FLOAT_EQ(player->hungerPoints, c.needAfter);
        }
        EXPECT_FLOAT_EQ(player->hitPoints, c.healthAfter);
        world.RunFrames(1);
        EXPECT_EQ(static_cast<bool>(item), !c.used);
    }
}

TEST_F(ItemPickupTest, ASpawnerLaysAGunAtOnceAndAnotherItsTimeAfterTheLastIsTaken) {
    LoadPistol();
    Templates::Register("Spawned Test Gun",
                        []() -> GameObject& { return GameObject::Create("Spawned Test Gun"); });
    auto& spawner = GameObject::Create("Gun Spawner");
    spawner.transform().SetPosition({4.0f, 0.0f, 4.0f});
    auto& spawn = spawner.AddComponent<WeaponSpawn>();
    spawn.gunPrefab = "Spawned Test Gun";
    spawn.spawnTime = 2.0f;
    world.RunFrames(2);
    ASSERT_TRUE(spawn.gunInstance);
    EXPECT_EQ(spawn.gunInstance->transform().position(), spawner.transform().position());
    GameObject* first = spawn.gunInstance.get();
    // Longer than the 2 s spawn time, so a spawner that ignored the gun still lying there would
    // have laid another by now.
    world.RunFor(3.0);
    EXPECT_EQ(spawn.gunInstance.get(), first) << "one gun at a time";
    Object::Destroy(first);
    // The wait starts when the gun goes: after 1.5 s there is none yet, and after 2.2 s in all the
    // next one lies there.
    world.RunFor(1.5);
    EXPECT_FALSE(spawn.gunInstance);
    world.RunFor(0.7);
    EXPECT_TRUE(spawn.gunInstance);
}
}  // namespace
