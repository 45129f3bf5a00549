/*
 * Checks the state the inventory is in once a level has loaded: which slots exist, which are
 * owned, which weapon is in hand and what ammunition it has. Each case fills PlayerPrefs first and
 * loads afterwards, since the start is worked out from the stored keys. Store keys use gun numbers
 * and the inventory uses slots, with gun n in slot n + 1. The tutorial tests differ: they attach
 * their buttons and hints after the load and then call InitWeapons again.
 */
#include <string>
#include <vector>

#include "tests/player/weapons/inventory/InventoryTestWorld.h"

namespace {
class InventoryStartTest : public InventoryTestWorld {};

// Written to an equipped key to mean that nothing is equipped; it is negative, so it can equal no
// gun number.
constexpr int kNone = -99;

TEST_F(InventoryStartTest, TheRigCarriesEmptyHandsEveryGunInItsSlotAndTheGrenadeLast) {
    Load(LevelSelectionNew::ASSAULT);
    PlayerWeapons& inventory = Inventory();
    // Slot 0 and one slot per gun make kGuns + 1, so a larger count proves there is room for the
    // grenade behind them.
    ASSERT_GT(inventory.SlotCount(), WeaponSlots::kGuns + 1);
    EXPECT_TRUE(Slot(0).unarmed);
    for (int gun = 0; gun < WeaponSlots::kGuns; ++gun) {
        SCOPED_TRACE(gun);
        EXPECT_EQ(Slot(gun + 1).PrefIndex, gun);
        EXPECT_EQ(Slot(gun + 1).weaponNumber, gun + 1);
    }
    EXPECT_EQ(inventory.grenadeWeapon, inventory.SlotCount() - 1);
    EXPECT_EQ(inventory.GrenadeWeaponBehaviorComponent.get(), &Slot(inventory.grenadeWeapon));
    EXPECT_FALSE(Slot(inventory.grenadeWeapon).cycleSelect) << "thrown from the off hand only";
}

TEST_F(InventoryStartTest, TheStartSlotFollowsTheModeTheOwnedGunsAndTheSwitchTutorial) {
    struct Case {
        const char* name;
        int mode;
        std::vector<int> owned;
        int assaultEquipped, assaultSwitch, sniperEquipped, sniperSwitch;
        // The first is a slot and the second a gun number, so each row has selectedIndex =
        // startSlot - 1.
        int startSlot, selectedIndex;
    };
    // Example: with guns 0 and 2 owned, gun 2 equipped and the switch key at 0, the gun one below
    // is 1. It is not owned, so the start falls to gun 0 in slot 1. With guns 0, 2 and 3 owned and
    // gun 3 equipped, gun 2 is owned and the start is slot 3. A switch key of 1 gives the equipped
    // gun itself, as does owning just one gun.
    const Case cases[] = {
        {"two guns, tutorial not done: one below the equipped gun, which is not owned",
         LevelSelectionNew::ASSAULT,
         {0, 2},
         2,
         0,
         kNone,
         0,
         1,
         1},
        {"two guns, tutorial done: the equipped gun",
         LevelSelectionNew::ASSAULT,
         {0, 2},
         2,
         1,
         kNone,
         0,
         3,
         2},
        {"one below the equipped gun, owned", LevelSelectionNew::ASSAULT, {0, 2, 3}, 3, 0, kNone, 0, 3, 2},
        {"a single gun is never taught", LevelSelectionNew::ASSAULT, {2}, 2, 0, kNone, 0, 3, 2},
        {"nothing equipped: the first weapon, and a real gun stored",
         LevelSelectionNew::ASSAULT,
         {0},
         kNone,
         0,
         kNone,
         0,
         1,
         0},
        {"the cover mode starts as the assault mode",
         LevelSelectionNew::COVERSTRIKE,
         {0, 4},
         4,
         1,
         kNone,
         0,
         5,
         4},
        {"the team match reads the assault key",
         LevelSelectionNew::MULTIPLAYER,
         {0, 5},
         5,
         0,
         kNone,
         0,
         6,
         5},
        {"one rifle", LevelSelectionNew::SNIPER, {19}, kNone, 0, 19, 0, 20, 19},
        {"rifles, tutorial not done, one below not owned: an owned rifle",
         LevelSelectionNew::SNIPER,
         {19, 21},
         kNone,
         0,
         21,
         0,
         20,
         19},
        {"rifles, tutorial done", LevelSelectionNew::SNIPER, {19, 21}, kNone, 0, 21, 1, 22, 21},
        {"no rifle equipped: the owned rifle", LevelSelectionNew::SNIPER, {22}, kNone, 0, kNone, 0, 23, 22},
        {"no rifle at all: the first weapon", LevelSelectionNew::SNIPER, {0, 2}, 2, 0, kNone, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Own only adds guns, so without this the guns of earlier cases would still count as
        // owned.
        PlayerPrefs::DeleteAll();
        Own(c.owned);
        PlayerPrefs::SetInt("AssaultEquipped", c.assaultEquipped);
        PlayerPrefs::SetInt("AssaultWeaponSwitch", c.assaultSwitch);
        PlayerPrefs::SetInt("SniperEquipped", c.sniperEquipped);
        PlayerPrefs::SetInt("SniperWeaponSwitch", c.sniperSwitch);
        Load(c.mode);
        EXPECT_EQ(Inventory().currentWeapon, c.startSlot);
        // The slot number, the inventory's cached component and the player's component must name
        // the same weapon, or firing would act on a gun that is not the one shown.
        EXPECT_EQ(Inventory().CurrentWeaponBehaviorComponent.get(), &Slot(c.startSlot));
        EXPECT_EQ(player->WeaponBehaviorComponent.get(), &Slot(c.startSlot))
            << "the player fires what is in hand";
        EXPECT_TRUE(Slot(c.startSlot).gameObject().activeSelf());
        EXPECT_EQ(PlayerPrefs::GetInt("selectedWeaponIndex"), c.selectedIndex);
    }
}

TEST_F(InventoryStartTest, CampaignModesCountTheirOwnClassAndTheEnemiesCopyTheOwnedSlots) {
    Own({0, 2, 7, 19, 20});
    PlayerPrefs::SetInt("AssaultEquipped", 2);
    PlayerPrefs::SetInt("AssaultWeaponSwitch", 1);
    Load(LevelSelectionNew::ASSAULT);
    // Guns 0, 2 and 7 count here; the rifles 19 and 20 are owned in the store but belong to the
    // sniper mode.
    EXPECT_EQ(Inventory().count, 3);
    const int grenade = Inventory().grenadeWeapon;
    // Guns 0, 2 and 7 become slots 1, 3 and 8. The grenade slot is listed as owned although Own
    // never named it.
    EXPECT_EQ(OwnedSlots(), (std::vector<int>{1, 3, 8, grenade}));
    EXPECT_EQ(Inventory().enemyGun, (std::vector<int>{1, 3, 8, grenade}));
    for (int slot : {1, 3, 8})
        EXPECT_EQ(Slot(slot).ammo, Slot(slot).maxAmmo) << "a store gun comes with a full reserve";
}

TEST_F(InventoryStartTest, FreeForAllAndBattleRoyaleStartWithTheFirstWeaponAndTheGrenadeOnly) {
    for (int mode : {LevelSelectionNew::FREEFORALL, LevelSelectionNew::BR}) {
        SCOPED_TRACE(mode);
        PlayerPrefs::DeleteAll();
        Own({0, 2, 5, 19});
        // Both modes ignore the owned guns and the equipped key, so gun 5 must be neither in hand
        // nor owned after the load.
        PlayerPrefs::SetInt("AssaultEquipped", 5);
        PlayerPrefs::SetInt("Grenade", 4);
        Load(mode);
        const int first = Inventory().firstWeapon;
        EXPECT_EQ(Inventory().currentWeapon, first);
        EXPECT_EQ(OwnedSlots(), (std::vector<int>{first, Inventory().grenadeWeapon}));
        // The grenade slot's ammunition is the stored grenade count.
        EXPECT_EQ(Slot(Inventory().grenadeWeapon).ammo, 4);
    }
}

TEST_F(InventoryStartTest, TheGunsInHandHaveRealClipsAndReservesFromTheGunTable) {
    Own({0});
    PlayerPrefs::SetInt("AssaultEquipped", 0);
    LoadSettled(LevelSelectionNew::ASSAULT);
    WeaponBehavior& inHand = *Inventory().CurrentWeaponBehaviorComponent;
    EXPECT_GT(inHand.bulletsPerClip, 0);
    EXPECT_EQ(inHand.bulletsLeft, inHand.bulletsPerClip);
    EXPECT_GT(inHand.ammo, 0);
    // The HUD fields must already match the weapon before any shot is fired.
    EXPECT_EQ(GameManager::Instance->hudBulletsInClip, inHand.bulletsLeft);
    EXPECT_EQ(GameManager::Instance->hudBulletsTotal, inHand.ammo);
    inHand.Fire();
    EXPECT_EQ(inHand.bulletsLeft, inHand.bulletsPerClip - 1) << "the player can fire";
}

TEST_F(InventoryStartTest, TheSwitchTutorialShowsForTwoGunsUntilTheSwitchButtonIsUsed) {
    Own({0, 2});
    PlayerPrefs::SetInt("AssaultEquipped", 2);
    PlayerPrefs::SetInt("AssaultWeaponSwitch", 1);
    PlayerPrefs::SetInt("currentLevel", 2);
    LoadSettled(LevelSelectionNew::ASSAULT);
    // The level loads with the tutorial done, which puts the equipped gun in hand; clearing the
    // key afterwards makes the next InitWeapons treat the switch as not yet learned.
    PlayerPrefs::SetInt("AssaultWeaponSwitch", 0);
    auto& button = GameObject::Create("Switch Button");
    auto& hint = GameObject::Create("Switch Hint");
    auto& coverHint = GameObject::Create("Cover Hint");
    button.SetActive(false);
    hint.SetActive(false);
    coverHint.SetActive(false);
    Inventory().tutorial.assaultWeaponSwitchButton = &button;
    Inventory().tutorial.assaultWeaponSwitchObjects = {&hint};
    Inventory().tutorial.coverWeaponSwitchObjects = {&coverHint};
    // The tutorial objects were attached after the load, so InitWeapons has to run again to show
    // them.
    Inventory().InitWeapons();
    EXPECT_TRUE(button.activeSelf());
    EXPECT_TRUE(hint.activeSelf());
    EXPECT_TRUE(coverHint.activeSelf());
    // Using the button is what stores the tutorial as done, and the same call hides the hint.
    Inventory()._NextWeaponButton(false);
    EXPECT_EQ(PlayerPrefs::GetInt("AssaultWeaponSwitch"), 1);
    EXPECT_FALSE(hint.activeSelf());
    EXPECT_TRUE(button.activeSelf()) << "the button itself stays";
}
}  // namespace

namespace {
class SniperTutorialTest : public InventoryTestWorld {};

// Loads the sniper mode with one and then two rifles, and lets InitWeapons decide what to show.
// The button depends on the number of rifles; the hint also goes away after the first press.
TEST_F(SniperTutorialTest, TheRifleSwitchButtonShowsOnlyForTwoRiflesAndTheHintUntilItIsUsed) {
    struct Case {
        const char* name;
        std::vector<int> owned;
        bool buttonShown, hintShown;
    };
    const Case cases[] = {
        {"one rifle: no button", {19}, false, false},
        {"two rifles: button and hint", {19, 21}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::DeleteAll();
        Own(c.owned);
        PlayerPrefs::SetInt("SniperEquipped", 19);
        PlayerPrefs::SetInt("sniperLevelUnlocked-1", 1);
        LoadSettled(LevelSelectionNew::SNIPER);
        auto& button = GameObject::Create("Rifle Switch Button");
        auto& hint = GameObject::Create("Rifle Switch Hint");
        // Both start hidden, so one that is visible later was turned on by InitWeapons.
        button.SetActive(false);
        hint.SetActive(false);
        Inventory().tutorial.sniperWeaponSwitchButton = &button;
        Inventory().tutorial.sniperWeaponSwitchObjects = {&hint};
        // Cleared so that the count checked below comes from this InitWeapons call alone.
        Inventory().count = 0;
        Inventory().InitWeapons();
        EXPECT_EQ(Inventory().count, static_cast<int>(c.owned.size()));
        EXPECT_EQ(button.activeSelf(), c.buttonShown);
        EXPECT_EQ(hint.activeSelf(), c.hintShown);
        // Even with a single rifle, the press stores the switch as learned.
        Inventory()._NextWeaponButton(false);
        EXPECT_EQ(PlayerPrefs::GetInt("SniperWeaponSwitch"), 1);
        EXPECT_FALSE(hint.activeSelf());
    }
}
}  // namespace
