// Kills to the quota, the win that happens once, and what the win writes and pays.
#include <gtest/gtest.h>

#include "campaign/BulletDamage.h"
#include "platform/time/Time.h"
#include "tests/campaign/LevelFixture.h"

namespace {

// Drives a level to its kill quota through LevelFixture and checks the win. Kill feeds
// OnEnemyKilled, and the call that meets the quota marks the level completed and updates the
// stored records before it returns. The tests then let world time run before they look for the
// complete panel and the payment. What the manager reports arrives through the fixture's hooks, as
// the ended list and the unlocks count.
TEST(LevelCompletionTest, TheQuotasLastKillWinsOnceAndTheRoadPaysAndOpensTheCompleteScreen) {
    LevelFixture level;
    // The store is seeded once the fixture stands, because its world starts fresh. The win must
    // take deaths from 2 to 0, gold from 100 to 152 and completed missions from 4 to 5.
    PlayerPrefs::SetInt("Death", 2);
    PlayerPrefs::SetInt("gold", 100);
    PlayerPrefs::SetInt("MissionComplete", 4);
    level.world.RunFrames(1);
    level.Kill(2);
    EXPECT_FALSE(level.manager->isLevelCompleted);
    EXPECT_EQ(level.manager->objectiveStats[AssaultLevels::isMinKills], 2);
    // These ten seconds fall between the second and the last kill, so the outcome's time must come
    // out near 10.
    level.world.RunFor(10.0);
    level.Kill(1);
    EXPECT_TRUE(level.manager->isLevelCompleted);
    EXPECT_TRUE(level.player->invulnerable) << "the won player cannot be killed";
    EXPECT_EQ(PlayerPrefs::GetInt("MissionComplete"), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("MissionComplete_Session"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Death"), 0);
    EXPECT_EQ(level.unlocks, 1) << "no lucky boxes: the next level opens at once";
    BulletDamage stored;
    std::string problem;
    ASSERT_TRUE(BulletDamage::FromJson(PlayerPrefs::GetString("HPStats"), stored, problem)) << problem;
    EXPECT_FALSE(stored.isFailed);
    EXPECT_EQ(stored.count, 1);
    EXPECT_FLOAT_EQ(stored.hps[0], level.player->hitPoints) << "the health left at the win";

    // A fourth kill would meet the quota again. If the win could run twice, ended, unlocks or
    // MissionComplete would show it in the checks below.
    level.Kill(1);
    EXPECT_EQ(level.manager->enemyKilled, 3) << "kills after the win are not counted";
    ASSERT_TRUE(level.world.RunUntil([&] { return level.manager->levelCompletePanel->activeSelf(); }, 10.0));
    ASSERT_EQ(level.ended.size(), 1u);
    const GameManager::LevelOutcome& outcome = level.ended[0];
    EXPECT_TRUE(outcome.won);
    EXPECT_EQ(outcome.kills, 3);
    EXPECT_EQ(outcome.experience, 210);
    EXPECT_EQ(outcome.gold, 52);
    EXPECT_EQ(outcome.secretPoints, 17);
    EXPECT_NEAR(outcome.seconds, 10.0f, 0.1f);
    EXPECT_EQ(outcome.Line().substr(0, 20), "level assault 1 won ");
    EXPECT_EQ(PlayerPrefs::GetInt("gold"), 152);
    EXPECT_EQ(PlayerPrefs::GetInt("secretPoints"), 17);
    EXPECT_EQ(PlayerPrefs::GetInt("TempExperience"), 210);
    EXPECT_EQ(level.unlocks, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("MissionComplete"), 5);
}

TEST(LevelCompletionTest, TheLevelLineReadsAsTheProgramPrintsIt) {
    GameManager::LevelOutcome outcome;
    outcome.mode = LevelSelectionNew::ASSAULT;
    outcome.level = 1;
    outcome.won = true;
    outcome.seconds = 83.4f;
    outcome.kills = 6;
    outcome.experience = 210;
    outcome.gold = 52;
    outcome.secretPoints = 17;
    EXPECT_EQ(outcome.Line(),
              "level assault 1 won at 83.40 s: kills 6, experience 210, gold 52, secretPoints 17");
    outcome.mode = LevelSelectionNew::SNIPER;
    outcome.won = false;
    EXPECT_EQ(outcome.Line().substr(0, 26), "level sniper 1 failed at 8");
}

struct BadgeCase {
    int mode;
    bool shown;
};

class TripleKillBadgeTest : public ::testing::TestWithParam<BadgeCase> {};

TEST_P(TripleKillBadgeTest, ShowsOnTheThirdKillOnlyInAssault) {
    // A quota of six keeps the third kill from winning the level, so the badge is seen on its own.
    LevelFixture level(GetParam().mode, 1, LevelFixture::PlainRecord(6));
    level.world.RunFrames(1);
    level.Kill(2);
    level.world.RunFor(0.5);
    EXPECT_FALSE(level.manager->tripleKillAnim->activeSelf());
    level.Kill(1);
    level.world.RunFor(0.5);
    EXPECT_EQ(level.manager->tripleKillAnim->activeSelf(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Modes, TripleKillBadgeTest,
                         ::testing::Values(BadgeCase{LevelSelectionNew::ASSAULT, true},
                                           BadgeCase{LevelSelectionNew::SNIPER, false},
                                           BadgeCase{LevelSelectionNew::COVERSTRIKE, false}));

TEST(LevelCompletionTest, TheKillCamerasForcedEndStopsTheCountAtTheQuota) {
    LevelFixture level(LevelSelectionNew::ASSAULT, 1, LevelFixture::PlainRecord(5));
    level.world.RunFrames(1);
    level.Kill(4);
    // With four of five kills in, the forced end brings the missing one when it fires. The two
    // waits add up to 7 s and then 8 s, on either side of its delay.
    level.manager->ForceEndGame();
    level.world.RunFor(7.0);
    EXPECT_FALSE(level.manager->isLevelCompleted) << "the forced end waits 7.5 s of real time";
    level.world.RunFor(1.0);
    EXPECT_TRUE(level.manager->isLevelCompleted);
    EXPECT_EQ(level.manager->enemyKilled, 5) << "the HUD reads 5/5";
    EXPECT_EQ(level.manager->objectiveStats[AssaultLevels::isMinKills], 5);
}

TEST(LevelCompletionTest, AForcedEndAfterTheLastKillDoesNothing) {
    LevelFixture level(LevelSelectionNew::ASSAULT, 1, LevelFixture::PlainRecord(2));
    level.world.RunFrames(1);
    // The forced end is still pending when the two kills win the level. Running 8 s passes its 7.5
    // s delay, so a second win would show as a third kill or a MissionComplete of 2.
    level.manager->ForceEndGame();
    level.Kill(2);
    level.world.RunFor(8.0);
    EXPECT_EQ(level.manager->enemyKilled, 2);
    EXPECT_EQ(PlayerPrefs::GetInt("MissionComplete"), 1);
}

TEST(LevelCompletionTest, TheStoreReviewIsAskedForOnceAfterTheThirdLevel) {
    {
        LevelFixture level(LevelSelectionNew::ASSAULT, 3);
        level.world.RunFrames(1);
        level.Kill(3);
        EXPECT_EQ(PlayerPrefs::GetInt("OnceReviewCall"), 1);
    }
    {
        // This level needs a store of its own, otherwise the 1 written by the level above would
        // still be read here.
        LevelFixture level(LevelSelectionNew::ASSAULT, 2);
        level.world.RunFrames(1);
        level.Kill(3);
        EXPECT_EQ(PlayerPrefs::GetInt("OnceReviewCall"), 0) << "the second level asks nothing";
    }
}

struct LuckyCase {
    const char* name;
    int mode;
    int level;
    bool gunOffered;
    bool boxes;
};

class LuckyBoxTest : public ::testing::TestWithParam<LuckyCase> {};

TEST_P(LuckyBoxTest, OpenOnTheirLevelsWhenAGunIsOfferedElseTheNextLevelOpensAtOnce) {
    const LuckyCase& c = GetParam();
    LevelFixture level(c.mode, c.level);
    // Set after the fixture is built and before the winning kill, when the offer matters. The
    // fixture's destructor resets the hooks, so the captured reference is not kept past the test.
    GameManager::Hooks::rewardGunOffered = [&] { return c.gunOffered; };
    level.world.RunFrames(1);
    level.Kill(3);
    EXPECT_EQ(level.unlocks, c.boxes ? 0 : 1);
    level.world.RunFor(2.5);
    EXPECT_EQ(level.manager->LevelEndLuckyBoxPanel->activeSelf(), c.boxes);
    if (!c.boxes) return;
    // Until this call the boxes hold the unlock back. No world time runs before the checks, so the
    // unlock and the payment must both happen inside it.
    level.manager->DisableLevelEndSuccessRewardPanel();
    EXPECT_EQ(level.unlocks, 1) << "closing the boxes opens the next level";
    EXPECT_EQ(level.ended.size(), 1u) << "and pays at once";
}

// The two AssaultSecond cases differ only in the gun offer, so the offer decides between them.
// AssaultThird and CoverFourth have a gun on offer, but their levels open no boxes.
INSTANTIATE_TEST_SUITE_P(
    Levels, LuckyBoxTest,
    ::testing::Values(LuckyCase{"AssaultSecond", LevelSelectionNew::ASSAULT, 2, true, true},
                      LuckyCase{"AssaultSecondWithNoGun", LevelSelectionNew::ASSAULT, 2, false, false},
                      LuckyCase{"AssaultThird", LevelSelectionNew::ASSAULT, 3, true, false},
                      LuckyCase{"SniperFourteenth", LevelSelectionNew::SNIPER, 14, true, true},
                      LuckyCase{"CoverSeventh", LevelSelectionNew::COVERSTRIKE, 7, true, true},
                      LuckyCase{"CoverFourth", LevelSelectionNew::COVERSTRIKE, 4, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

TEST(LevelCompletionTest, TheLastBulletCameraTakesTheHudAndTheLookAway) {
    LevelFixture level;
    auto& hud = LevelFixture::Panel("HUD", true);
    auto& body = LevelFixture::Panel("LastBulletBody");
    level.manager->fpsUICanvasPanel = &hud;
    level.manager->playerModelLastBullet = &body;
    level.world.RunFrames(1);
    // Swaps the HUD for the body and keeps the point it is given. The win is left to
    // OnEnemyKilled.
    level.manager->ShowLastBullet(Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_FALSE(hud.activeSelf());
    EXPECT_TRUE(body.activeSelf());
    EXPECT_EQ(level.manager->lastBulletPoint, Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_FALSE(level.manager->isLevelCompleted) << "the kill itself completes the level";
}

}  // namespace
