/*
 * Takes guns away from a player in a loaded level and checks the push on the dropped gun, the
 * pickup it becomes, the slot that comes up next and what a death costs in each mode tested.
 * LoadArmed writes the prefs before the level loads, because the inventory is built from them. The
 * loss is then caused by a direct call to DropWeapon or OnWeaponGone, or by zeroing hitPoints and
 * running frames.
 */
#include <vector>

#include "platform/physics/Rigidbody.h"
#include "player/weapons/WeaponPickup.h"
#include "scenes/PlayerRigWeapons.h"
#include "tests/player/weapons/inventory/InventoryTestWorld.h"

namespace {
class WeaponDropTest : public InventoryTestWorld {
protected:
    // The pistol (slot 1, the backup weapon), the marksman rifle (slot 6) in hand and a shotgun (slot 9).
    void LoadArmed(int mode = LevelSelectionNew::ASSAULT, std::vector<int> guns = {0, 5, 8}) {
        // Prefs count guns from 0 and slots count from 1, so equipped gun 5 comes up as slot 6;
        // the assertion confirms it before a test drops that slot.
        Own(guns);
        PlayerPrefs::SetInt("AssaultEquipped", 5);
        PlayerPrefs::SetInt("AssaultWeaponSwitch", 1);
        LoadSettled(mode);
        ASSERT_EQ(Inventory().currentWeapon, 6);
    }
    std::vector<GameObject*> Drops() {
        std::vector<GameObject*> drops;
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test: a suffix on the template's name is accepted, while pickups under other names are
        // left out.
        for (WeaponPickup* pickup : FindObjectsOfType<WeaponPickup>(true))
            if (pickup->gameObject().name.rfind(PlayerRigWeapons::kDroppedGunTemplate, 0) == 0)
                drops.push_back(&pickup->gameObject());
        return drops;
    }
};

TEST_F(WeaponDropTest, TheDropsPushFollowsTheWalkAndWhetherThePlayerDied) {
    struct Case {
        const char* name;
        bool dead;
        float inputY;
        float impulse;
    };
    // Walking forward doubles the standing push of 4 to 8 and walking back halves it to 2. Death
    // halves the result: 8 / 2 = 4 forward, 4 / 2 = 2 standing.
    const Case cases[] = {
        {"standing", false, 0.0f, 4.0f},      {"walking forward", false, 1.0f, 8.0f},
        {"walking back", false, -1.0f, 2.0f}, {"dead, walking forward", true, 1.0f, 4.0f},
        {"dead, standing", true, 0.0f, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::DeleteAll();
        LoadArmed();
        Walker().SetEnabled(false);
        Walker().inputY = c.inputY;
        if (c.dead) player->hitPoints = 0.0f;
        Inventory().DropWeapon(6);
        EXPECT_FLOAT_EQ(Inventory().lastDropImpulse, c.impulse);
        EXPECT_FALSE(Slot(6).haveWeapon);
    }
}

TEST_F(WeaponDropTest, ADroppedGunFallsAsAPickupOfThatGun) {
    LoadArmed();
    Inventory().DropWeapon(6);
    const std::vector<GameObject*> drops = Drops();
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0]->GetComponent<WeaponPickup>()->weaponNumber, 5);
    EXPECT_TRUE(drops[0]->CompareTag("Usable"));
    const Vector3 start = drops[0]->transform().position();
    world.RunFor(0.5);
    EXPECT_LT(drops[0]->transform().position().y, start.y) << "it falls";
    EXPECT_GT(Vector3::Dot(drops[0]->transform().position() - start, player->transform().forward()), 0.0f);
}

TEST_F(WeaponDropTest, AfterADropTheNextGunComesUpPassingOverTheBackupWeapon) {
    LoadArmed();
    Inventory().DropWeapon(6);
    FinishSwitch();
    FinishSwitch();
    EXPECT_EQ(Inventory().currentWeapon, 9);
    EXPECT_FALSE(Inventory().dropWeapon);
}

TEST_F(WeaponDropTest, WithOnlyTheBackupWeaponLeftItComesUpOnceAndTheDropEnds) {
    LoadArmed(LevelSelectionNew::ASSAULT, {0, 5});
    Inventory().DropWeapon(6);
    FinishSwitch();
    FinishSwitch();
    EXPECT_EQ(Inventory().currentWeapon, 1);
    EXPECT_FALSE(Inventory().dropWeapon);
    // Erasing the key makes it a probe: another switch in the next second would write it again.
    PlayerPrefs::DeleteKey("AssaultWeaponSwitch");
    world.RunFor(1.0);
    EXPECT_FALSE(PlayerPrefs::HasKey("AssaultWeaponSwitch")) << "the drop does not cycle on every frame";
}

TEST_F(WeaponDropTest, ABotMatchDeathDropsTheGunInHandOnceAndLeavesEmptyHands) {
    LoadArmed(LevelSelectionNew::MULTIPLAYER);
    player->hitPoints = 0.0f;
    world.RunFrames(2);
    EXPECT_TRUE(Inventory().deadDropped);
    EXPECT_FALSE(Slot(6).haveWeapon);
    EXPECT_EQ(Drops().size(), 1u);
    FinishSwitch();
    EXPECT_EQ(Inventory().currentWeapon, 0);
    // The player stays at zero hit points throughout, so a drop repeated on later frames would
    // raise the count above 1.
    world.RunFor(1.0);
    EXPECT_EQ(Drops().size(), 1u);
}

TEST_F(WeaponDropTest, ACampaignDeathKeepsTheGunForTheRevive) {
    LoadArmed(LevelSelectionNew::ASSAULT);
    player->hitPoints = 0.0f;
    world.RunFrames(2);
    EXPECT_FALSE(Inventory().deadDropped);
    EXPECT_TRUE(Slot(6).haveWeapon);
    EXPECT_TRUE(Drops().empty());
    EXPECT_EQ(Inventory().currentWeapon, 6);
}

TEST_F(WeaponDropTest, AFreeForAllDeathLosesEveryGunButTheFirstWeaponAndTheGrenade) {
    LoadSettled(LevelSelectionNew::FREEFORALL);
    // These guns are put straight into their slots so that there is something to lose; the 30
    // rounds give the final check for zero ammo its meaning.
    for (int slot : {6, 9}) {
        Slot(slot).haveWeapon = true;
        Slot(slot).ammo = 30;
    }
    Inventory().OnWeaponGone();
    FinishSwitch();
    const int first = Inventory().firstWeapon;
    EXPECT_EQ(OwnedSlots(), (std::vector<int>{first, Inventory().grenadeWeapon}));
    EXPECT_EQ(Inventory().currentWeapon, first);
    EXPECT_EQ(Slot(9).ammo, 0);
}
}  // namespace
