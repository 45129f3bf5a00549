#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/time/Time.h"
#include "player/weapons/PlayAudioAtPos.h"
#include "tests/platform/animation/AllocationCounter.h"
#include "tests/player/weapons/PoolFixture.h"

namespace {

class ObjectPoolTest : public PoolFixture {};

// A pooled object whose use ends itself: a timed call and a routine, both started when it is handed out.
class TimedUse : public Behaviour {
public:
    int routineEnds = 0;
    const MessageTable& Messages() const override {
        static const MessageTable table(Behaviour::Messages(),
                                        {MessageEntry::Of("EndUse", &TimedUse::EndUse)});
        return table;
    }
    void Begin(float seconds) {
        Invoke("EndUse", seconds);
        StartCoroutine("CountEnd", CountEnd(seconds));
    }
    void EndUse() { gameObject().SetActive(false); }
    Routine CountEnd(float seconds) {
        co_await WaitForSeconds(seconds * 0.5f);
        ++routineEnds;
    }
};

TEST_F(ObjectPoolTest, RingsAreFilledWhenTheLevelStartsAndWaitSwitchedOffUnderThePool) {
    Templates::Register("TestBoxShell", []() -> GameObject& {
        GameObject& shell = GameObject::Create("TestBoxShell");
        shell.AddComponent<BoxCollider>();
        return shell;
    });
    GameObject& player = GameObject::Create("Player");
    player.tag = "Player";
    CapsuleCollider& capsule = player.AddComponent<CapsuleCollider>();
    OrvikObjectPool& pool = MakePool(4, {{"TestBoxShell", 3}, {"", 5}});
    pool.objRegistry[1].ignorePlayerCollision = true;  // only read while filling: refill to see it
    pool.Start();

    EXPECT_EQ(OrvikObjectPool::instance.get(), &pool);
    EXPECT_EQ(pool.FPSWalkerCapsule.get(), &capsule);
    ASSERT_EQ(pool.objRegistry[0].pooledObjs.size(), 4u);
    ASSERT_EQ(pool.objRegistry[1].pooledObjs.size(), 3u);
    EXPECT_TRUE(pool.objRegistry[2].pooledObjs.empty());  // no template, no objects
    for (const auto& shell : pool.objRegistry[1].pooledObjs) {
        EXPECT_FALSE(shell->activeSelf());
        EXPECT_EQ(shell->transform().parent(), &pool.transform());
        EXPECT_TRUE(Physics::GetIgnoreCollision(*shell->GetComponent<BoxCollider>(), capsule));
    }
    world.ClearLog();
    EXPECT_EQ(pool.SpawnPooledObj(2, Vector3::zero, Quaternion::identity), nullptr);
    EXPECT_EQ(pool.SpawnPooledObj(9, Vector3::zero, Quaternion::identity), nullptr);
    EXPECT_TRUE(world.Logged(LogLevel::Error, "ring 9 has no objects"));
}

TEST_F(ObjectPoolTest, HandOutRotatesThroughTheRingAndTheEleventhTakesOverTheFirstWhereverItIs) {
    OrvikObjectPool& pool = MakePool(1, {{"TestBlank", 10}});
    GameObject& weapon = GameObject::Create("Weapon");
    std::vector<GameObject*> handed;
    for (int i = 0; i < 10; ++i)
        handed.push_back(pool.SpawnPooledObj(1, Vector3(float(i), 0, 0), Quaternion::identity));
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(handed[i], pool.objRegistry[1].pooledObjs[i].get());
        EXPECT_TRUE(handed[i]->activeSelf());
    }
    EXPECT_EQ(pool.objRegistry[1].nextActive, 0);
    handed[0]->transform().SetParent(&weapon.transform());

    GameObject* eleventh = pool.SpawnPooledObj(1, Vector3(5, 6, 7), Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(eleventh, handed[0]);
    EXPECT_TRUE(eleventh->activeSelf());
    EXPECT_EQ(eleventh->transform().parent(), &weapon.transform());  // it keeps its parent
    EXPECT_NEAR(eleventh->transform().position().y, 6.0f, 1e-5f);
    EXPECT_EQ(pool.objRegistry[1].nextActive, 1);
}

TEST_F(ObjectPoolTest, ReturnedObjectsGoBackUnderThePoolAndForeignOnesAreRefused) {
    OrvikObjectPool& pool = MakePool(1, {{"TestBlank", 2}, {"TestBlank", 2}});
    GameObject& holder = GameObject::Create("Holder");
    GameObject* taken = pool.SpawnPooledObj(1, Vector3::zero, Quaternion::identity);
    taken->transform().SetParent(&holder.transform());
    EXPECT_EQ(pool.RecyclePooledObj(1, *taken), taken);
    EXPECT_FALSE(taken->activeSelf());
    EXPECT_EQ(taken->transform().parent(), &pool.transform());

    GameObject* other = pool.SpawnPooledObj(2, Vector3::zero, Quaternion::identity);
    EXPECT_EQ(pool.RecyclePooledObj(1, *other), nullptr);
    EXPECT_TRUE(other->activeSelf());
    EXPECT_TRUE(world.Logged(LogLevel::Error, "is not an object of ring 1"));
}

TEST_F(ObjectPoolTest, AOneShotPlaysPlacedAndSwitchesItsEmitterOffAfterTheClipsLength) {
    MakePool(2);
    AudioSource* source =
        PlayAudioAtPos::PlayClipAt(Clip(2.0f), Vector3(3, 0, 4), 0.7f, 1.0f, 1.1f, 2.0f, 40.0f);
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume(), 0.7f);
    EXPECT_FLOAT_EQ(source->pitch(), 1.1f);
    EXPECT_FLOAT_EQ(source->spatialBlend, 1.0f);
    EXPECT_FLOAT_EQ(source->minDistance, 2.0f);
    EXPECT_FLOAT_EQ(source->maxDistance, 40.0f);
    EXPECT_NEAR(source->transform().position().z, 4.0f, 1e-5f);
    RunGameTime(1.95);
    EXPECT_TRUE(source->gameObject().activeSelf());
    RunGameTime(0.1);
    EXPECT_FALSE(source->gameObject().activeSelf());
}

