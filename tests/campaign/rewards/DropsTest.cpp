// What a dead enemy leaves and what the player picks up: a pushed gun, health and grenades just above
// the body, and the counts and health they give.
#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Templates.h"
#include "player/weapons/PlayerWeapons.h"
#include "tests/campaign/LevelFixture.h"

namespace {

// Registers the templates under the same names the tests put into the HUD fields, since the drop
// code asks for them by name. Only the rifle gets a collider and a body, because its velocity is
// read later.
void RegisterDrops() {
    Templates::Register("Dropped Rifle", []() -> GameObject& {
        auto& gun = GameObject::Create("Dropped Rifle");
        gun.AddComponent<BoxCollider>();
        gun.AddComponent<Rigidbody>();
        return gun;
    });
    Templates::Register("Health Drop", []() -> GameObject& { return GameObject::Create("Health Drop"); });
    Templates::Register("Grenade Drop", []() -> GameObject& { return GameObject::Create("Grenade Drop"); });
}

TEST(DropsTest, ADeadEnemysGunIsPushedAwayAndHealthAndGrenadesLieJustAboveHim) {
    LevelFixture level;
    RegisterDrops();
    HudObjects& hud = level.manager->hud;
    // The gun number is an index into this list, so 1 picks the rifle from the second slot.
    hud.PickAbleWeapons = {"", "Dropped Rifle"};
    hud.pickAbleHeal = "Health Drop";
    hud.pickAbleNade = "Grenade Drop";
    auto& body = GameObject::Create("Dead Soldier");
    body.transform().SetPosition({3.0f, 0.5f, -2.0f});

    level.manager->InstantiatePickAble(1, body.transform());
    ASSERT_TRUE(hud.g);
    // Compared before any frame runs, since the push moves the gun away from the body afterwards.
    EXPECT_EQ(hud.g->transform().position(), body.transform().position());
    // The push shows in the body's velocity only once physics has stepped.
    level.world.RunFrames(2);
    const Vector3 push = hud.g->GetComponent<Rigidbody>()->velocity();
    EXPECT_GT(push.x, 0.0f);
    EXPECT_GT(push.z, 0.0f);

    level.manager->InstantiatePickAbleHeal(body.transform());
    level.manager->InstantiatePickAbleNade(body.transform());
    // The "(Clone)" ending marks the copy made from a template.
    GameObject* heal = GameObject::Find("Health Drop(Clone)");
    GameObject* nade = GameObject::Find("Grenade Drop(Clone)");
    ASSERT_TRUE(heal && nade);
    // The body stands at y 0.5, so health lies 0.23 above it and the grenade 0.18 above it.
    EXPECT_NEAR(heal->transform().position().y, 0.73f, 1e-4f);
    EXPECT_NEAR(nade->transform().position().y, 0.68f, 1e-4f);
}

TEST(DropsTest, AGunNumberWithoutATemplateDropsNothing) {
    LevelFixture level;
    RegisterDrops();
    level.manager->hud.PickAbleWeapons = {"Dropped Rifle"};
    auto& body = GameObject::Create("Dead Soldier");
    // The list has one entry, so only 0 is valid: -1 lies before it, 1 just past the end and 25
    // far beyond.
    for (const int number : {-1, 1, 25}) {
        level.manager->InstantiatePickAble(number, body.transform());
        EXPECT_FALSE(level.manager->hud.g) << number;
    }
    // A valid number on the same setup does drop a gun, so the empty results above come from the
    // numbers alone.
    level.manager->InstantiatePickAble(0, body.transform());
    EXPECT_TRUE(level.manager->hud.g);
}

TEST(DropsTest, PickedUpHealthAddsTwentyFiveUpToFullAndAGrenadeFillsTheGrenadeWeapon) {
    LevelFixture level;
    // 50 + 25 gives 75, 90 + 25 would be 115 but stops at 100, and full health stays at 100.
    for (const auto& [before, after] : {std::pair{50.0f, 75.0f}, {90.0f, 100.0f}, {100.0f, 100.0f}}) {
        level.player->hitPoints = before;
        level.manager->HealthPickUp();
        EXPECT_FLOAT_EQ(level.player->hitPoints, after);
        EXPECT_EQ(level.manager->objectiveStats[AssaultLevels::isMinHealth], static_cast<int>(after));
    }
    PlayerPrefs::SetInt("Grenade", 2);
    auto& root = LevelFixture::Panel("Weapon Root");
    auto& inventory = root.AddComponent<PlayerWeapons>();
    auto& grenadeObject = LevelFixture::Panel("Grenade");
    grenadeObject.transform().SetParent(&root.transform(), false);
    auto& grenade = grenadeObject.AddComponent<WeaponBehavior>();
    inventory.weaponOrder = {&grenadeObject};
    inventory.weaponBehaviors = {&grenade};
    // This index is used for both lists above, so the object and its behaviour must sit in the
    // same slot.
    inventory.grenadeWeapon = 0;
    PlayerWeapons::instance = &inventory;
    level.manager->PickedNade();
    // The stored count goes from 2 to 3, and the weapon's ammo and its maximum both take the new
    // total.
    EXPECT_EQ(PlayerPrefs::GetInt("Grenade"), 3);
    EXPECT_EQ(grenade.ammo, 3);
    EXPECT_EQ(grenade.maxAmmo, 3);
}

}  // namespace
