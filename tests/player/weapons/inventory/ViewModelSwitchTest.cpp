#include "player/weapons/Ironsights.h"
#include "tests/player/weapons/inventory/InventoryTestWorld.h"

namespace {

// The rig's inventory tells the view model of its switches: the dip while the old weapon goes down, the
// weapon it holds from the draw on.
class ViewModelSwitchTest : public InventoryTestWorld {
protected:
    void LoadTwoGuns() {
        Own({0, 2});
        PlayerPrefs::SetInt("AssaultEquipped", 0);
        PlayerPrefs::SetInt("AssaultWeaponSwitch", 1);
        LoadSettled(LevelSelectionNew::ASSAULT);
        ASSERT_EQ(Inventory().currentWeapon, 1);
    }
    Ironsights& Sights() { return *player->IronsightsComponent; }
    // Starts a switch to the next gun and runs one frame of its lowering.
    void StartSwitch() {
        Inventory()._NextWeaponButton(false);
        world.RunFrames(1);
    }
};

TEST_F(ViewModelSwitchTest, TheWeaponDipsWhileItGoesDownAndTheDrawnOneComesUpInTheViewModel) {
    struct DipCase {
        const char* what;
        bool verticalOutgoing;
        float dip;
    };
    LoadTwoGuns();
    for (const DipCase c : {DipCase{"a gun", false, -0.4f}, DipCase{"a long vertical weapon", true, -1.2f}}) {
        SCOPED_TRACE(c.what);
        WeaponBehavior& outgoing = *Inventory().CurrentWeaponBehaviorComponent;
        outgoing.verticalWeapon = c.verticalOutgoing;
        StartSwitch();
        EXPECT_FLOAT_EQ(Sights().switchMove, c.dip);
        EXPECT_EQ(Sights().WeaponBehaviorComponent.get(), &outgoing) << "still lowering the old one";
        world.RunFor(PlayerWeapons::kLowerTime);
        WeaponBehavior& drawn = *Inventory().CurrentWeaponBehaviorComponent;
        ASSERT_NE(&drawn, &outgoing);
        EXPECT_EQ(Sights().WeaponBehaviorComponent.get(), &drawn);
        EXPECT_EQ(Sights().gun.get(), &drawn.transform());
        EXPECT_FLOAT_EQ(Sights().switchMove, 0.0f) << "back up once drawn";
        FinishSwitch();
    }
}

TEST_F(ViewModelSwitchTest, ASwitchEndsTheViewModelsReload) {
    LoadTwoGuns();
    Sights().reloading = true;
    StartSwitch();
    world.RunFor(PlayerWeapons::kLowerTime);
    EXPECT_FALSE(Sights().reloading);
}

}  // namespace