TEST_F(ObjectPoolTest, InBulletTimeTheEmitterWaitsTheClipsLengthInGameTime) {
    MakePool(1);
    Time::timeScale = 0.5f;
    AudioSource* source = PlayAudioAtPos::PlayClipAt(Clip(2.0f), Vector3::zero, 1.0f);
    ASSERT_NE(source, nullptr);
    world.RunFor(3.9);  // 1.95 s of game time
    EXPECT_TRUE(source->gameObject().activeSelf());
    world.RunFor(0.2);
    EXPECT_FALSE(source->gameObject().activeSelf());
}

// The old timer of an emitter taken over while it still sounds must not switch off its new sound.
TEST_F(ObjectPoolTest, AnEmitterTakenOverInUseKeepsOnlyItsNewTimer) {
    MakePool(1);
    AudioSource* first = PlayAudioAtPos::PlayClipAt(Clip(2.0f), Vector3::zero, 1.0f);
    RunGameTime(1.5);
    AudioSource* second = PlayAudioAtPos::PlayClipAt(Clip(2.0f), Vector3(1, 0, 0), 1.0f);
    ASSERT_EQ(first, second);
    RunGameTime(0.7);  // past where the first sound's timer would have ended it
    EXPECT_TRUE(second->gameObject().activeSelf());
    EXPECT_TRUE(second->isPlaying());
    RunGameTime(1.4);
    EXPECT_FALSE(second->gameObject().activeSelf());
}

// A ring overtaking an object still in use: the old use's timed call and routine must not reach the new use.
TEST_F(ObjectPoolTest, TakingOverAnObjectInUseCancelsTheTimersOfItsLastUse) {
    Templates::Register("TestTimedUse", []() -> GameObject& {
        GameObject& object = GameObject::Create("TestTimedUse");
        object.AddComponent<TimedUse>();
        return object;
    });
    OrvikObjectPool& pool = MakePool(1, {{"TestTimedUse", 1}});
    TimedUse* use = pool.SpawnPooledObj(1, Vector3::zero, Quaternion::identity)->GetComponent<TimedUse>();
    use->Begin(2.0f);
    RunGameTime(0.5);
    ASSERT_EQ(pool.SpawnPooledObj(1, Vector3::zero, Quaternion::identity)->GetComponent<TimedUse>(), use);
    use->Begin(2.0f);
    RunGameTime(0.7);  // the old routine would have counted at 1.0
    EXPECT_EQ(use->routineEnds, 0);
    RunGameTime(0.9);  // the old timed call would have ended the use at 2.0
    EXPECT_TRUE(use->gameObject().activeSelf());
    EXPECT_EQ(use->routineEnds, 1);
    RunGameTime(1.0);
    EXPECT_FALSE(use->gameObject().activeSelf());
}

TEST_F(ObjectPoolTest, WithoutAPoolOrAClipNothingPlays) {
    EXPECT_EQ(PlayAudioAtPos::PlayClipAt(Clip(1.0f), Vector3::zero, 1.0f), nullptr);
    MakePool(1);
    EXPECT_EQ(PlayAudioAtPos::PlayClipAt(nullptr, Vector3::zero, 1.0f), nullptr);
}

TEST_F(ObjectPoolTest, HandingOutAWarmRingAllocatesNothing) {
    OrvikObjectPool& pool = MakePool(8, {{"TestBlank", 10}});
    const AudioClipRef clip = Clip(0.5f);
    const auto burst = [&] {
        // Five laps of each ring within one frame: every emitter is taken over while it still sounds.
        for (int i = 0; i < 40; ++i) {
            PlayAudioAtPos::PlayClipAt(clip, Vector3(float(i), 0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 50.0f);
            pool.SpawnPooledObj(1, Vector3(0, float(i), 0), Quaternion::identity);
        }
    };
    // The first bursts size the engine's timer queue and the silent backend's voice log (it keeps the
    // last 512 voices), as the level's first shots do.
    for (int i = 0; i < 15; ++i)
        burst();
    world.RunFor(1.0);
    AllocationCounter::Start();
    burst();
    EXPECT_EQ(AllocationCounter::Stop(), 0u);
}

}  // namespace
