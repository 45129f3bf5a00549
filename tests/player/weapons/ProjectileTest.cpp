/*
 * Flies pooled arrows and throws pooled grenades in a stepped test world and reads what they leave
 * behind. Each fixture's SetUp builds a pool with sound emitters in ring 0 and its projectile in
 * ring 1, and must run before Launch or Throw, which both dereference the pool. Those helpers hand
 * out an object and fill in the fields the shooting code would set. The tests then run frames
 * until a hit or a fuse time and check the projectile, its target and the pool.
 */
#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Time.h"
#include "player/weapons/ArrowObject.h"
#include "player/weapons/GrenadeObject.h"
#include "tests/player/weapons/DamageReceiver.h"
#include "tests/player/weapons/PoolFixture.h"

namespace {

class ArrowTest : public PoolFixture {
protected:
    void SetUp() override { pool = &MakePool(1, {{"TestArrow", 2}}); }

    // Launches an arrow from the origin along +z, as the shot routine does.
    ArrowObject& Launch(float speed = 20.0f) {
        GameObject* object = pool->SpawnPooledObj(1, Vector3(0, 1, 0), Quaternion::identity);
        ArrowObject& arrow = *object->GetComponent<ArrowObject>();
        arrow.InitializeProjectile();
        arrow.AmmoPickupComponent = &pickup;
        // Switched off here so that finding it enabled after a hit proves the arrow enabled it.
        pickup.SetEnabled(false);
        arrow.damageAddAmt = 10;
        arrow.objectPoolIndex = 1;
        arrow.waitDuration = 1.0f;
        // VelocityChange ignores mass, so speed is in units per second. Without gravity the flight
        // is straight: at 20 the target 5 away is reached in about a quarter of a second, well
        // inside the 2 s the tests allow.
        arrow.myRigidbody->AddForce(Vector3(0, 0, speed), ForceMode::VelocityChange);
        return arrow;
    }

    GameObject& Target(const Vector3& at, bool physicsBody = false) {
        GameObject& target = GameObject::Create("Target");
        target.transform().SetPosition(at);
        target.AddComponent<BoxCollider>();
        if (physicsBody) target.AddComponent<Rigidbody>().SetUseGravity(false);
        target.AddComponent<DamageReceiver>();
        return target;
    }

    OrvikObjectPool* pool = nullptr;
    // Any Behaviour would do, as only its enabled flag is read. The base fixture, and with it the
    // world, is constructed before this initializer runs.
    Behaviour& pickup = GameObject::Create("Pickup").AddComponent<DamageReceiver>();
};

TEST_F(ArrowTest, AnArrowSticksInWhatItHitsHurtsItAndBecomesAPickup) {
    GameObject& wall = Target(Vector3(0, 1, 5));
    ArrowObject& arrow = Launch();
    ASSERT_TRUE(world.RunUntil([&] { return arrow.hit; }, 2.0));
    EXPECT_EQ(arrow.hitCol.get(), wall.GetComponent<BoxCollider>());
    EXPECT_TRUE(arrow.myRigidbody->isKinematic());
    EXPECT_EQ(arrow.gameObject().tag, "Usable");
    EXPECT_TRUE(pickup.enabled());
    EXPECT_NEAR(arrow.transform().position().z, 4.5f, 0.01f);
    EXPECT_FLOAT_EQ(arrow.myBoxCol->size().x, 2 * arrow.initialColSize.x);
    ASSERT_EQ(wall.GetComponent<DamageReceiver>()->taken.size(), 1u);
    // The 10 is the damageAddAmt that Launch sets on top of the arrow's own damage.
    EXPECT_FLOAT_EQ(wall.GetComponent<DamageReceiver>()->taken[0], arrow.damage + 10);
}

TEST_F(ArrowTest, AnArrowInACharacterSitsJustOutsideTheBodyPartsPivot) {
    GameObject& body = Target(Vector3(0, 1, 5));
    // The layer is the only difference from the target in the first test: here the arrow rests
    // 0.15 short of the pivot at z = 5, there 0.5 short.
    body.layer = 13;
    ArrowObject& arrow = Launch();
    ASSERT_TRUE(world.RunUntil([&] { return arrow.hit; }, 2.0));
    EXPECT_NEAR(arrow.transform().position().z, 4.85f, 0.01f);
}

TEST_F(ArrowTest, AnArrowInAPhysicsCrateMovesWithItAndIsRecycledAfterItsWait) {
    GameObject& crate = Target(Vector3(0, 1, 5), true);
    ArrowObject& arrow = Launch();
    ASSERT_TRUE(world.RunUntil([&] { return arrow.hit; }, 2.0));
    EXPECT_GT(crate.GetComponent<Rigidbody>()->velocity().z, 0.0f);  // the arrow's push
    ASSERT_TRUE(arrow.emptyObject);
    // Measured before the crate is moved, so the later check shows that the arrow kept its place
    // relative to the crate.
    const float gap = crate.transform().position().z - arrow.transform().position().z;
    crate.transform().SetPosition(Vector3(3, 1, 9));
    world.RunFrames(1);
    EXPECT_NEAR(arrow.transform().position().x, 3.0f, 0.05f);
    EXPECT_NEAR(crate.transform().position().z - arrow.transform().position().z, gap, 0.05f);

    // Just past the waitDuration of 1 s that Launch sets.
    RunGameTime(1.1);
    EXPECT_FALSE(arrow.gameObject().activeSelf());
    EXPECT_EQ(arrow.transform().parent(), &pool->transform());
    EXPECT_FALSE(arrow.emptyObject);
}

TEST_F(ArrowTest, WhenWhatItStuckInGoesAwayTheArrowDropsAsAPickup) {
    GameObject& body = Target(Vector3(0, 1, 5));
    ArrowObject& arrow = Launch();
    ASSERT_TRUE(world.RunUntil([&] { return arrow.hit; }, 2.0));
    // The target object itself stays; losing its collider is enough to release the arrow on the
    // next frame.
    body.GetComponent<BoxCollider>()->SetEnabled(false);
    world.RunFrames(1);
    EXPECT_TRUE(arrow.falling);
    EXPECT_FALSE(arrow.myRigidbody->isKinematic());
    EXPECT_FALSE(arrow.myBoxCol->isTrigger());
    EXPECT_EQ(arrow.gameObject().tag, "Usable");
}

TEST_F(ArrowTest, TheArrowPassesThroughThePlayersOwnColliderAndOtherArrows) {
    GameObject& player = GameObject::Create("Player");
    player.transform().SetPosition(Vector3(0, 1, 2.5f));
    pool->FPSWalkerCapsule = &player.AddComponent<CapsuleCollider>();
    // The ring holds two arrows, so the later Launch gets the other one and leaves this one
    // standing in the path.
    GameObject& stuck = *pool->SpawnPooledObj(1, Vector3(0, 1, 4), Quaternion::identity);
    stuck.GetComponent<ArrowObject>()->InitializeProjectile();
    stuck.GetComponent<BoxCollider>()->SetIsTrigger(false);
    stuck.GetComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject& wall = Target(Vector3(0, 1, 7));
    ArrowObject& arrow = Launch(10.0f);
    // Both pairs must be ignored before the first frame runs, since the player at 2.5 and the
    // stuck arrow at 4 come before the wall at 7.
    Physics::IgnoreCollision(*arrow.myBoxCol, *pool->FPSWalkerCapsule);
    Physics::IgnoreCollision(*arrow.myBoxCol, *stuck.GetComponent<BoxCollider>());
    ASSERT_TRUE(world.RunUntil([&] { return arrow.hit; }, 3.0));
    EXPECT_EQ(arrow.hitCol.get(), wall.GetComponent<BoxCollider>());
}

class GrenadeTest : public PoolFixture {
protected:
    void SetUp() override { pool = &MakePool(1, {{"TestGrenade", 1}}); }

