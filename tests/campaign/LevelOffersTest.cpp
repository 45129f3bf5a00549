// The panels a level opens on the way: the secret crate and the level-start gun offer.
#include <gtest/gtest.h>

#include <utility>

#include "platform/time/Time.h"
#include "tests/campaign/LevelFixture.h"

namespace {

// Covers two panels that interrupt a level and stop its clock through Time::timeScale. The secret
// crate stops time as it opens, counts towards the collect objective and pays when it is closed.
// The gun offer opens on certain levels and stops time only after a delay, so closing it must also
// cancel a stop that is still pending. In both cases closing has to leave timeScale at 1, or the
// level would stay frozen.
struct CrateCase {
    int layout;
    int injections;
    int grenades;
};

class SecretCrateTest : public ::testing::TestWithParam<CrateCase> {};

TEST_P(SecretCrateTest, StopsTimeUntilClosedAndPaysTheLayoutsReward) {
    const CrateCase& c = GetParam();
    LevelFixture level(LevelSelectionNew::ASSAULT, c.layout);
    auto& panel = LevelFixture::Panel("SecretRewardPanel");
    level.manager->secretRewardPanel = &panel;
    level.world.RunFrames(1);
    level.manager->ShowSecretReward();
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_EQ(level.manager->objectiveStats[AssaultLevels::isCollectDrop], 1);
    level.manager->_CloseSecretRewardPanelButton();
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(Time::timeScale, 1.0f);
    // The store starts without either item, so the totals read here are exactly what closing the
    // crate paid.
    EXPECT_EQ(PlayerPrefs::GetInt("Injection"), c.injections);
    EXPECT_EQ(PlayerPrefs::GetInt("Grenade"), c.grenades);
}

TEST(LevelOffersTest, ASecretCrateShowsThePictureOfItsLayoutsReward) {
    // Layout 5 shows the first picture and layout 29 the sixth. Layout 3 pays grenades but has no
    // picture, and -1 matches no index, so all six must stay hidden.
    for (const auto& [layout, picture] : {std::pair{5, 0}, std::pair{29, 5}, std::pair{3, -1}}) {
        LevelFixture level(LevelSelectionNew::ASSAULT, layout);
        level.manager->secretRewardPanel = &LevelFixture::Panel("SecretRewardPanel");
        for (int i = 0; i < 6; ++i)
            level.manager->secretRewards.emplace_back(&LevelFixture::Panel("CratePicture"));
        level.world.RunFrames(1);
        level.manager->ShowSecretReward();
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(level.manager->secretRewards[static_cast<std::size_t>(i)]->activeSelf(), i == picture)
                << "layout " << layout << ", picture " << i;
    }
}

// Layout 1 pays nothing, yet its crate still opens, stops time and counts as collected.
INSTANTIATE_TEST_SUITE_P(Layouts, SecretCrateTest,
                         ::testing::Values(CrateCase{3, 0, 2}, CrateCase{5, 2, 2}, CrateCase{8, 3, 3},
                                           CrateCase{26, 4, 4}, CrateCase{29, 2, 2}, CrateCase{1, 0, 0}));

TEST(LevelOffersTest, ASecretCrateOutsideAssaultOpensNothing) {
    // Layout 5 would pay two of each item in assault, so here it is the mode alone that keeps the
    // crate shut.
    LevelFixture level(LevelSelectionNew::SNIPER, 5);
    auto& panel = LevelFixture::Panel("SecretRewardPanel");
    level.manager->secretRewardPanel = &panel;
    level.manager->ShowSecretReward();
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(level.manager->objectiveStats[AssaultLevels::isCollectDrop], 0);
}

struct StartOfferCase {
    int mode;
    int level;
    bool offered;
};

class StartGunOfferTest : public ::testing::TestWithParam<StartOfferCase> {};

TEST_P(StartGunOfferTest, OpensOnItsLevelsAndStopsTimeTwoSecondsLater) {
    const StartOfferCase& c = GetParam();
    LevelFixture level(c.mode, c.level);
    auto& panel = LevelFixture::Panel("LevelStartGunsPanel");
    level.manager->LevelStartGunsPanel = &panel;
    level.world.RunFrames(1);
    level.manager->EnableLevelStartGunsRewardPanel();
    EXPECT_EQ(panel.activeSelf(), c.offered);
    // The checks fall at 1.9 s and 2.1 s, on either side of the two-second delay. The panel is
    // visible for that whole time while the game still runs.
    level.world.RunFor(1.9);
    EXPECT_EQ(Time::timeScale, 1.0f);
    level.world.RunFor(0.2);
    EXPECT_EQ(Time::timeScale, c.offered ? 0.0f : 1.0f);
    // Also called where no offer was opened, and there it must leave time running and the panel
    // hidden.
    level.manager->DisableLevelStartGunRewardPanel();
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(panel.activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Levels, StartGunOfferTest,
                         ::testing::Values(StartOfferCase{LevelSelectionNew::ASSAULT, 4, true},
                                           StartOfferCase{LevelSelectionNew::ASSAULT, 5, false},
                                           StartOfferCase{LevelSelectionNew::SNIPER, 15, true},
                                           StartOfferCase{LevelSelectionNew::COVERSTRIKE, 9, true},
                                           StartOfferCase{LevelSelectionNew::COVERSTRIKE, 12, false}));

TEST(LevelOffersTest, AnOfferClosedBeforeItStopsTimeLeavesTheGameRunning) {
    LevelFixture level(LevelSelectionNew::ASSAULT, 4);
    level.manager->LevelStartGunsPanel = &LevelFixture::Panel("LevelStartGunsPanel");
    level.world.RunFrames(1);
    level.manager->EnableLevelStartGunsRewardPanel();
    // The offer is closed at 0.5 s, before its stop is due at 2 s. Running on to 3.5 s passes that
    // moment, so a stop that was not cancelled would freeze a game with no panel left to close.
    level.world.RunFor(0.5);
    level.manager->DisableLevelStartGunRewardPanel();
    level.world.RunFor(3.0);
    EXPECT_EQ(Time::timeScale, 1.0f) << "no panel is open to wait for";
}

}  // namespace
