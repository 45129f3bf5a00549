// The loss of a level: the health test, the soldiers' forced loss, the fail road, and a win that no
// later loss can undo.
#include <gtest/gtest.h>

#include "campaign/BulletDamage.h"
#include "tests/campaign/LevelFixture.h"

namespace {

// Follows a lost level from its trigger to its report. A loss starts when a frame finds the health
// at 1 or below, or when ForceLevelFail is called. It counts a death and stores the health at
// once, then opens the fail panel after a delay and reports the outcome a little later. The
// isLevelFailed and isLevelCompleted flags keep the two endings apart, and RevivePlayer clears the
// loss so play can go on. Further tests cover a duplicate manager and unreadable stored health.
struct HealthCase {
    float health;
    bool fails;
};

class FailingHealthTest : public ::testing::TestWithParam<HealthCase> {};

TEST_P(FailingHealthTest, AHealthOfOneOrLessLosesTheLevel) {
    LevelFixture level;
    level.world.RunFrames(1);
    level.player->hitPoints = GetParam().health;
    // Nothing reacts to the assignment itself; the manager has to run frames to notice the new
    // health.
    level.world.RunFrames(3);
    EXPECT_EQ(level.manager->isLevelFailed, GetParam().fails);
    EXPECT_EQ(level.manager->isForcedFailed, GetParam().fails);
}

INSTANTIATE_TEST_SUITE_P(Health, FailingHealthTest,
                         ::testing::Values(HealthCase{1.01f, false}, HealthCase{1.0f, true},
                                           HealthCase{-20.0f, true}));

TEST(LevelFailureTest, TheFailRoadCountsTheDeathKeepsTheHealthAndOpensTheFailPanel) {
    AssaultLevels record = LevelFixture::PlainRecord(4);
    // Replaces the second objective with one that a single head shot meets, so that exactly one of
    // the three is done when the level is lost. That pays 70, a third of the 210 a full win pays.
    record.Conditions[1] = {AssaultLevels::isHeadShot, 1.0f, 1.0f, false};
    LevelFixture level(LevelSelectionNew::ASSAULT, 1, record);
    PlayerPrefs::SetInt("Death", 1);
    level.world.RunFrames(1);
    level.manager->ShowHeadShotAnim();
    level.Kill(1);
    level.player->hitPoints = 0.5f;
    level.world.RunFrames(2);
    ASSERT_TRUE(level.manager->isLevelFailed);
    EXPECT_EQ(PlayerPrefs::GetInt("Death"), 2);
    BulletDamage stored;
    std::string problem;
    ASSERT_TRUE(BulletDamage::FromJson(PlayerPrefs::GetString("HPStats"), stored, problem)) << problem;
    EXPECT_TRUE(stored.isFailed);
    EXPECT_EQ(stored.count, 1);
    // One kill before the loss and three after would make the quota of four, so a manager that
    // kept counting would win here.
    level.Kill(3);
    EXPECT_FALSE(level.manager->isLevelCompleted) << "a lost level counts no more kills";

    // The two waits reach 3.4 s and then 3.6 s, on either side of the panel's delay.
    level.world.RunFor(3.4);
    EXPECT_FALSE(level.manager->levelFailPanel->activeSelf());
    level.world.RunFor(0.2);
    EXPECT_TRUE(level.manager->levelFailPanel->activeSelf())
        << "without an interstitial, 3.5 s after the loss";
    EXPECT_TRUE(level.ended.empty()) << "the panel pays after its game-over sound";
    level.world.RunFor(0.5);
    ASSERT_EQ(level.ended.size(), 1u);
    EXPECT_FALSE(level.ended[0].won);
    EXPECT_EQ(level.ended[0].experience, 70) << "the head shot objective met before the loss still pays";
    EXPECT_EQ(PlayerPrefs::GetInt("gold"), 17);
    EXPECT_EQ(level.unlocks, 0);
}

TEST(LevelFailureTest, ARevivedPlayerFightsOnAndCanLoseAgain) {
    LevelFixture level;
    level.manager->countdownPanel = &LevelFixture::Panel("CountdownPanel");
    level.world.RunFrames(1);
    level.player->hitPoints = 0.0f;
    // Four seconds cover the 3.5 s before the panel opens, and the report that follows it.
    level.world.RunFor(4.0);
    ASSERT_TRUE(level.manager->levelFailPanel->activeSelf());
    level.manager->RevivePlayer();
    EXPECT_FALSE(level.manager->isLevelFailed);
    EXPECT_FALSE(level.manager->levelFailPanel->activeSelf());
    EXPECT_TRUE(level.manager->countdownPanel->activeSelf());
    EXPECT_EQ(level.player->hitPoints, 100.0f);
    level.Kill(1);
    EXPECT_EQ(level.manager->enemyKilled, 1) << "kills count again";
    // Exactly 1 is enough to lose again, so the health test must be working after the revival. The
    // second loss adds its own death and its own outcome.
    level.player->hitPoints = 1.0f;
    level.world.RunFor(4.0);
    EXPECT_TRUE(level.manager->levelFailPanel->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("Death"), 2);
    EXPECT_EQ(level.ended.size(), 2u) << "each loss ends with its line";
}

TEST(LevelFailureTest, NoLossIsDeclaredOnceTheLevelIsWon) {
    LevelFixture level;
    level.world.RunFrames(1);
    level.Kill(3);
    // Tries three ways to lose after the win: the forced loss, a direct LevelFailed call and a
    // health of zero. Five seconds would be enough for a fail panel to open.
    level.manager->ForceLevelFail();
    level.manager->LevelFailed();
    level.player->hitPoints = 0.0f;
    level.world.RunFor(5.0);
    EXPECT_FALSE(level.manager->isLevelFailed);
    EXPECT_FALSE(level.manager->levelFailPanel->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("Death"), 0);
    ASSERT_EQ(level.ended.size(), 1u);
    EXPECT_TRUE(level.ended[0].won);
}

TEST(LevelFailureTest, TheSoldiersForcedLossRunsTheRoadOnce) {
    LevelFixture level;
    level.world.RunFrames(1);
    level.manager->ForceLevelFail();
    level.manager->ForceLevelFail();
    // The third trigger after two forced losses. If any of them restarted the road, Death would
    // pass 1 or a second outcome would be reported.
    level.player->hitPoints = 0.0f;
    level.world.RunFor(4.0);
    EXPECT_TRUE(level.manager->isForcedFailed);
    EXPECT_EQ(PlayerPrefs::GetInt("Death"), 1);
    EXPECT_EQ(level.ended.size(), 1u);
}

TEST(LevelFailureTest, ASecondManagerLeavesWithoutTouchingTheLiveLevel) {
    LevelFixture level;
    int shots = 0;
    GameManager::firstBulletDelegate.Add([&] { ++shots; });
    level.world.RunFrames(1);
    level.Kill(1);
    // The quota of 9 differs from the live level's 3, so a duplicate that set itself up or
    // overwrote the live level would show in totalEnemies.
    GameManager& second = level.Create(LevelFixture::PlainRecord(9), 1);
    EXPECT_EQ(GameManager::Instance.get(), level.manager);
    // Raised after the duplicate has woken, because the delegate is static and a new manager's
    // set-up could have cleared the handler added above.
    GameManager::firstBulletDelegate.Raise();
    EXPECT_EQ(shots, 1) << "the live level's shot handlers stay";
    EXPECT_EQ(second.totalEnemies, 0) << "the duplicate set nothing up";
    level.world.RunFrames(2);
    EXPECT_EQ(GameManager::Instance.get(), level.manager);
    EXPECT_EQ(level.manager->enemyKilled, 1);
    EXPECT_EQ(level.manager->totalEnemies, 3);
}

struct StoredRecordCase {
    const char* name;
    const char* text;
    bool kept;
};

class StoredHealthRecordTest : public ::testing::TestWithParam<StoredRecordCase> {};

TEST_P(StoredHealthRecordTest, AnUnreadableRecordStartsANewOneWithAWarning) {
    const StoredRecordCase& c = GetParam();
    // The text must be in the store before the manager wakes, since the record is already loaded
    // when the constructor returns.
    LevelFixture level(LevelSelectionNew::ASSAULT, 1, LevelFixture::PlainRecord(),
                       [&](TestWorld&) { PlayerPrefs::SetString("HPStats", c.text); });
    const BulletDamage& loaded = level.manager->bulletDamage;
    EXPECT_EQ(level.world.Logged(LogLevel::Warning, "HPStats"), !c.kept);
    EXPECT_FALSE(loaded.isFailed) << "a stored loss is forgotten in memory";
    if (c.kept) {
        EXPECT_TRUE(loaded.isActive);
        EXPECT_EQ(loaded.count, 2);
        // The three samples average (40 + 50 + 60) / 3 = 50. A new record answers 1 instead, as
        // the other branch checks.
        EXPECT_FLOAT_EQ(loaded.GetAvg(), 50.0f);
    } else {
        EXPECT_FALSE(loaded.isActive);
        EXPECT_EQ(loaded.count, 0);
        EXPECT_FLOAT_EQ(loaded.GetAvg(), 1.0f);
    }
    EXPECT_EQ(level.manager->totalEnemies, 3) << "the set-up goes on";
}

// A readable record needs valid JSON, three samples and a count from 0 to 2. Each refused text
// breaks one of these: a count of 3 lies past the last slot, and -1 before the first.
INSTANTIATE_TEST_SUITE_P(
    Texts, StoredHealthRecordTest,
    ::testing::Values(
        StoredRecordCase{"Valid", R"({"isActive":true,"isFailed":true,"count":2,"hps":[40.0,50.0,60.0]})",
                         true},
        StoredRecordCase{"NotJson", "{isActive", false},
        StoredRecordCase{"TwoSamples", R"({"isActive":true,"isFailed":false,"count":1,"hps":[40.0,50.0]})",
                         false},
        StoredRecordCase{"CountPastTheRing", R"({"isActive":true,"isFailed":false,"count":3,"hps":[1,2,3]})",
                         false},
        StoredRecordCase{"NegativeCount", R"({"isActive":true,"isFailed":false,"count":-1,"hps":[1,2,3]})",
                         false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
