// A wave's spawner: how many enemies and how often, where it sends them, the bosses, and what the death
// of its last living enemy does.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "campaign/GameManager.h"
#include "cover/CS_Enemy.h"
#include "cover/CS_Spawner.h"
#include "foundation/services/AnalyticsManager.h"
#include "platform/core/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/services/ScriptedVendor.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "tests/support/TestWorld.h"

namespace {

using CoverStrike::CS_Enemy;
using CoverStrike::CS_Spawner;

constexpr const char* kGrunt = "Spawner Test Grunt";
constexpr const char* kBoss = "Spawner Test Boss";

// Both templates build the same bare object with a CS_Enemy, so only the name tells a boss from a
// grunt. Each builder captures its name pointer by value, and that points at a constant string, so
// it stays valid after this function returns.
void RegisterEnemies() {
    for (const char* name : {kGrunt, kBoss})
        Templates::Register(name, [name]() -> GameObject& {
            GameObject& root = GameObject::Create(name);
            root.AddComponent<CS_Enemy>();
            return root;
        });
}

// One spawner with a place to spawn at and a row of destinations, held switched off until Begin. A
// test can therefore still change the prefab lists or bring up other services first. The world is
// the first member: it exists before the objects are made and is destroyed after the other
// members.
struct Wave {
    TestWorld world;
    CS_Spawner* spawner = nullptr;
    std::vector<Ref<Transform>> destinations;

    explicit Wave(int total, int alive, float delay, int destinationCount = 2) {
        RegisterEnemies();
        // The saved level shows up again as level_index=3 in the analytics event one test expects.
        PlayerPrefs::SetInt("CoverStrikeCurrentLevel", 3);
        GameObject& object = GameObject::Create("Wave 01");
        spawner = &object.AddComponent<CS_Spawner>();
        // Switched off before any field is filled, so frames run before Begin cannot spawn from a
        // half-built wave.
        spawner->SetEnabled(false);
        spawner->npcPrefabs = {kGrunt};
        spawner->npcsToSpawn = total;
        spawner->maxActiveNpcs = alive;
        spawner->spawnDelay = delay;
        GameObject& place = GameObject::Create("Place");
        place.transform().SetPosition(Vector3(0, 0, 30));
        spawner->_spawnTransforms.emplace_back(&place.transform());
        for (int i = 0; i < destinationCount; ++i) {
            GameObject& goal = GameObject::Create("Destination " + std::to_string(i));
            // Destinations stand 4 m apart along x: the default two are at x = 0 and x = 4.
            goal.transform().SetPosition(Vector3(4.0f * static_cast<float>(i), 0, 20));
            destinations.emplace_back(&goal.transform());
            spawner->_destTransforms.push_back(destinations.back());
        }
    }
    void Begin() { spawner->SetEnabled(true); }
    int Alive() const { return static_cast<int>(spawner->npcs_CS.size()); }
    // Valid only once something has spawned, since it dereferences the spawner's latest instance.
    // Each new spawn replaces that instance, so callers read it before the next one comes.
    CS_Enemy& Newest() const { return *spawner->npcInstance->GetComponent<CS_Enemy>(); }
    // Compares the transforms themselves, not positions, and gives -1 when the enemy holds none of
    // this wave's points.
    int DestinationOf(const CS_Enemy& enemy) const {
        for (std::size_t i = 0; i < destinations.size(); ++i)
            if (destinations[i].get() == enemy.destinationPoint.get()) return static_cast<int>(i);
        return -1;
    }
    // The damage has to kill in this one call, because callers check the counts right after it
    // without running a frame.
    static void Kill(CS_Enemy& enemy) { enemy.ApplyDamage(1000.0f); }
};

// With a cap of 3 and a delay of 10 s, three enemies come over roughly the first 20 s and the cap
// then holds the fourth for the rest of the 60 s. One death lets the fourth in, and clearing the
// field lets in the fifth, the last of the wave's total.
TEST(CS_SpawnerTest, TheFirstEnemyComesAtOnceTheRestAtLeastTheDelayApartAndNeverMoreThanTheCapAlive) {
    Wave wave(5, 3, 10.0f);
    wave.Begin();
    std::vector<double> spawnedAt;
    int mostAlive = 0;
    // Always returns false, so RunUntil plays its whole time and this serves as a sampler. It adds
    // at most one time per call, which is enough while spawns are seconds apart.
    auto watch = [&] {
        mostAlive = std::max(mostAlive, wave.Alive());
        if (static_cast<int>(spawnedAt.size()) < wave.spawner->spawnedNpcAmt)
            spawnedAt.push_back(Time::timeAsDouble);
        return false;
    };
    wave.world.RunUntil(watch, 60.0);
    ASSERT_EQ(spawnedAt.size(), 3u) << "three alive and nobody dies: the wave waits";
    EXPECT_LT(spawnedAt[0], 0.2) << "the first after the start pause";
    for (std::size_t i = 1; i < spawnedAt.size(); ++i)
        EXPECT_GE(spawnedAt[i] - spawnedAt[i - 1], 10.0);
    Wave::Kill(wave.Newest());
    wave.world.RunUntil(watch, 30.0);
    EXPECT_EQ(wave.spawner->spawnedNpcAmt, 4)
        << "a death frees a place, filled at once when the delay is over";
    // The enemy killed above may still be in the scene as a body, so the dead are skipped.
    for (CS_Enemy* e : FindObjectsOfType<CS_Enemy>())
        if (!e->isEnemyDead) Wave::Kill(*e);
    wave.world.RunUntil(watch, 30.0);
    EXPECT_EQ(wave.spawner->spawnedNpcAmt, 5) << "no more than the wave's number";
    EXPECT_LE(mostAlive, 3);
}

// The wave is counted when the list of the living empties, not when all three have spawned: one
// spawn and one death take TotalWaves from 4 to 5.
TEST(CS_SpawnerTest, KillingEveryLivingEnemyBeforeTheNextSpawnCountsAWaveAndTheNextSpawnStillComes) {
    Wave wave(3, 3, 10.0f);
    std::shared_ptr<ScriptedVendor> vendor = ScriptedVendor::Install();
    GameObject::Create("AnalyticsManager").AddComponent<AnalyticsManager>().isAutoInitilized = true;
    // Analytics has to be ready before the kill, or the missing event could be down to start-up
    // rather than the spawner.
    ASSERT_TRUE(wave.world.RunUntil([] { return AnalyticsManager::IsInitialized(); }, 10.0));
    PlayerPrefs::SetInt("TotalWaves", 4);
    wave.Begin();
    wave.world.RunFor(1.0);
    ASSERT_EQ(wave.Alive(), 1);
    Wave::Kill(wave.Newest());
    EXPECT_EQ(PlayerPrefs::GetInt("TotalWaves"), 5);
    std::vector<std::string> events;
    // A match at position 0 means the text starts with CSWave, so other logged events do not upset
    // the count.
    for (const ServiceCall& call : vendor->CallsOf("LogEvent"))
        if (call.detail.rfind("CSWave", 0) == 0) events.push_back(call.detail);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], "CSWave level_index=3 Count=5");
    // With the second already run, this makes 11 s, past one delay of 10 s but not two, hence
    // exactly two spawns.
    wave.world.RunFor(10.0);
    EXPECT_EQ(wave.spawner->spawnedNpcAmt, 2) << "the wave goes on";
    vendor.reset();
}

