/*
 * Runs spawners alone and under a wave manager, through warm-up, spawning, killing, wave
 * completion and restart. The scene is built inside the load callback, which wires spawners, wave
 * records and labels together before any frame runs. From there the tests only let time pass or
 * kill characters, and read the outcome from the manager's counters, the label texts and the
 * number of living characters.
 */
#include <string>
#include <vector>

#include "kit/NPCSpawner.h"
#include "kit/WaveManager.h"
#include "kit/tools/KitLabels.h"
#include "platform/ui/Text.h"
#include "tests/kit/KitTestWorld.h"

namespace {

class WaveTest : public KitTestWorld {
protected:
    std::vector<NPCSpawner*> spawners;
    WaveManager* manager = nullptr;
    WarmupText* warmup = nullptr;
    WaveText* wave = nullptr;

    // The Text goes on before the label, since the label writes through a text component on its
    // own object.
    template <class Label>
    static Label& LabelObject(const char* name) {
        GameObject& object = GameObject::Create(name);
        object.AddComponent<Text>();
        return object.AddComponent<Label>();
    }

    // A wave manager over `count` spawners of the dummy, with waves of the given characters per spawner.
    void LoadWaves(int count, const std::vector<int>& perWave, float warmupTime = 5.0f) {
        // Spawners stand at x -4 + 8i, so two of them stand at -4 and 4.
        Load([this, count, perWave, warmupTime] {
            for (int i = 0; i < count; ++i) {
                GameObject& object = GameObject::Create("Spawner " + std::to_string(i));
                object.transform().SetPosition({-4.0f + 8.0f * float(i), 0.0f, 8.0f});
                spawners.push_back(&object.AddComponent<NPCSpawner>());
            }
            manager = &GameObject::Create("Wave Manager").AddComponent<WaveManager>();
            manager->warmupTime = warmupTime;
            // Each wave is one record whose lists run parallel to the spawners, with entry i for
            // spawner i. Two spawners with {2, 1} give counts {2, 2} and then {1, 1}, so four
            // characters and then two.
            for (const int each : perWave) {
                MultiDimensionalInt record;
                for (int i = 0; i < count; ++i) {
                    record.NpcCounts.push_back(each);
                    record.NpcLoads.push_back(each);
                    record.NpcDelay.push_back(0.5f);
                    record.NpcTypes.push_back(kDummy);
                }
                manager->waves.push_back(record);
            }
            for (NPCSpawner* spawner : spawners)
                manager->NpcSpawners.emplace_back(spawner);
            warmup = &LabelObject<WarmupText>("WarmupText");
            wave = &LabelObject<WaveText>("WaveText");
            manager->WarmupText = warmup;
            manager->WaveText = wave;
        });
    }

    // A reference to a destroyed character tests false, so entries the spawners still hold for the
    // dead are not counted.
    int Alive() const {
        int alive = 0;
        for (const NPCSpawner* spawner : spawners)
            for (const Ref<AI>& npc : spawner->Npcs)
                alive += npc ? 1 : 0;
        return alive;
    }

    // The damage is far above what the characters survive. The two frames after it let the deaths
    // reach the spawners and the manager before a test reads them.
    void KillAll() {
        for (AI* ai : FindObjectsOfType<AI>())
            Health(*ai).ApplyDamage(1000.0f, Vector3::zero, Vector3::zero, nullptr, true, false, nullptr,
                                    0.0f);
        world.RunFrames(2);
    }