    // Throws as the shot routine does: handed out, then its fuse from the hold.
    GrenadeObject& Throw(float fuseTime, float holdFraction) {
        GrenadeObject& grenade =
            *pool->SpawnPooledObj(1, Vector3::zero, Quaternion::identity)->GetComponent<GrenadeObject>();
        // A hold of 1 gives 2.0 * 0 + 0.2 = 0.2 s, a hold of 0 gives 2.0 * 1 + 0.2 = 2.2 s.
        grenade.fuseTimeAmt = fuseTime * (1 - holdFraction) + 0.2f;
        return grenade;
    }

    OrvikObjectPool* pool = nullptr;
};

TEST_F(GrenadeTest, AFullHoldLeavesAFifthOfASecondAndTheBlastTakesMoreThanTheExplosivesHitPoints) {
    GrenadeObject& grenade = Throw(2.0f, 1.0f);
    DamageReceiver& explosive = *grenade.GetComponent<DamageReceiver>();
    RunGameTime(0.18);
    EXPECT_TRUE(explosive.taken.empty());
    RunGameTime(0.04);
    ASSERT_EQ(explosive.taken.size(), 1u);
    // One more than the 30 explosiveHitPoints set in the template.
    EXPECT_FLOAT_EQ(explosive.taken[0], 31.0f);
    RunGameTime(0.5);
    EXPECT_EQ(explosive.taken.size(), 1u);
}

TEST_F(GrenadeTest, AQuickThrowBurnsTheWholeFuseAndAGrenadeHandedOutAgainIsReArmed) {
    GrenadeObject& grenade = Throw(2.0f, 0.0f);
    DamageReceiver& explosive = *grenade.GetComponent<DamageReceiver>();
    RunGameTime(1.0);
    ASSERT_EQ(&Throw(2.0f, 0.0f), &grenade);  // the ring of one takes it over mid-flight
    RunGameTime(1.9);                         // 2.9 s after the first throw, past its 2.2 s fuse
    EXPECT_TRUE(explosive.taken.empty());
    // The second throw came at 1.0 s, so its fuse ends at 3.2 s; this run reaches 3.3 s. A single
    // hit shows that the first fuse never fired.
    RunGameTime(0.4);
    EXPECT_EQ(explosive.taken.size(), 1u);
}

}  // namespace
