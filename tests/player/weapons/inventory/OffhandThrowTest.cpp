/*
 * Follows an offhand grenade from the button or key press until the gun is back in hand. The press
 * takes one grenade from the stored count at once, then the inventory switches to the grenade
 * slot, throws, and returns to the previous slot. The other tests break this path at different
 * points and check that a grenade not thrown is returned to the store and that switching is not
 * left locked. They all start from slot 3 with guns 0 and 2 owned.
 */
#include "platform/ui/Text.h"
#include "tests/player/weapons/inventory/InventoryTestWorld.h"

namespace {
class OffhandThrowTest : public InventoryTestWorld {
protected:
    int alerts = 0;

    void LoadWithGrenades(int grenades) {
        Own({0, 2});
        PlayerPrefs::SetInt("AssaultEquipped", 2);
        PlayerPrefs::SetInt("AssaultWeaponSwitch", 1);
        PlayerPrefs::SetInt("Grenade", grenades);
        LoadSettled(LevelSelectionNew::ASSAULT);
        // The hook belongs to the loaded inventory, so it can only be set after the load.
        Inventory().hooks.showNoGrenadeAlert = [this] { ++alerts; };
        ASSERT_EQ(Inventory().currentWeapon, 3);
    }
    WeaponBehavior& Grenade() { return Slot(Inventory().grenadeWeapon); }
    // Slot 3 alone proves nothing, since it is still current while the throw begins; the throw
    // must also have ended.
    bool BackInHand() { return Inventory().currentWeapon == 3 && !Inventory().offhandThrowActive; }
};

TEST_F(OffhandThrowTest, TheGrenadeComesUpIsThrownAndTheGunInHandComesBack) {
    LoadWithGrenades(1);
    auto& label = GameObject::Create("Grenade Count");
    GameManager::Instance->grenadeText = &label.AddComponent<Text>();
    Inventory()._ThrowGrenadeButton();
    // The store is charged at the press, before the grenade is drawn.
    EXPECT_EQ(PlayerPrefs::GetInt("Grenade"), 0);
    EXPECT_EQ(GameManager::Instance->grenadeText->text(), "0");
    EXPECT_TRUE(Inventory().pullGrenadeState);
    EXPECT_EQ(Inventory().prevWepToGrenIndex, 3);
    ASSERT_TRUE(
        world.RunUntil([this] { return Inventory().currentWeapon == Inventory().grenadeWeapon; }, 1.0));
    // Read once the grenade is up, so the difference below is the throw itself.
    const int before = Grenade().ammo;
    ASSERT_TRUE(world.RunUntil([this] { return BackInHand(); }, 3.0));
    EXPECT_EQ(Grenade().ammo, before - 1) << "the grenade left the hand";
    EXPECT_FALSE(Inventory().pullGrenadeState);
    EXPECT_FALSE(Inventory().grenadeThrownState);
    EXPECT_EQ(player->WeaponBehaviorComponent.get(), &Slot(3));
}

TEST_F(OffhandThrowTest, WithoutGrenadesTheButtonOnlyRaisesTheAlert) {
    LoadWithGrenades(0);
    Inventory()._ThrowGrenadeButton();
    EXPECT_EQ(alerts, 1);
    EXPECT_FALSE(Inventory().offhandThrowActive);
    world.RunFor(1.0);
    EXPECT_EQ(Inventory().currentWeapon, 3);
    EXPECT_EQ(PlayerPrefs::GetInt("Grenade"), 0);
}

TEST_F(OffhandThrowTest, AThrowThatCannotStartSpendsNothingAndLocksNothing) {
    LoadWithGrenades(2);
    // A hidden weapon keeps the throw from starting, so the stored count has to stay at 2.
    Walker().hideWeapon = true;
    Inventory()._ThrowGrenadeButton();
    EXPECT_EQ(PlayerPrefs::GetInt("Grenade"), 2);
    EXPECT_FALSE(Inventory().pullGrenadeState);
    EXPECT_FALSE(Inventory().offhandThrowActive);
    Walker().hideWeapon = false;
    Inventory()._NextWeaponButton(false);
    FinishSwitch();
    // From slot 3 the walk finds no owned gun above and comes round to slot 1.
    EXPECT_EQ(Inventory().currentWeapon, 1) << "switching is free";
}

TEST_F(OffhandThrowTest, ASecondPressWhilePullingSpendsNoSecondGrenade) {
    LoadWithGrenades(3);
    Inventory()._ThrowGrenadeButton();
    Inventory()._ThrowGrenadeButton();
    // Lets the third press fall a little later in the same throw; three presses still take the
    // count only from 3 to 2.
    world.RunFor(0.3);
    Inventory()._ThrowGrenadeButton();
    EXPECT_EQ(PlayerPrefs::GetInt("Grenade"), 2);
}

TEST_F(OffhandThrowTest, AThrowCutShortGivesTheGrenadeBackAndFreesSwitching) {
    LoadWithGrenades(2);
    Inventory()._ThrowGrenadeButton();
    // The switch to the grenade ends before the grenade is drawn.
    Inventory().StopCoroutine("SelectWeapon");
    // With its switch gone the throw has to give up by itself, and the count goes from 2 to 1 and
    // back to 2.
    ASSERT_TRUE(world.RunUntil([this] { return !Inventory().pullGrenadeState; }, 3.0));
    EXPECT_EQ(PlayerPrefs::GetInt("Grenade"), 2);
    EXPECT_FALSE(Inventory().offhandThrowActive);
    EXPECT_EQ(Inventory().currentWeapon, 3);
    Inventory()._NextWeaponButton(false);
    FinishSwitch();
    EXPECT_EQ(Inventory().currentWeapon, 1);
}

TEST_F(OffhandThrowTest, AGrenadeThatNeverLeavesTheHandGoesBackAndTheGunReturns) {
    LoadWithGrenades(1);
    // Returning false reports that the grenade was not released.
    Inventory().hooks.throwOffhandGrenade = [](WeaponBehavior&) { return false; };
    // Nor may the grenade's own trigger let it go.
    ASSERT_NE(Inventory().GrenadeWeaponBehaviorComponent.get(), nullptr);
    Inventory().GrenadeWeaponBehaviorComponent->fireRate = 1000.0f;
    Inventory()._ThrowGrenadeButton();
    ASSERT_TRUE(
        world.RunUntil([this] { return Inventory().currentWeapon == Inventory().grenadeWeapon; }, 1.0));
    // The throw is given up after a limit; the two extra seconds leave time for the gun to come
    // back up.
    ASSERT_TRUE(world.RunUntil([this] { return BackInHand(); }, PlayerWeapons::kThrowLimit + 2.0));
    EXPECT_EQ(PlayerPrefs::GetInt("Grenade"), 1);
    EXPECT_FALSE(Inventory().pullGrenadeState);
}

TEST_F(OffhandThrowTest, TheGrenadeKeyThrowsOncePerPress) {
    LoadWithGrenades(3);
    // Input is disabled so that the test alone sets the key's state.
    Input().SetEnabled(false);
    Input().grenadeHold = true;
    // The key is down for three frames, yet only one grenade is spent.
    world.RunFrames(3);
    EXPECT_EQ(PlayerPrefs::GetInt("Grenade"), 2);
    Input().grenadeHold = false;
    ASSERT_TRUE(world.RunUntil([this] { return BackInHand(); }, 3.0));
    EXPECT_EQ(PlayerPrefs::GetInt("Grenade"), 2);
}
}  // namespace
