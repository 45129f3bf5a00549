// The small pieces of the cover mode: an enemy's grenade, its visible bullet and the cover slots.
#include <gtest/gtest.h>

#include <cmath>

#include "cover/CS_Bullet.h"
#include "cover/CS_Cover.h"
#include "cover/CS_Enemy.h"
#include "cover/CS_Grenade.h"
#include "cover/CS_HitBox.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Templates.h"
#include "platform/time/Time.h"
#include "tests/support/TestWorld.h"

namespace {

using CoverStrike::CS_Grenade;

constexpr const char* kBlast = "Pieces Test Blast";

// A grenade ready to throw, with its blast registered as a template. The collider and body are
// added before CS_Grenade, since the tests read its body straight away without running a frame.
CS_Grenade& Grenade(const Vector3& at, float mass) {
    Templates::Register(kBlast, []() -> GameObject& { return GameObject::Create(kBlast); });
    GameObject& object = GameObject::Create("Grenade");
    object.transform().SetPosition(at);
    object.AddComponent<SphereCollider>().SetRadius(0.1f);
    object.AddComponent<Rigidbody>().SetMass(mass);
    auto& grenade = object.AddComponent<CS_Grenade>();
    grenade.explosion = kBlast;
    return grenade;
}

// The fall term gives t = sqrt(10 / 4.905), about 1.43 s, so the level speed is about 7.0 m/s and
// the throw force, times 1.414, about 9.9. At a mass of 1 kg the impulse and the speed are the
// same number.
TEST(CS_GrenadeTest, ALevelThrowTenMetresAwayPitchesUpFortyFiveDegreesWithTheLobsImpulse) {
    TestWorld world;
    CS_Grenade& grenade = Grenade(Vector3(0, 2, 0), 1.0f);
    EXPECT_FALSE(grenade._rb->useGravity()) << "held until thrown";
    grenade.SetTarget(Vector3(0, 2, 10));
    EXPECT_TRUE(grenade._rb->useGravity());
    const float t = std::sqrt(10.0f / (0.5f * 9.81f));
    EXPECT_NEAR(grenade.throwForce, 10.0f / t * 1.414f, 1e-3f);
    const Vector3 v = grenade._rb->velocity();
    EXPECT_NEAR(v.magnitude(), grenade.throwForce, 1e-3f) << "the impulse on a 1 kg grenade";
    // The target lies straight along z, so the angle between the y and z speeds is the pitch, and
    // x must stay at nothing.
    EXPECT_NEAR(std::atan2(v.y, v.z) * Mathf::Rad2Deg, 45.0f, 0.1f);
    EXPECT_NEAR(v.x, 0.0f, 1e-4f);
}

TEST(CS_GrenadeTest, TheFuseBlowsItUpAfterThreeSecondsAndATargetWithNoFlightTimeOnlyDropsIt) {
    TestWorld world;
    CS_Grenade& grenade = Grenade(Vector3(0, 2, 0), 1.0f);
    // A Ref turns false once its object is destroyed, which a plain reference could not show.
    Ref<GameObject> object(&grenade.gameObject());
    // Six metres up and six away: the lob's time of flight is nothing.
    grenade.SetTarget(Vector3(0, 8, 6));
    EXPECT_EQ(grenade.throwForce, 0.0f);
    EXPECT_TRUE(std::isfinite(grenade._rb->velocity().magnitude()));
    // No frame has run since the throw, so gravity has not yet added any speed.
    EXPECT_FLOAT_EQ(grenade._rb->velocity().magnitude(), 0.0f);
    // 2.9 s and then 0.2 s more stand on either side of the three-second fuse: first no blast and
    // a living grenade, then the reverse.
    world.RunFor(2.9);
    EXPECT_TRUE(object);
    EXPECT_EQ(GameObject::Find(std::string(kBlast) + "(Clone)"), nullptr);
    world.RunFor(0.2);
    EXPECT_FALSE(object);
    EXPECT_NE(GameObject::Find(std::string(kBlast) + "(Clone)"), nullptr);
}

TEST(CS_BulletTest, FliesAlongItsForwardDirectionAndGoesAfterItsLifeTime) {
    TestWorld world;
    GameObject& object = GameObject::Create("Bullet");
    // A quarter turn about y points forward along +x, so the flight shows in x while z stays at
    // zero.
    object.transform().SetRotation(Quaternion::Euler(0, 90, 0));
    auto& bullet = object.AddComponent<CoverStrike::CS_Bullet>();
    bullet.speed = 100.0f;
    Ref<GameObject> alive(&object);
    world.RunFor(1.0);
    ASSERT_TRUE(alive);
    const Vector3 at = object.transform().position();
    // At 100 m/s one second covers 100 m. The tolerance is the distance flown in a thirtieth of a
    // second, about 3.3 m, plus half a metre.
    EXPECT_NEAR(at.x, 100.0f, 100.0f / 30.0f + 0.5f);
    EXPECT_NEAR(at.z, 0.0f, 1e-3f);
    // Brings the total to 2.9 s, just short of the life time; the next 0.2 s passes it.
    world.RunFor(1.9);
    EXPECT_TRUE(alive);
    world.RunFor(0.2);
    EXPECT_FALSE(alive) << "three seconds from its first frame";
}

// An enemy's body part: a kinematic body (as the ragdoll is while alive) with one hit box.
CoverStrike::CS_Enemy& Runner(const char* name, const Vector3& at) {
    GameObject& root = GameObject::Create(name);
    root.transform().SetPosition(at);
    auto& enemy = root.AddComponent<CoverStrike::CS_Enemy>();
    // The slot has only a trigger collider, so the runner brings the rigid body that a trigger
    // contact needs. Being kinematic, it stays where the test puts it.
    root.AddComponent<Rigidbody>().SetIsKinematic(true);
    GameObject& part = GameObject::Create("HitBox");
    part.transform().SetParent(&root.transform(), false);
    part.tag = "HitBox";
    part.AddComponent<BoxCollider>().SetSize(Vector3(0.4f, 1.8f, 0.4f));
    // The link back from body part to enemy lets a contact on the part be credited to its owner.
    part.AddComponent<CoverStrike::CS_HitBox>()._enemy = &enemy;
    return enemy;
}

// The slot's box reaches 1 m from the origin, so runners waiting 5 m off on either side do not
// touch it. Both are then moved inside before a single frame runs, and only one may be told that
// it has cover.
TEST(CS_CoverTest, ASlotReachedByTwoEnemiesInOneStepGoesToTheFirstContactAndThenDisappears) {
    TestWorld world;
    GameObject& slot = GameObject::Create("Cover Slot");
    auto& box = slot.AddComponent<BoxCollider>();
    box.SetSize(Vector3(2, 2, 2));
    box.SetIsTrigger(true);
    auto& cover = slot.AddComponent<CoverStrike::CS_Cover>();
    CoverStrike::CS_Enemy& first = Runner("First", Vector3(0, 0, 5));
    CoverStrike::CS_Enemy& second = Runner("Second", Vector3(0, 0, -5));
    world.RunFrames(2);
    EXPECT_FALSE(cover.isHit);
    // The parts are 0.4 m wide, so at x = 0.3 and x = -0.3 both lie inside the slot without
    // overlapping each other.
    first.transform().SetPosition(Vector3(0.3f, 0, 0));
    second.transform().SetPosition(Vector3(-0.3f, 0, 0));
    world.RunFrames(3);
    EXPECT_TRUE(cover.isHit);
    EXPECT_TRUE(first.isCoverAvailable);
    EXPECT_FALSE(second.isCoverAvailable);
    // The slot is switched off rather than destroyed, so the test can still read its state.
    EXPECT_FALSE(slot.activeSelf());
}

TEST(CS_CoverTest, OnlyAnEnemyBodyPartTakesASlot) {
    TestWorld world;
    GameObject& slot = GameObject::Create("Cover Slot");
    auto& box = slot.AddComponent<BoxCollider>();
    box.SetSize(Vector3(2, 2, 2));
    box.SetIsTrigger(true);
    auto& cover = slot.AddComponent<CoverStrike::CS_Cover>();
    // The crate sits at the origin inside the slot and has a kinematic body like a runner's, but
    // neither the HitBox tag nor a CS_HitBox. The overlap alone must not use up the slot.
    GameObject& crate = GameObject::Create("Crate");
    crate.AddComponent<Rigidbody>().SetIsKinematic(true);
    crate.AddComponent<BoxCollider>();
    world.RunFrames(3);
    EXPECT_FALSE(cover.isHit);
    EXPECT_TRUE(slot.activeSelf());
}

}  // namespace
