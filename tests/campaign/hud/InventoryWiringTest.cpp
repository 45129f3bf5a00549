// The weapon inventory reaches the campaign HUD in the "Game" scene: the no-grenade alert, and the
// level-start offer's cards and its watch button.
#include <gtest/gtest.h>

#include "platform/time/Time.h"
#include "player/weapons/PlayerWeapons.h"
#include "tests/campaign/hud/GameSceneFixture.h"

namespace {

// Drives the loaded level through its buttons and the PlayerWeapons singleton, then reads the
// result back from the scene objects. The first test empties the stored grenade count and brackets
// the alert's lifetime; the second follows the level-start offer from its filled cards, through a
// pick, to its dismissal. Both depend on game time run by the fixture's world, so the RunFor
// lengths are part of what is checked.
TEST(InventoryWiringTest, AGrenadeButtonWithNoGrenadeShowsTheAlertForTwoSeconds) {
    GameSceneFixture level;
    level.world.RunFor(7.5);
    PlayerPrefs::SetInt("Grenade", 0);
    PlayerWeapons& weapons = *PlayerWeapons::instance;
    // The stored count was changed behind the weapons' back, so it is refreshed before the button
    // is pressed.
    weapons.RefreshGrenadeCount();
    weapons._ThrowGrenadeButton();
    level.world.RunFrames(1);
    EXPECT_TRUE(GameSceneFixture::Shown("NoGrenadeAlert"));
    // The two waits bracket the limit: 1.8 seconds in, the alert is still up; 0.4 later, at about
    // 2.2, it must be gone.
    level.world.RunFor(1.8);
    EXPECT_TRUE(GameSceneFixture::Shown("NoGrenadeAlert"));
    level.world.RunFor(0.4);
    EXPECT_FALSE(GameSceneFixture::Shown("NoGrenadeAlert"));
}

TEST(InventoryWiringTest, TheStartOfferNamesItsThreeGunsAndAPickedCardBringsTheWatchButton) {
    GameSceneFixture level(LevelSelectionNew::ASSAULT, 4);
    level.world.RunFor(1.0);
    GameManager& m = *level.manager;
    ASSERT_TRUE(m.LevelStartGunsPanel->activeSelf()) << "level 4 offers a gun";
    for (std::size_t card = 0; card < 3; ++card) {
        EXPECT_GE(m.hud.gunOfferGuns[card], 0) << card;
        EXPECT_NE(m.hud.gunOfferTexts[card]->text(), "...") << card;
    }
    EXPECT_FALSE(m.hud.LevelStartRewardButton->activeSelf()) << "a gun is picked first";
    ASSERT_TRUE(level.world.Press("StartGunCard2"));
    EXPECT_TRUE(m.hud.LevelStartRewardButton->activeSelf());
    // Cards are named from one but indexed from zero, so StartGunCard2 must give gunOfferGuns[1]
    // and selectedRewardCard 1.
    EXPECT_EQ(PlayerWeapons::instance->GunNumber, m.hud.gunOfferGuns[1]);
    EXPECT_EQ(PlayerWeapons::instance->selectedRewardCard, 1);
    // With the first second this makes about 2.5 seconds of offer, past the two-second mark.
    level.world.RunFor(1.5);
    EXPECT_EQ(Time::timeScale, 0.0f) << "the offer stops time once it has been up two seconds";
    ASSERT_TRUE(level.world.Press("StartGunNoThanksButton"));
    EXPECT_FALSE(m.LevelStartGunsPanel->activeSelf());
    EXPECT_EQ(Time::timeScale, 1.0f);
}

}  // namespace
