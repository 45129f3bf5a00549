/*
 * Exercises the bot match's score manager and the skip of the parachute intro. The manager tests
 * share a fixture with one manager in its own world: two push score rows, statistics or kills
 * through the update calls and read the public tables back, and a third adds a rival manager. The
 * parachute tests wire their objects by hand, skip once and check the result straight away, with
 * no frame run in between.
 */
#include <gtest/gtest.h>

#include <string>

#include "botmatch/MultiPlayerManager.h"
#include "botmatch/ParachuteCotrol.h"
#include "campaign/GameManager.h"
#include "campaign/screens/CutSceneAssaultHandler.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/TestWorld.h"

namespace {

class MultiPlayerManagerTest : public ::testing::Test {
protected:
    TestWorld world;
    MultiPlayerManager& manager = GameObject::Create("MultiPlayerManager").AddComponent<MultiPlayerManager>();
};

// Bot0 to Bot4 come in with 1 to 5 kills, so Bot4 leads and Bot0 holds the fifth row.
TEST_F(MultiPlayerManagerTest, TheTopFiveKeepsItsBestByKills) {
    for (int i = 0; i < 5; ++i)
        manager.UpdateCurrenTop(2, i, "Bot" + std::to_string(i), 0, i + 1, 0);
    EXPECT_EQ(manager.topFive[0].name, "Bot4");
    manager.UpdateCurrenTop(2, 7, "Late", 0, 1, 0);
    EXPECT_EQ(manager.topFive[4].name, "Bot0") << "a record with no more kills than the fifth stays out";
    // Nine kills beat all five rows: Late goes first, Bot0 drops out and Bot1, with 2 kills,
    // becomes the fifth.
    manager.UpdateCurrenTop(2, 7, "Late", 0, 9, 0);
    EXPECT_EQ(manager.topFive[0].name, "Late");
    EXPECT_EQ(manager.topFive[4].name, "Bot1");
    // Index 1 already has the fifth row, so its ten kills lift it to first and push Late down to
    // second.
    manager.UpdateCurrenTop(2, 1, "Bot1", 0, 10, 0);
    EXPECT_EQ(manager.topFive[0].name, "Bot1") << "a record with the same index replaces its own row";
    EXPECT_EQ(manager.topFive[1].name, "Late");
}

TEST_F(MultiPlayerManagerTest, TheStatisticsWindowWaitsForTheMatchAndTheFeedKeepsTheNewestOnTop) {
    manager.UpdateStatsWindow(1, 2, "Early", 3, 0, 6);
    EXPECT_FALSE(manager.team1Stats[2].used) << "nothing before the match's first start";
    manager.matchStarted = true;
    manager.UpdateStatsWindow(1, 2, "Hawk", 3, 1, 6);
    manager.UpdateStatsWindow(2, 2, "Crow", 1, 2, 2);
    // Rows count from 0, so this index is one past the last; the call must leave the rows written
    // above alone.
    manager.UpdateStatsWindow(2, MultiPlayerManager::kTeamRows, "Nobody", 1, 2, 2);
    EXPECT_EQ(manager.team1Stats[2].name, "Hawk");
    EXPECT_EQ(manager.team2Stats[2].name, "Crow");
    // Two kills more than the feed holds. The last one is K7, so the feed is 6 lines long and has
    // to drop older kills to stay there.
    for (int i = 0; i < MultiPlayerManager::kKillFeedLines + 2; ++i) {
        KillFeed feed;
        feed.Killer = "K" + std::to_string(i);
        manager.SetKillFeed(feed);
    }
    ASSERT_EQ(manager.killFeed.size(), static_cast<size_t>(MultiPlayerManager::kKillFeedLines));
    EXPECT_EQ(manager.killFeed.front().Killer, "K7");
}

TEST_F(MultiPlayerManagerTest, ASecondManagerGivesWayToTheFirst) {
    GameObject::Create("Second").AddComponent<MultiPlayerManager>();
    EXPECT_EQ(MultiPlayerManager::Instance.get(), &manager);
    // The rival object is destroyed, not just ignored, and the removal needs a frame to take
    // effect.
    world.RunFrames(1);
    EXPECT_EQ(GameObject::Find("Second"), nullptr);
}

TEST(ParachuteCotrolTest, SkippingTheIntroStopsTheFallAndHidesItsObjects) {
    TestWorld world;
    auto& control = GameObject::Create("Parachute").AddComponent<ParachuteCotrol>();
    auto& parachutist = GameObject::Create("Parachutist");
    control.parachutist = &parachutist;
    control.parachutistBody = &parachutist.AddComponent<Rigidbody>();
    control.skipButton = &GameObject::Create("Skip");
    control.SkipCutScene();
    EXPECT_TRUE(control.parachutistBody->isKinematic());
    EXPECT_FALSE(parachutist.activeSelf());
    EXPECT_FALSE(control.skipButton->activeSelf());
}

// In a campaign level the skip also hands over to the level: the cut-scene goes and the manager starts.
TEST(ParachuteCotrolTest, SkippingInACampaignLevelStartsTheLevel) {
    TestWorld world;
    auto& holder = GameObject::Create("Game");
    auto& manager = holder.AddComponent<GameManager>();
    // Disabled beforehand, so that finding it enabled at the end shows the skip did it.
    manager.SetEnabled(false);
    auto& handler = GameObject::Create("Cut Scene Handler").AddComponent<CutSceneAssaultHandler>();
    handler.game = &holder;
    handler.cutSceneData = &GameObject::Create("Cut Scene");
    CutSceneAssaultHandler::instance = &handler;
    auto& control = GameObject::Create("Parachute").AddComponent<ParachuteCotrol>();
    // This control has no parachutist, body or button assigned, so the skip must also work with
    // those left empty.
    control.SkipCutScene();
    EXPECT_FALSE(handler.cutSceneData->activeSelf());
    EXPECT_TRUE(manager.enabled());
}

}  // namespace
