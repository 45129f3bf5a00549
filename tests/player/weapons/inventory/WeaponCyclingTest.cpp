/*
 * Tests weapon switching in two layers. The walk tests call WeaponCycling directly with predicates
 * over a row of eight slots, so they need no level. The others load a level with slots 1, 3 and 6
 * owned and drive the same kind of steps through the button, the keys, the automatic switch and
 * direct selection. A switch takes time, so the tests run the world with FinishSwitch before they
 * check the weapon in hand.
 */
#include <set>
#include <vector>

#include "player/weapons/inventory/WeaponCycling.h"
#include "tests/player/weapons/inventory/InventoryTestWorld.h"

namespace {
// The walk alone, over a row of slots: which may be taken, which are out of ammunition.
TEST(WeaponCyclingWalkTest, TheNextWalkGoesUpThenWrapsOnceAndSkipsEmptyGunsOnlyWhenAsked) {
    struct Case {
        const char* name;
        int current;
        std::set<int> candidates, empty;
        bool skipEmpty;
        int expected;
    };
    // The ammunition test applies on the way up, but not after the wrap: from slot 5, the empty
    // slot 1 is still taken. From the last slot, 7, the way up itself starts at 0, so there the
    // empty slots 1 and 3 are both refused. An empty slot 7 met on the way up from 5 gives kNone,
    // though slot 1 is a candidate.
    const Case cases[] = {
        {"the next candidate above", 1, {1, 3, 5}, {}, false, 3},
        {"past the top it wraps to the lowest", 5, {1, 3, 5}, {}, false, 1},
        {"from the last slot the walk starts at slot 0", 7, {2, 4}, {}, false, 2},
        {"an empty gun is skipped", 1, {3, 5}, {3}, true, 5},
        {"an empty gun is taken when nothing is skipped", 1, {3, 5}, {3}, false, 3},
        {"the wrap has no ammunition test", 5, {1, 3}, {1}, true, 1},
        {"an empty last slot ends the walk", 5, {1, 7}, {7}, true, WeaponCycling::kNone},
        {"from the last slot every gun empty: none", 7, {1, 3}, {1, 3}, true, WeaponCycling::kNone},
        {"nothing to take", 2, {}, {}, false, WeaponCycling::kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The current slot is left out, so a walk that comes round cannot answer with the weapon
        // already in hand.
        const auto candidate = [&](int s) { return c.candidates.count(s) > 0 && s != c.current; };
        const auto empty = [&](int s) { return c.empty.count(s) > 0; };
        EXPECT_EQ(WeaponCycling::Next(c.current, 8, candidate, empty, c.skipEmpty), c.expected);
    }
}

TEST(WeaponCyclingWalkTest, ThePreviousWalkGoesDownThenFromTheTop) {
    const std::set<int> candidates{2, 5};
    const auto candidate = [&](int s) { return candidates.count(s) > 0; };
    // From 5 the walk goes down to 2. From 2 nothing is left below, so it goes on from slot 7 down
    // to 5; from 0 it starts at the top straight away.
    EXPECT_EQ(WeaponCycling::Previous(5, 8, candidate), 2);
    EXPECT_EQ(WeaponCycling::Previous(2, 8, candidate), 5);
    EXPECT_EQ(WeaponCycling::Previous(0, 8, candidate), 5);
    EXPECT_EQ(WeaponCycling::Previous(3, 8, [](int) { return false; }), WeaponCycling::kNone);
}

class WeaponCyclingTest : public InventoryTestWorld {
protected:
    // Owns the pistol (slot 1), the starter rifle (slot 3) and a marksman rifle (slot 6), pistol in hand.
    void LoadThreeGuns(int mode = LevelSelectionNew::ASSAULT) {
        Own({0, 2, 5});
        PlayerPrefs::SetInt("AssaultEquipped", 0);
        PlayerPrefs::SetInt("AssaultWeaponSwitch", 1);
        LoadSettled(mode);
        ASSERT_EQ(Inventory().currentWeapon, 1);
    }
    // A gun counts as empty only when both its reserve and its clip are at zero.
    static void Empty(WeaponBehavior& weapon) { weapon.ammo = weapon.bulletsLeft = 0; }
};

TEST_F(WeaponCyclingTest, TheNextButtonWalksTheOwnedGunsAndComesRound) {
    LoadThreeGuns();
    // Three presses make a full round from slot 1 back to slot 1.
    for (int expected : {3, 6, 1}) {
        SCOPED_TRACE(expected);
        Inventory()._NextWeaponButton(false);
        FinishSwitch();
        EXPECT_EQ(Inventory().currentWeapon, expected);
        EXPECT_EQ(player->WeaponBehaviorComponent.get(), &Slot(expected));
        // The store keeps the gun number, which is one less than the slot.
        EXPECT_EQ(PlayerPrefs::GetInt("selectedWeaponIndex"), expected - 1);
        for (int slot : {1, 3, 6})
            EXPECT_EQ(Slot(slot).gameObject().activeSelf(), slot == expected) << slot;
    }
}

TEST_F(WeaponCyclingTest, ASwitchLowersTheWeaponFirstAndBlocksFiringWhileItLasts) {
    LoadThreeGuns();
    Inventory()._NextWeaponButton(false);
    world.RunFrames(1);
    EXPECT_EQ(Inventory().currentWeapon, 1) << "still lowering";
    EXPECT_TRUE(Inventory().switching);
    // The slot changes only when the old weapon is down, and the switch stays under way until the
    // new one is up.
    world.RunFor(PlayerWeapons::kLowerTime);
    EXPECT_EQ(Inventory().currentWeapon, 3);
    EXPECT_TRUE(Inventory().switching);
    world.RunFor(PlayerWeapons::kSwitchDuration);
    EXPECT_FALSE(Inventory().switching);
}

TEST_F(WeaponCyclingTest, TheSwitchKeysStepUpAndDownThroughTheOwnedGuns) {
    LoadThreeGuns();
    struct Step {
        bool next;
        int expected;
    };
    // Starting at slot 1, a step back wraps to 6, then goes to 3; the steps forward go to 6 and
    // wrap to 1.
    for (const Step& step : {Step{false, 6}, Step{false, 3}, Step{true, 6}, Step{true, 1}}) {
        SCOPED_TRACE(step.expected);
        // A reference to the flag lets one block of code press either key.
        bool& key = step.next ? Input().selectNextPress : Input().selectPrevPress;
        Input().SetEnabled(false);
        key = true;
        world.RunFrames(1);
        // Released after a single frame, so that each round is one press.
        key = false;
        FinishSwitch();
        EXPECT_EQ(Inventory().currentWeapon, step.expected);
    }
}

TEST_F(WeaponCyclingTest, TheAutomaticSwitchPassesOverEmptyGunsUntilEveryGunIsEmpty) {
    LoadThreeGuns();
    Empty(Slot(3));
    // The argument true asks for empty guns to be passed over, so the walk from slot 1 skips 3 and
    // takes 6.
    Inventory()._NextWeaponButton(true);
    FinishSwitch();
    EXPECT_EQ(Inventory().currentWeapon, 6);
    Inventory().haveNoBullets = true;
    Inventory()._NextWeaponButton(true);
    FinishSwitch();
    EXPECT_EQ(Inventory().currentWeapon, 1) << "with every gun marked empty nothing is skipped";
}

TEST_F(WeaponCyclingTest, AGunWithShotsInItsClipButNoReserveStillCounts) {
    LoadThreeGuns();
    Empty(Slot(1));
    Empty(Slot(6));
    Slot(3).ammo = 0;
    Slot(3).bulletsLeft = 5;
    // CheckAllEmpty does more than answer: when it finds a gun with shots left while the one in
    // hand is empty, it also starts the switch to it, here to slot 3.
    EXPECT_FALSE(Inventory().CheckAllEmpty());
    FinishSwitch();
    EXPECT_EQ(Inventory().currentWeapon, 3);
    EXPECT_FALSE(Inventory().haveNoBullets);
}

TEST_F(WeaponCyclingTest, EveryGunEmptyIsMarkedAndGainingAmmunitionClearsTheMark) {
    LoadThreeGuns();
    for (int slot : {1, 3, 6})
        Empty(Slot(slot));
    EXPECT_TRUE(Inventory().CheckAllEmpty());
    EXPECT_TRUE(Inventory().haveNoBullets);
    // Running frames must not clear the mark while no gun has gained ammunition.
    world.RunFrames(2);
    EXPECT_TRUE(Inventory().haveNoBullets);
    // Slot 6 is not in hand, so the mark depends on all the owned guns and not just the current
    // one.
    Slot(6).ammo = 20;
    world.RunFrames(1);
    EXPECT_FALSE(Inventory().haveNoBullets);
}

TEST_F(WeaponCyclingTest, NoSwitchWhileTheHandIsHiddenOrToAGunNotOwned) {
    LoadThreeGuns();
    Walker().hideWeapon = true;
    Inventory().StartSelectWeapon(3, false, false);
    // Waits as long as a real switch would take, so a switch that wrongly began would show.
    FinishSwitch();
    EXPECT_EQ(Inventory().currentWeapon, 1);
    Walker().hideWeapon = false;
    // Slot 10 holds gun 9, which is not owned. The direct call goes round the walk, so
    // StartSelectWeapon has to refuse the slot itself.
    Inventory().StartSelectWeapon(10, false, false);
    FinishSwitch();
    EXPECT_EQ(Inventory().currentWeapon, 1);
}
}  // namespace