TEST(CS_SpawnerTest, PastTheLastDestinationTheNextEnemyGoesWhereTheLastDeathLeftAPointFree) {
    // The cap equals the total, so only the 1 s delay holds a spawn back.
    Wave wave(6, 6, 1.0f, 2);
    wave.Begin();
    std::vector<CS_Enemy*> made;
    // Notes the count first, then waits up to twice the delay for it to rise, so the index
    // returned belongs to the enemy just made.
    auto spawnNext = [&] {
        const int had = wave.spawner->spawnedNpcAmt;
        EXPECT_TRUE(wave.world.RunUntil([&] { return wave.spawner->spawnedNpcAmt > had; }, 2.0));
        made.push_back(&wave.Newest());
        return wave.DestinationOf(*made.back());
    };
    EXPECT_EQ(spawnNext(), 0);
    EXPECT_EQ(spawnNext(), 1);
    EXPECT_EQ(spawnNext(), 0) << "no death yet: back to the first point";
    Wave::Kill(*made[1]);
    EXPECT_EQ(spawnNext(), 1) << "the point the dead enemy held";
}

// One case: expected has an entry for each spawn in order, true where a boss should come.
struct BossCase {
    const char* name;
    int level;
    bool bosses;
    std::vector<bool> expected;
};

class CS_SpawnerBossTest : public ::testing::TestWithParam<BossCase> {};

TEST_P(CS_SpawnerBossTest, BossesComeOnlyOnTheirLevelsAtTheirPlaceInTheWave) {
    const BossCase& c = GetParam();
    Wave wave(4, 10, 0.5f);
    auto& manager = GameObject::Create("GameManager").AddComponent<GameManager>();
    // The boss choice follows this index; the saved level stays at the 3 that Wave wrote.
    manager.sniperLevelIndex = c.level;
    if (c.bosses) wave.spawner->bossPrefabs = {kBoss};
    wave.Begin();
    std::vector<bool> boss;
    wave.world.RunUntil(
        [&] {
            // The latest instance is recorded as soon as the count rises, before the next spawn
            // half a second later replaces it. An instantiated copy carries the template's name
            // with (Clone) added, which is what identifies the boss.
            if (static_cast<int>(boss.size()) < wave.spawner->spawnedNpcAmt)
                boss.push_back(wave.spawner->npcInstance->name == std::string(kBoss) + "(Clone)");
            return wave.spawner->spawnedNpcAmt == 4;
        },
        5.0);
    EXPECT_EQ(boss, c.expected);
}

// A boss takes one of the wave's four places rather than adding a fifth: the last on level 5, the
// third on level 10. Without boss prefabs, level 5 gives four ordinary enemies.
INSTANTIATE_TEST_SUITE_P(
    Levels, CS_SpawnerBossTest,
    ::testing::Values(BossCase{"LevelFiveLastEnemy", 5, true, {false, false, false, true}},
                      BossCase{"LevelTenThirdEnemy", 10, true, {false, false, true, false}},
                      BossCase{"OtherLevelNone", 7, true, {false, false, false, false}},
                      BossCase{"LevelFiveWithoutBosses", 5, false, {false, false, false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CS_SpawnerTest, AnObjectThatIsNotAnEnemyIsIgnoredByTheCounts) {
    Wave wave(3, 3, 1.0f);
    Templates::Register("Spawner Test Crate", []() -> GameObject& { return GameObject::Create("Crate"); });
    wave.spawner->npcPrefabs = {"Spawner Test Crate"};
    wave.Begin();
    // Time for several spawns at a 1 s delay, yet crates without a CS_Enemy must leave both counts
    // at zero.
    wave.world.RunFor(3.0);
    EXPECT_EQ(wave.spawner->spawnedNpcAmt, 0);
    EXPECT_EQ(wave.Alive(), 0);
    GameObject& stranger = GameObject::Create("Stranger");
    // The list of the living is already empty here, so removing a stranger must not pass for the
    // death of the last enemy and count a wave.
    wave.spawner->UnregisterSpawnedNPC(stranger);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalWaves"), 0);
}

}  // namespace