    std::string Warmup() const { return warmup->uiTextComponent->text(); }
    std::string Wave() const { return wave->uiTextComponent->text(); }
};

TEST_F(WaveTest, ASpawnerWithALimitKeepsItsLoadAliveAndStopsAtItsTotal) {
    Load([this] {
        auto& spawner = GameObject::Create("Spawner").AddComponent<NPCSpawner>();
        spawner.NPCPrefab = kDummy;
        spawner.unlimitedSpawning = false;
        spawner.NpcsToSpawn = 5;
        spawner.maxActiveNpcs = 3;
        spawner.spawnDelay = 0.5f;
        spawners.push_back(&spawner);
    });
    NPCSpawner& spawner = *spawners.front();
    int most = 0;
    // Three seconds at a delay of 0.5 s are enough to refill the free places. The first three
    // rounds each see 3 alive while the total goes 3, 4, 5; after that nothing is replaced, the
    // kills leave 1 and then 0, and the sixth round finds nobody, hence the null check.
    for (int round = 0; round < 6; ++round) {
        world.RunFor(3.0);
        most = std::max(most, Alive());
        if (AI* one = FindObjectOfType<AI>())
            Health(*one).ApplyDamage(1000.0f, Vector3::zero, Vector3::zero, nullptr, true, false, nullptr,
                                     0.0f);
    }
    world.RunFor(5.0);
    EXPECT_EQ(most, 3);
    EXPECT_EQ(spawner.spawnedNpcAmt, 5);
    EXPECT_EQ(Alive(), 0);
}

TEST_F(WaveTest, TheFirstWaveWarmsUpThenEveryWaveStartsWithOrWithoutAStartSound) {
    LoadWaves(2, {2, 1});
    ASSERT_FALSE(manager->waveStartFx) << "a wave without a sound of its own";
    world.RunFrames(2);
    EXPECT_EQ(manager->waveNumber, 1);
    EXPECT_EQ(manager->NpcsToSpawn, 4);
    EXPECT_EQ(Wave(), "Wave 1 - Remaining : 4");
    EXPECT_EQ(Warmup(), "Warmup Time : 5");
    world.RunFor(2.5);
    EXPECT_EQ(Warmup(), "Warmup Time : 2") << "2.5 s left";
    EXPECT_EQ(Alive(), 0) << "nobody before the warm-up ends";
    // That makes 5.5 s in all, past the warm-up of 5.
    world.RunFor(3.0);
    EXPECT_EQ(Warmup(), "INCOMING WAVE");
    world.RunFor(4.0);
    EXPECT_EQ(Alive(), 4);
    EXPECT_FALSE(warmup->uiTextComponent->enabled()) << "the warm-up line fades away";
}

TEST_F(WaveTest, KillingAWaveCompletesItAndTheLastWaveStartsTheSequenceAgain) {
    LoadWaves(1, {1, 2});
    // Eight seconds cover the 5 s warm-up and the first spawn.
    world.RunFor(8.0);
    ASSERT_EQ(Alive(), 1);
    KillAll();
    EXPECT_EQ(manager->waveNumber, 2);
    EXPECT_EQ(Warmup(), "WAVE COMPLETE");
    EXPECT_TRUE(warmup->uiTextComponent->enabled()) << "the faded warm-up line is back for the next wave";
    EXPECT_TRUE(player->bulletTimeActive) << "a second of slow motion for the wave's end";
    world.RunFor(2.5);
    EXPECT_EQ(Warmup(), "WAVE COMPLETE") << "held 3 s before the countdown";
    // The slow motion of the wave's end stretches the hold a little in real time.
    world.RunFor(2.5);
    // rfind from position 0 only tests the beginning of the text. The number is left open because
    // slow motion makes the exact second uncertain.
    EXPECT_EQ(Warmup().rfind("Warmup Time : ", 0), 0u) << Warmup();
    world.RunFor(8.0);
    ASSERT_EQ(Alive(), 2);
    EXPECT_EQ(Wave(), "Wave 2 - Remaining : 2");
    KillAll();
    EXPECT_EQ(manager->waveNumber, 1) << "after the last wave comes the first";
    EXPECT_EQ(manager->NpcsToSpawn, 1);
    EXPECT_EQ(Warmup(), "WAVE COMPLETE");
    EXPECT_FALSE(manager->lastWave);
}

TEST_F(WaveTest, HidingTheWavesAndShowingThemAgainStartsOverAtWaveOneWithTheirCharacters) {
    LoadWaves(1, {1, 1});
    GameObject& group = GameObject::Create("Wave Survival Group");
    // Manager and spawner share a parent, so hiding the group switches both off at once.
    manager->transform().SetParent(&group.transform());
    spawners.front()->transform().SetParent(&group.transform());
    world.RunFor(8.0);
    ASSERT_EQ(Alive(), 1);
    KillAll();
    ASSERT_EQ(manager->waveNumber, 2);
    // Twelve seconds cover the 3 s hold, the 5 s warm-up and the spawn of wave two.
    world.RunFor(12.0);
    ASSERT_EQ(Alive(), 1);
    // The pointer is kept to prove that showing the group brings the same character back and not a
    // new one.
    AI* survivor = FindObjectOfType<AI>();
    group.SetActive(false);
    world.RunFrames(2);
    EXPECT_EQ(FindObjectOfType<AI>(), nullptr) << "the wave's characters hide with it";
    group.SetActive(true);
    world.RunFrames(2);
    EXPECT_EQ(manager->waveNumber, 1);
    EXPECT_EQ(Warmup(), "Warmup Time : 5");
    EXPECT_EQ(FindObjectOfType<AI>(), survivor);
}

}  // namespace
