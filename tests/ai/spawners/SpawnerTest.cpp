/*
 * Tests a spawner that lets soldiers in one by one, held back by a start delay, a gap between
 * spawns, a limit on how many live at once and a limit on the total. TrickleLevel sets it up with
 * one template and two places, and the tests then run the clock. They read spawnedNpcAmt for all
 * soldiers made so far, npcs for those still counted as alive and npcInstance for the latest one.
 * Two tests call Spawn directly and so bypass the timing.
 */
#include <gtest/gtest.h>

#include "ai/HealthScript.h"
#include "ai/core/BaseScript.h"
#include "ai/spawners/Spawner.h"
#include "foundation/AutoQualityChooser.h"
#include "menu/LevelSelectionNew.h"
#include "platform/core/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/time/Time.h"
#include "tests/support/TestWorld.h"

namespace {

using CombatAI::Spawner;

// The spawner's view of a soldier: something with health that can die.
constexpr const char* kGrunt = "Spawner Test Grunt";
// A grunt has health but no BaseScript, so these tests run without any AI core. The spawner finds
// the template by its name.
void RegisterGrunt() {
    Templates::Register(kGrunt, []() -> GameObject& {
        GameObject& root = GameObject::Create("Grunt");
        root.AddComponent<CombatAI::HealthScript>();
        return root;
    });
}

struct TrickleLevel {
    TestWorld world;
    Spawner* spawner = nullptr;

