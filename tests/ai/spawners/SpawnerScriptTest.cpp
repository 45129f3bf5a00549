/*
 * Tests a spawner that sends out soldiers in waves and moves on when a wave is dead. WaveLevel
 * builds the scene and keeps a pointer to the spawner; the tests advance the clock, kill soldiers
 * through KillAI and compare the spawner's wave and enemy counts with the soldiers found in the
 * scene. In SNIPER mode the spawner also hands its orders to the soldiers and ties their reactions
 * to GameManager's bullet delegates.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ai/core/BaseScript.h"
#include "ai/core/ControllerScript.h"
#include "ai/spawners/SpawnerScript.h"
#include "campaign/GameManager.h"
#include "menu/LevelSelectionNew.h"
#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "scenes/SoldierTemplates.h"
#include "tests/support/TestWorld.h"

namespace {

using CombatAI::BaseScript;
using CombatAI::SniperOrders;
using CombatAI::SpawnerScript;

// A campaign scene "Game" with its controller and a wave spawner of two waves (two soldiers, then one).
struct WaveLevel {
    TestWorld world;
    // Set by the scene's builder, so it is null until LoadScene has run. The scene's object owns
    // the component.
    SpawnerScript* spawner = nullptr;

    // The mode and the templates are in place before the scene loads, because the spawner works
    // with both once it is active.
    explicit WaveLevel(int mode, SniperOrders orders = {}) {
        LevelSelectionNew::modeSelection = mode;
        SoldierTemplates::Register();
        // The builder runs when the scene is loaded, not here. It captures this, so the WaveLevel
        // must stay where it was constructed, while the orders are captured by copy.
        SceneManager::RegisterScene("Game", [this, orders] {
            GameObject::Create("AI Controller").AddComponent<CombatAI::ControllerScript>();
            GameObject& object = GameObject::Create("Wave Spawner");
            // The object sleeps while its fields are filled in, so the spawner cannot start with
            // no waves or points. Activating it at the end starts it fully set up.
            object.SetActive(false);
            auto& waves = object.AddComponent<SpawnerScript>();
            waves.waves = {{{SoldierTemplates::kCampaignSoldier, SoldierTemplates::kCampaignSoldier}},
                           {{SoldierTemplates::kCampaignSoldier}}};
            GameObject& point = GameObject::Create("Wave Point");
            point.transform().SetPosition(Vector3(0, 0, 30));
            waves.spawnPoints = {&point.transform()};
            waves.patrolPoint = &GameObject::Create("Patrol").transform();
            waves.escapePoint = &GameObject::Create("Escape").transform();
            waves.spawnerActive = true;
            waves.levelInfo = orders;
            spawner = &waves;
            object.SetActive(true);
        });
        // An ASSERT cannot be used in a constructor, because it returns from the function; EXPECT
        // only records the failure.
        EXPECT_TRUE(world.LoadScene("Game"));
    }

    // Searches the scene anew on each call and keeps only enabled agents, so a killed soldier
    // drops out. That is why killing Soldiers()[0] twice in a row brings down two different
    // soldiers.
    std::vector<BaseScript*> Soldiers() const {
        std::vector<BaseScript*> out;
        for (BaseScript* agent : FindObjectsOfType<BaseScript>())
            if (agent->enabled()) out.push_back(agent);
        return out;
    }
};

TEST(SpawnerScriptTest, WavesAdvanceInTheGameSceneWhenTheirSoldiersDie) {
    WaveLevel level(LevelSelectionNew::ASSAULT);
    // The two waits bracket the first delay: nobody after 0.9 s, both soldiers after 1.2 s.
    level.world.RunFor(0.9);
    EXPECT_TRUE(level.Soldiers().empty()) << "the first wave waits its delay";
    level.world.RunFor(0.3);
    ASSERT_EQ(level.Soldiers().size(), 2u);
    EXPECT_EQ(level.spawner->enemiesLeft, 2);
    for (BaseScript* soldier : level.Soldiers()) {
        const Vector3 at = soldier->transform().position();
        EXPECT_LE(std::abs(at.x), 5.0f) << "within half the diameter of the point";
        EXPECT_LE(std::abs(at.z - 30.0f), 5.0f);
        EXPECT_TRUE(soldier->spawnerScriptExists) << "each soldier is told its spawner";
    }

    level.Soldiers()[0]->KillAI();
    EXPECT_EQ(level.spawner->currentWave, 0) << "one of two down";
    // The second death brings the count to zero, and the wave number rises inside this very call,
    // with no frame run in between.
    level.Soldiers()[0]->KillAI();
    EXPECT_EQ(level.spawner->currentWave, 1);
    // Brackets the pause between waves in the same way: nobody after 2.8 s, the single soldier of
    // wave two after 3.2 s.
    level.world.RunFor(2.8);
    EXPECT_TRUE(level.Soldiers().empty()) << "the next wave waits the pause between waves";
    level.world.RunFor(0.4);
    ASSERT_EQ(level.Soldiers().size(), 1u);

    level.Soldiers()[0]->KillAI();
    EXPECT_TRUE(level.spawner->Finished());
    level.world.RunFor(10.0);
    EXPECT_TRUE(level.Soldiers().empty()) << "the spawner stops after its last wave";
}

TEST(SpawnerScriptTest, EndWaveMovesOnWithoutTheCount) {
    WaveLevel level(LevelSelectionNew::ASSAULT);
    level.world.RunFor(1.2);
    level.spawner->EndWave();
    EXPECT_EQ(level.spawner->currentWave, 1);
    EXPECT_EQ(level.spawner->enemiesLeft, 2) << "the soldiers still out keep the next wave back";
    // Five seconds is longer than the pause between waves, so it is the count of 2, not the clock,
    // that holds back the third soldier.
    level.world.RunFor(5.0);
    EXPECT_EQ(level.Soldiers().size(), 2u);
}

TEST(SpawnerScriptTest, SniperSoldiersSitAndReactToTheShotsTheyAreGiven) {
    SniperOrders orders;
    orders.isSitting = true;
    orders.firstBullet = SniperOrders::Reaction::none;
    orders.secondBullet = SniperOrders::Reaction::run;
    WaveLevel level(LevelSelectionNew::SNIPER, orders);
    level.world.RunFor(1.2);
    ASSERT_EQ(level.Soldiers().size(), 2u);
    EXPECT_TRUE(GameManager::firstBulletDelegate.empty()) << "a first-shot reaction of none adds nothing";
    // One handler for each of the two soldiers, since the second-shot reaction is run.
    EXPECT_EQ(GameManager::secondBulletDelegate.handlers.size(), 2u);
    for (BaseScript* soldier : level.Soldiers()) {
        EXPECT_TRUE(soldier->isStatic) << "a sitting soldier stays put";
        EXPECT_EQ(soldier->escapeLocation.get(), level.spawner->escapePoint.get());
    }
    // The handlers run inside Raise, so the soldiers can be checked without running the world.
    GameManager::secondBulletDelegate.Raise();
    for (BaseScript* soldier : level.Soldiers()) {
        EXPECT_FALSE(soldier->isStatic) << "the runner leaves his seat";
        EXPECT_EQ(soldier->keyTransform.get(), level.spawner->escapePoint.get());
    }
}

TEST(SpawnerScriptTest, OutsideSniperTheOrdersAreLeftAlone) {
    SniperOrders orders;
    // Both orders would show in SNIPER mode. In ASSAULT the soldiers stay mobile and no handler is
    // added.
    orders.isStatic = true;
    orders.firstBullet = SniperOrders::Reaction::retaliate;
    WaveLevel level(LevelSelectionNew::ASSAULT, orders);
    level.world.RunFor(1.2);
    ASSERT_EQ(level.Soldiers().size(), 2u);
    EXPECT_TRUE(GameManager::firstBulletDelegate.empty());
    for (BaseScript* soldier : level.Soldiers())
        EXPECT_FALSE(soldier->isStatic);
}

}  // namespace
