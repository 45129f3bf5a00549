// The cover player's road through a level's waves and covers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cover/CS_Enemy.h"
#include "cover/CS_Spawner.h"
#include "cover/Player.h"
#include "platform/core/GameObject.h"
#include "platform/scene/Templates.h"
#include "tests/support/TestWorld.h"

namespace {

using CoverStrike::CS_Spawner;
using CoverStrike::Player;

constexpr const char* kGrunt = "Waves Test Grunt";

// Keeps the waves and covers in name order whatever order they were made in, so waves[0] is Wave
// 01 and covers[0] is Cover 01. The world is the first member because it has to be up before any
// object is created.
struct Level {
    TestWorld world;
    std::vector<GameObject*> waves;
    std::vector<GameObject*> covers;
    Player* player = nullptr;

    // `waveCount` waves of `perWave` enemies and `coverCount` covers 10 m apart up the field; the waves and
    // covers are made out of order, so only their names give the order.
    Level(int waveCount, int coverCount, int perWave = 1) {
        // The spawners below ask for their enemy by this name, so the template is registered
        // before any wave can run.
        Templates::Register(kGrunt, []() -> GameObject& {
            GameObject& root = GameObject::Create(kGrunt);
            root.AddComponent<CoverStrike::CS_Enemy>();
            return root;
        });
        // Counting down makes the last wave first, and inserting at the front turns the list round
        // again. The names suit up to nine waves: in plain text order Wave 010 would come before
        // Wave 02.
        for (int i = waveCount; i >= 1; --i) {
            GameObject& wave = GameObject::Create("Wave 0" + std::to_string(i));
            wave.tag = "Wave";
            auto& spawner = wave.AddComponent<CS_Spawner>();
            // Switched off so that no enemy comes before the player starts the wave; the first
            // test checks that the start switches it on.
            spawner.SetEnabled(false);
            spawner.npcPrefabs = {kGrunt};
            spawner.npcsToSpawn = perWave;
            spawner.spawnDelay = 0.5f;
            GameObject& place = GameObject::Create("Place");
            place.transform().SetParent(&wave.transform(), false);
            spawner._spawnTransforms.emplace_back(&place.transform());
            // The tests expect this group object, not the goal inside it, as the player's
            // enemyTarget.
            GameObject& goals = GameObject::Create("Destinations");
            goals.transform().SetParent(&wave.transform(), false);
            GameObject& goal = GameObject::Create("Destination");
            goal.transform().SetParent(&goals.transform(), false);
            spawner._destTransforms.emplace_back(&goal.transform());
            waves.insert(waves.begin(), &wave);
        }
        for (int i = coverCount; i >= 1; --i) {
            GameObject& cover = GameObject::Create("Cover 0" + std::to_string(i));
            cover.tag = "Cover";
            cover.transform().SetPosition(Vector3(0, 0, 10.0f * static_cast<float>(i)));
            covers.insert(covers.begin(), &cover);
        }
        // The player comes last, when the waves and covers already exist to be found. After the
        // one frame the first wave is running.
        player = &GameObject::Create("Cover Player").AddComponent<Player>();
        world.RunFrames(1);
    }
    // Returns the index of the active wave, or -1 if there is none. A second active wave fails the
    // test without ending the loop, and the later index is then returned.
    int ActiveWave() const {
        int active = -1;
        for (std::size_t i = 0; i < waves.size(); ++i)
            if (waves[i]->activeSelf()) {
                EXPECT_EQ(active, -1) << "one wave at a time";
                active = static_cast<int>(i);
            }
        return active;
    }
};

TEST(PlayerWavesTest, EachWaveStartActivatesItsWaveAloneAndWalksToItsCoverInNameOrder) {
    Level level(3, 3);
    Player& player = *level.player;
    for (int wave = 0; wave < 3; ++wave) {
        SCOPED_TRACE(wave);
        // Building the level has already started wave 0, so the loop starts the later ones by
        // hand.
        if (wave > 0) player.StartNextWave();
        EXPECT_EQ(level.ActiveWave(), wave);
        EXPECT_TRUE(level.waves[static_cast<std::size_t>(wave)]->GetComponent<CS_Spawner>()->enabled());
        ASSERT_TRUE(player.target);
        EXPECT_EQ(player.target->gameObject().name, "Cover 0" + std::to_string(wave + 1));
        EXPECT_TRUE(player.canMove);
        ASSERT_TRUE(player.enemyTarget);
        EXPECT_EQ(player.enemyTarget->gameObject().name, "Destinations");
    }
    EXPECT_EQ(player.waveObjectcurrentIndex, 0) << "no further wave follows the last";
}

// With fewer covers than waves the covers are walked to in turn instead of read past the list's end.
TEST(PlayerWavesTest, FewerCoversThanWavesWalksToTheCoversInTurn) {
    Level level(3, 2);
    Player& player = *level.player;
    // Three waves over two covers give the road Cover 01, Cover 02, Cover 01.
    player.StartNextWave();
    EXPECT_EQ(player.target->gameObject().name, "Cover 02");
    player.StartNextWave();
    ASSERT_TRUE(player.target);
    EXPECT_EQ(player.target->gameObject().name, "Cover 01");
    EXPECT_EQ(level.ActiveWave(), 2);
}

TEST(PlayerWavesTest, WithoutWavesOrCoversTheRigHasNothingToWalkTo) {
    Level level(0, 0);
    EXPECT_FALSE(level.player->target);
    level.player->StartNextWave();
    EXPECT_FALSE(level.player->target);
}

// No cover far enough: the player stays where he is, still able to fight.
TEST(PlayerWavesTest, ARandomCoverWithNoCandidateLeavesTheTargetAndTheStandingPlayerAsTheyWere) {
    Level level(1, 1);
    Player& player = *level.player;
    // The only cover stands at z = 10, exactly 1 m away, and at that distance it is not yet a
    // candidate.
    player.transform().SetPosition(Vector3(0, 0, 9));
    // The first wave set him walking to Cover 01, so the flag is cleared by hand to show that a
    // failed ChangeCover does not raise it again.
    player.canMove = false;
    Transform* before = player.target.get();
    EXPECT_EQ(player.GetRandomCover(), nullptr);
    player.ChangeCover();
    EXPECT_EQ(player.target.get(), before);
    EXPECT_FALSE(player.canMove) << "an enemy holds his fire while the player walks; he is not walking";
}

TEST(PlayerWavesTest, TheNearestCoverIsTheClosestFartherThanOneMetreAndTheFirstByNameOnATie) {
    Level level(1, 3);
    Player& player = *level.player;
    // Cover 01 at 10 m is where he stands; 02 and 03 are 10 m either side of him after this move.
    player.transform().SetPosition(Vector3(0, 0, 20.5f));
    // With the player at z = 20.5, Cover 02 is 0.5 m away and drops out, while Cover 01 and Cover
    // 03 are both exactly 10 m away and tie.
    level.covers[0]->transform().SetPosition(Vector3(0, 0, 10.5f));
    level.covers[1]->transform().SetPosition(Vector3(0, 0, 20.0f));
    level.covers[2]->transform().SetPosition(Vector3(0, 0, 30.5f));
    Transform* nearest = player.GetNearestCover();
    ASSERT_TRUE(nearest);
    EXPECT_EQ(nearest->gameObject().name, "Cover 01")
        << "the one under his feet does not count; a tie goes first";
    EXPECT_TRUE(player.canMove);
}

// The last enemy of a wave dies: one second later the next wave starts; after the last wave none does.
TEST(PlayerWavesTest, AWaveSpentMovesThePlayerOnAfterOneSecondAndTheLastWaveMovesNothing) {
    Level level(2, 2);
    Player& player = *level.player;
    // Skips enemies already dead, since they may still be found in the scene, and deals the others
    // more than they can survive.
    auto killAll = [] {
        for (auto* e : FindObjectsOfType<CoverStrike::CS_Enemy>())
            if (!e->isEnemyDead) e->ApplyDamage(1000.0f);
    };
    ASSERT_TRUE(
        level.world.RunUntil([] { return !FindObjectsOfType<CoverStrike::CS_Enemy>().empty(); }, 2.0));
    killAll();
    // 0.9 s and then 0.2 s more put the two checks on either side of the one-second wait.
    level.world.RunFor(0.9);
    EXPECT_EQ(level.ActiveWave(), 0) << "not before the second has passed";
    level.world.RunFor(0.2);
    EXPECT_EQ(level.ActiveWave(), 1);
    EXPECT_EQ(player.target->gameObject().name, "Cover 02");
    // Finding just any enemy is not enough here, as one from the first wave could answer; it must
    // be alive and belong to the second wave's spawner.
    ASSERT_TRUE(level.world.RunUntil(
        [&] {
            for (auto* e : FindObjectsOfType<CoverStrike::CS_Enemy>())
                if (!e->isEnemyDead && e->spawner.get() == level.waves[1]->GetComponent<CS_Spawner>())
                    return true;
            return false;
        },
        2.0));
    killAll();
    // Twice the usual wait, so a wave started by mistake would show.
    level.world.RunFor(2.0);
    EXPECT_EQ(level.ActiveWave(), 1) << "the last wave's final death starts no wave";
    EXPECT_EQ(player.waveObjectcurrentIndex, 0);
}

}  // namespace
