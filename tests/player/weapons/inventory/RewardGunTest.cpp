/*
 * Checks which guns are offered as rewards at the level's start and end. At the start three cards
 * are filled one after another through a hook; at the end CheckLevelEndLuckyGun picks one gun not
 * owned, or closes the success panel if there is none. The hooks only record the calls, so no real
 * panels are needed. They are set after the load, because they live in the loaded inventory.
 */
#include <set>
#include <vector>

#include "tests/player/weapons/inventory/InventoryTestWorld.h"

namespace {
class RewardGunTest : public InventoryTestWorld {
protected:
    // Card index and gun number, in the order the cards were shown.
    std::vector<std::pair<int, int>> cards;
    int panelsOpened = 0;
    int successPanelsClosed = 0;

    void WatchPanels() {
        PlayerWeapons::Hooks& hooks = Inventory().hooks;
        hooks.showRewardCard = [this](int card, int gun) { cards.emplace_back(card, gun); };
        hooks.enableLevelStartGunsRewardPanel = [this] { ++panelsOpened; };
        hooks.disableLevelEndSuccessRewardPanel = [this] { ++successPanelsClosed; };
    }
};

TEST_F(RewardGunTest, ThreeCardsOfferDistinctGunsThePlayerDoesNotOwn) {
    Own({0, 2});
    PlayerPrefs::SetInt("AssaultEquipped", 2);
    Load(LevelSelectionNew::ASSAULT);
    // The cards fill half a second after the level starts, a tenth of a second apart.
    WatchPanels();
    // The cards are due at about 0.5, 0.6 and 0.7 seconds, so 0.55 sees only the first and 0.85
    // sees all three.
    world.RunFor(0.55);
    EXPECT_EQ(cards.size(), 1u);
    world.RunFor(0.3);
    ASSERT_EQ(cards.size(), 3u);
    std::set<int> guns;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        EXPECT_EQ(cards[i].first, static_cast<int>(i));
        guns.insert(cards[i].second);
        // The card holds a gun number, and its slot is one higher.
        EXPECT_FALSE(Slot(cards[i].second + 1).haveWeapon) << cards[i].second;
        EXPECT_LT(cards[i].second, WeaponSlots::kAssaultGuns) << "an assault level offers assault guns";
    }
    EXPECT_EQ(guns.size(), 3u);
    Inventory().AssignRewardGunNum(cards[1].second);
    Inventory().AssignSelectedGun(1);
    EXPECT_EQ(Inventory().GunNumber, cards[1].second);
    EXPECT_EQ(Inventory().selectedRewardCard, 1);
    // A further second shows that the cards are dealt once and that choosing one deals no more.
    world.RunFor(1.0);
    EXPECT_EQ(cards.size(), 3u);
}

TEST_F(RewardGunTest, TheLevelEndLooksAgainAndAsksForThePanelWithThreeGunsLeft) {
    Own({0});
    PlayerPrefs::SetInt("AssaultEquipped", 0);
    LoadSettled(LevelSelectionNew::ASSAULT);
    WatchPanels();
    Inventory().CheckLevelEndLuckyGun();
    EXPECT_EQ(panelsOpened, 1);
    ASSERT_TRUE(Inventory().LuckyGun);
    const WeaponBehavior& lucky = *Inventory().LuckyGun->GetComponent<WeaponBehavior>();
    EXPECT_FALSE(lucky.haveWeapon);
    // GunNumber must name the lucky gun itself, so that the gun shown is the one recorded.
    EXPECT_EQ(Inventory().GunNumber, lucky.PrefIndex);
}

TEST_F(RewardGunTest, WithEveryAssaultGunOwnedThereIsNoLuckyGunAndTheSuccessPanelCloses) {
    std::vector<int> all;
    for (int gun = 0; gun < WeaponSlots::kAssaultGuns; ++gun)
        all.push_back(gun);
    Own(all);
    PlayerPrefs::SetInt("AssaultEquipped", 0);
    Load(LevelSelectionNew::ASSAULT);
    WatchPanels();
    // The list of possible rewards is already empty after the load, before the level's end is
    // checked.
    EXPECT_TRUE(Inventory().rewardGun.empty());
    Inventory().CheckLevelEndLuckyGun();
    EXPECT_EQ(successPanelsClosed, 1);
    EXPECT_FALSE(Inventory().LuckyGun);
    EXPECT_EQ(panelsOpened, 0);
}

TEST_F(RewardGunTest, TheLuckyGunIsOneTheSniperDoesNotOwn) {
    Own({19, 20, 21, 22, 23});
    PlayerPrefs::SetInt("SniperEquipped", 19);
    Load(LevelSelectionNew::SNIPER);
    WatchPanels();
    Inventory().CheckLevelEndLuckyGun();
    ASSERT_TRUE(Inventory().LuckyGun);
    // Guns 19 to 23 are owned, which leaves 24 as the pick.
    EXPECT_EQ(Inventory().GunNumber, 24);
    EXPECT_EQ(successPanelsClosed, 0);
}

TEST_F(RewardGunTest, AGrenadeRewardRefreshesOnlyTheGrenadeCount) {
    for (int mode : {LevelSelectionNew::ASSAULT, LevelSelectionNew::FREEFORALL}) {
        SCOPED_TRACE(mode);
        PlayerPrefs::DeleteAll();
        Own({0, 2, 5});
        PlayerPrefs::SetInt("AssaultEquipped", 0);
        PlayerPrefs::SetInt("Grenade", 1);
        Load(mode);
        WeaponBehavior& inHand = *Inventory().CurrentWeaponBehaviorComponent;
        // A low reserve that a refill would visibly change.
        inHand.ammo = 3;
        // In the free-for-all the store holds guns 2 and 5 but the player starts without them, so
        // a refresh that read all the stored guns again would change this list.
        const std::vector<int> owned = OwnedSlots();
        PlayerPrefs::SetInt("Grenade", 3);
        Inventory().RefreshGrenadeCount();
        EXPECT_EQ(Slot(Inventory().grenadeWeapon).ammo, 3);
        EXPECT_EQ(inHand.ammo, 3) << "no gun is refilled";
        EXPECT_EQ(OwnedSlots(), owned) << "no gun is granted";
    }
}
}  // namespace