    explicit TrickleLevel(int mode, int tier) {
        // Mode and tier must be set before the object is activated, because the limit on living
        // soldiers depends on both: 1 for tier 0 in ASSAULT, 3 in SNIPER.
        LevelSelectionNew::modeSelection = mode;
        AutoQualityChooser::finalResult = tier;
        RegisterGrunt();
        GameObject& object = GameObject::Create("Spawner");
        // Kept inactive until the template and the places are filled in, so that the spawner
        // starts with all of them.
        object.SetActive(false);
        spawner = &object.AddComponent<Spawner>();
        spawner->npcPrefabs = {kGrunt};
        for (float x : {-5.0f, 5.0f}) {
            GameObject& place = GameObject::Create("Place");
            place.transform().SetPosition(Vector3(x, 0, 10));
            spawner->_spawnTransforms.emplace_back(&place.transform());
        }
        object.SetActive(true);
    }
    int Alive() const { return static_cast<int>(spawner->npcs.size()); }
    void KillAll() {
        // Walks over a copy, because a death takes the soldier off the spawner's list and changing
        // that list during the loop could invalidate the iterator. Entries whose soldier is
        // already gone are skipped.
        for (auto& npc : std::vector(spawner->npcs.begin(), spawner->npcs.end()))
            if (npc) npc->Damage(1000.0f);
    }
};

TEST(SpawnerTest, OnALowTierAssaultDeviceOneSoldierLivesAtATimeAndFiveInAll) {
    TrickleLevel level(LevelSelectionNew::ASSAULT, 0);
    level.world.RunFor(2.9);
    EXPECT_EQ(level.spawner->spawnedNpcAmt, 0) << "nothing before the start delay";
    level.world.RunFor(0.2);
    EXPECT_EQ(level.spawner->spawnedNpcAmt, 1) << "the first soldier follows the start delay at once";
    EXPECT_EQ(level.spawner->maxActiveNpcs, 1);
    level.world.RunFor(30.0);
    EXPECT_EQ(level.spawner->spawnedNpcAmt, 1) << "no second soldier while the first lives";

    // Each round kills whoever lives and waits a little longer than the gap between spawns. Four
    // rounds bring the total from 1 to 5; the remaining six show that no sixth soldier comes.
    for (int i = 0; i < 10; ++i) {
        level.KillAll();
        level.world.RunFor(10.5);
    }
    EXPECT_EQ(level.spawner->spawnedNpcAmt, 5);
    EXPECT_EQ(level.Alive(), 0);
}

TEST(SpawnerTest, SpawnsAreAtLeastTheDelayApartAndTakeThePlacesInTurn) {
    TrickleLevel level(LevelSelectionNew::SNIPER, 0);
    EXPECT_EQ(level.spawner->maxActiveNpcs, 3) << "outside Assault the tier leaves the number alone";
    level.world.RunFor(3.1);
    ASSERT_EQ(level.Alive(), 1);
    const Vector3 first = level.spawner->npcInstance->transform().position();
    // The first soldier appears about 3 s in. After 9.8 s more there is still only one, and 0.4 s
    // later the second is there, which puts the gap at about 10 s.
    level.world.RunFor(9.8);
    EXPECT_EQ(level.Alive(), 1) << "the next spawn waits the whole delay";
    level.world.RunFor(0.4);
    ASSERT_EQ(level.Alive(), 2);
    const Vector3 second = level.spawner->npcInstance->transform().position();
    EXPECT_FLOAT_EQ(first.x, -5.0f);
    EXPECT_FLOAT_EQ(second.x, 5.0f);
    // Without a limit, 25 s would be time enough for two more soldiers, so a count of 3 shows the
    // limit at work.
    level.world.RunFor(25.0);
    EXPECT_EQ(level.Alive(), 3) << "three alive at most";
    level.world.RunFor(30.0);
    EXPECT_EQ(level.Alive(), 3);
}

TEST(SpawnerTest, ASoldierRemovedWithoutDyingFreesItsPlace) {
    TrickleLevel level(LevelSelectionNew::ASSAULT, 0);
    level.world.RunFor(3.1);
    ASSERT_EQ(level.Alive(), 1);
    // Destroying the object skips the death that Damage would cause. The spawner must still notice
    // the gap, or its limit of one would block it for good.
    Object::Destroy(level.spawner->npcInstance.get());
    level.world.RunFor(10.5);
    EXPECT_EQ(level.spawner->spawnedNpcAmt, 2);
}

TEST(SpawnerTest, DestinationsGoToTheSoldiersInTurnAndWrap) {
    TestWorld world;
    Templates::Register("Spawner Test Walker", []() -> GameObject& {
        GameObject& root = GameObject::Create("Walker");
        root.SetActive(false);  // the core stays asleep: only its key transform matters here
        root.AddComponent<CombatAI::HealthScript>();
        root.AddComponent<CombatAI::BaseScript>();
        return root;
    });
    auto& spawner = GameObject::Create("Spawner").AddComponent<Spawner>();
    spawner.npcPrefabs = {"Spawner Test Walker"};
    // Leaves ample room in the total, so that it cannot stop the three spawns below.
    spawner.npcsToSpawn = 10;
    spawner._spawnTransforms = {&GameObject::Create("Place").transform()};
    Transform& a = GameObject::Create("A").transform();
    Transform& b = GameObject::Create("B").transform();
    spawner._destTransforms = {&a, &b};
    std::vector<Transform*> given;
    for (int i = 0; i < 3; ++i) {
        spawner.Spawn();
        // With two destinations, spawns 0, 1 and 2 get a, b and a again.
        given.push_back(spawner.npcInstance->GetComponent<CombatAI::BaseScript>()->keyTransform.get());
    }
    EXPECT_EQ(given, (std::vector<Transform*>{&a, &b, &a}));
    EXPECT_EQ(spawner.spawnedNpcAmt, 3);
}

TEST(SpawnerTest, WithoutTemplatesNothingIsMade) {
    TestWorld world;
    auto& spawner = GameObject::Create("Spawner").AddComponent<Spawner>();
    spawner._spawnTransforms = {&GameObject::Create("Place").transform()};
    // With npcPrefabs left empty, the call returns without making or counting a soldier.
    spawner.Spawn();
    EXPECT_EQ(spawner.spawnedNpcAmt, 0);
    EXPECT_FALSE(spawner.npcInstance);
}

}  // namespace
