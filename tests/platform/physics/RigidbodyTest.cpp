/*
 * Checks how rigidbodies move, collide, sleep and carry their colliders through fixed physics
 * steps. A test places bodies, advances the world with Steps and compares poses and velocities
 * with values worked out from the step length, mass and shape sizes. Since one call to Steps(1) is
 * exactly one step, the order of setting a value, stepping and reading is part of what is tested.
 * Impulses show in the velocity at once, whereas continuous forces need a step. Some tests also
 * cast rays to see where physics believes a collider is.
 */
#include <gtest/gtest.h>

#include "platform/time/Time.h"
#include "tests/platform/physics/PhysicsTestSupport.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace physics_test;

class RigidbodyTest : public ::testing::Test {
protected:
    TestWorld world;
    // Frames one fixed step long, so each runs exactly one physics step.
    void Steps(int count) { world.RunFrames(count, Time::fixedDeltaTime); }

    // The sphere is centred on the object, so a resting ball has its centre one radius above the
    // surface.
    Rigidbody& Ball(const std::string& name, const Vector3& position, float radius = 0.5f) {
        GameObject& object = Place(name, position);
        AddSphere(object, radius);
        return object.AddComponent<Rigidbody>();
    }
    // An upright player-like capsule that cannot tip over.
    Rigidbody& Walker(const Vector3& position, const PhysicMaterial& material = {}) {
        // Height 2 puts the feet 1 m below the position, which gives the resting heights in the
        // tests: a surface at y = 3 holds a walker at y = 4.
        GameObject& object = Place("Walker", position);
        AddCapsule(object, 0.4f, 2.0f).SetMaterial(material);
        auto& body = object.AddComponent<Rigidbody>();
        body.SetFreezeRotation(true);
        body.SetMass(80.0f);
        return body;
    }
};

TEST_F(RigidbodyTest, FallsUnderGravityThenRestsOnTheFloorAndSleeps) {
    Floor();
    Rigidbody& ball = Ball("Ball", Vector3(0, 5, 0));
    Steps(25);
    // Each fixed step adds g dt to the speed, then moves by the speed.
    const float dt = Time::fixedDeltaTime;
    // Speed grows before the move, so step k drops g dt² k and n steps drop g dt² n(n + 1) / 2.
    // With 25 steps of 0.02 s that is 9.81 * 0.0004 * 325, about 1.275 m.
    EXPECT_NEAR(ball.transform().position().y, 5.0f - 9.81f * dt * dt * 25 * 26 / 2, 1e-3f);
    EXPECT_NEAR(ball.velocity().y, -9.81f * dt * 25, 1e-3f);
    Steps(150);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
    EXPECT_LT(ball.velocity().magnitude(), 0.05f);
    // Coming to rest is not yet sleep; the body gets further quiet steps before it is expected to
    // doze off.
    Steps(150);
    EXPECT_TRUE(ball.IsSleeping());
    // The impulse must wake the ball by itself: no step runs before the check.
    ball.AddForce(Vector3(0, 100, 0), ForceMode::Impulse);
    EXPECT_FALSE(ball.IsSleeping());
}

TEST_F(RigidbodyTest, GravityAndUseGravityAreReadEveryStep) {
    Rigidbody& ball = Ball("Ball", Vector3::zero);
    // Gravity is switched off before the first step, so the velocity stays exactly zero and can be
    // compared without a tolerance.
    ball.SetUseGravity(false);
    Steps(10);
    EXPECT_EQ(ball.velocity(), Vector3::zero);
    ball.SetUseGravity(true);
    // The body already exists when gravity changes, so a value remembered at creation would fail
    // here. Ten steps at 5 m/s² give 1 m/s along z.
    Physics::gravity = Vector3(0, 0, 5);
    Steps(10);
    EXPECT_TRUE(VectorNear(ball.velocity(), Vector3(0, 0, 5 * 10 * Time::fixedDeltaTime), 1e-4f));
}

TEST_F(RigidbodyTest, CapsuleStandsOnABox) {
    StaticBox("Block", Vector3(0, 0.5f, 0), Vector3(4, 1, 4));
    Rigidbody& walker = Walker(Vector3(0, 3, 0));
    // The feet start 1 m above the block and land after about 23 steps; the rest is time to
    // settle.
    Steps(120);
    // Bottom of the capsule on the top face (y = 1): its centre 1 m above.
    EXPECT_NEAR(walker.transform().position().y, 2.0f, 0.02f);
    EXPECT_LT(walker.velocity().magnitude(), 0.05f);
    EXPECT_TRUE(SameRotation(walker.transform().rotation(), Quaternion::identity));
}

TEST_F(RigidbodyTest, LowFrictionSlidesDownASlopeAndHighFrictionSticks) {
    struct Case {
        const char* name;
        PhysicMaterial material;
        bool slides;
    };
    // A 25 degree slope holds a body only when friction exceeds tan 25°, about 0.47, so 0.01
    // slides and 1.0 sticks. Minimum and Maximum keep the slope's own material from pulling the
    // pair's friction across that limit.
    const Case cases[] = {
        {"moving", {0.01f, 0.0f, PhysicMaterialCombine::Minimum, PhysicMaterialCombine::Average}, true},
        {"standing", {1.0f, 0.0f, PhysicMaterialCombine::Maximum, PhysicMaterialCombine::Average}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& slope = Place("Slope", Vector3::zero);
        slope.transform().SetRotation(Quaternion::Euler(0, 0, 25));
        AddBox(slope, Vector3(20, 1, 4));
        const Quaternion tilt = slope.transform().rotation();
        // The offset runs along the slope's normal: half the slab plus half the capsule. An
        // upright capsule touches at 0.6 cos 25° + 0.4, about 0.944 from the surface, so it starts
        // some 0.056 clear instead of overlapping.
        Rigidbody& walker = Walker(tilt * Vector3(0, 0.5f + 1.0f, 0), c.material);
        // Lets the walker land first, so that the short drop is not counted as sliding.
        Steps(25);
        const Vector3 start = walker.transform().position();
        Steps(100);
        const float moved = Vector3::Distance(walker.transform().position(), start);
        if (c.slides)
            EXPECT_GT(moved, 3.0f);
        else
            EXPECT_LT(moved, 0.05f);
        // Both cases build at the same place, so the first pair must be gone before the second is
        // placed.
        Object::Destroy(slope);
        Object::Destroy(walker.gameObject());
        Steps(1);
    }
}

TEST_F(RigidbodyTest, SteppingOffAnEdgeFalls) {
    StaticBox("Platform", Vector3(0, 2.5f, 0), Vector3(4, 1, 4));
    Floor();
    // Zero friction with Minimum makes the contact frictionless whatever the platform's material,
    // so the 2 m/s set below lasts without a push.
    PhysicMaterial ice{0.0f, 0.0f, PhysicMaterialCombine::Minimum, PhysicMaterialCombine::Average};
    Rigidbody& walker = Walker(Vector3(0, 4.0f, 0), ice);
    Steps(25);
    EXPECT_NEAR(walker.transform().position().y, 4.0f, 0.02f);
    walker.SetVelocity(Vector3(2, 0, 0));
    Steps(40);
    // 1.6 m along, past the edge at x = 2 (plus the radius): still on top.
    EXPECT_NEAR(walker.transform().position().y, 4.0f, 0.02f);
    EXPECT_NEAR(walker.velocity().x, 2.0f, 0.01f);
    // At 75 steps the walker is about 3 m along. Its rounded foot loses the edge completely at x =
    // 2.4, step 60, which leaves roughly 0.3 s of free fall.
    Steps(35);
    EXPECT_LT(walker.transform().position().y, 3.0f);
    EXPECT_LT(walker.velocity().y, -2.0f);
    Steps(100);
    EXPECT_NEAR(walker.transform().position().y, 1.0f, 0.02f);
}

// The four modes differ in whether they divide by mass and multiply by the step: 10 becomes 0.1,
// 0.2, 5 and 10 m/s in the order of the table.
TEST_F(RigidbodyTest, ForceModesScaleByMassAndStepAsDocumented) {
    struct Case {
        ForceMode mode;
        float expected;
    };
    // Mass 2, push of 10, one step of 0.02 s.
    const Case cases[] = {{ForceMode::Force, 10 / 2.0f * 0.02f},
                          {ForceMode::Acceleration, 10 * 0.02f},
                          {ForceMode::Impulse, 10 / 2.0f},
                          {ForceMode::VelocityChange, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Rigidbody& body = Ball("Body", Vector3(0, 100, 0));
        body.SetUseGravity(false);
        body.SetMass(2.0f);
        Steps(1);
        body.AddForce(Vector3(10, 0, 0), c.mode);
        // Force and Acceleration act over a step, so velocity is read only after one has run.
        Steps(1);
        EXPECT_NEAR(body.velocity().x, c.expected, 1e-4f);
        Steps(1);
        EXPECT_NEAR(body.velocity().x, c.expected, 1e-4f);  // forces last one step only
        Object::Destroy(body.gameObject());
        Steps(1);
    }
}

TEST_F(RigidbodyTest, ExplosionPushesNearBodiesHarderAndSparesFarOnes) {
    // Without gravity the bodies stay put during the step, which keeps their distances to the
    // blast exact.
    Physics::gravity = Vector3::zero;
    Rigidbody& near = Ball("Near", Vector3(1.5f, 0, 0));
    Rigidbody& middle = Ball("Middle", Vector3(0, 0, 3.5f));
    Rigidbody& far = Ball("Far", Vector3(-6.5f, 0, 0));
    Steps(1);
    for (Rigidbody* body : {&near, &middle, &far})
        body->AddExplosionForce(10.0f, Vector3::zero, 5.0f, 0.0f, ForceMode::Impulse);
    // Closest points 1 m and 3 m from the blast: 8 and 4 N·s of the 10, straight away from it.
    EXPECT_TRUE(VectorNear(near.velocity(), Vector3(8, 0, 0), 1e-3f));
    EXPECT_TRUE(VectorNear(middle.velocity(), Vector3(0, 0, 4), 1e-3f));
    EXPECT_EQ(far.velocity(), Vector3::zero);
    // An upwards modifier lifts what lies level with the blast.
    Rigidbody& lifted = Ball("Lifted", Vector3(20, 0, 0));
    Steps(1);
    // Radius 0 means no falloff, so the full 10 arrives at any distance. The upwards modifier
    // turns the push but does not strengthen it, hence the unchanged magnitude below.
    lifted.AddExplosionForce(10.0f, Vector3(18.5f, 0, 0), 0.0f, 1.0f, ForceMode::Impulse);
    EXPECT_GT(lifted.velocity().y, 1.0f);
    EXPECT_NEAR(lifted.velocity().magnitude(), 10.0f, 1e-3f);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsMovePositionAndPushesDynamicOnes) {
    Floor();
    GameObject& pusher = Place("Pusher", Vector3(-3, 1, 0));
    AddBox(pusher, Vector3(1, 2, 2));
    auto& kinematic = pusher.AddComponent<Rigidbody>();
    kinematic.SetIsKinematic(true);
    Rigidbody& ball = Ball("Ball", Vector3(0, 0.5f, 0));
    Steps(10);
    for (int i = 0; i < 50; ++i) {
        // Each target is built on the position reached by the last step, so the moves add up: 50 *
        // 0.05 carries the pusher from -3 to -0.5.
        kinematic.MovePosition(kinematic.position() + Vector3(0.05f, 0, 0));
        Steps(1);
    }
    EXPECT_NEAR(pusher.transform().position().x, -0.5f, 1e-4f);
    // The velocity comes from the move itself: 0.05 m in 0.02 s. The pusher's front face ends at x
    // = 0, which forces the ball's centre to about 0.5.
    EXPECT_NEAR(kinematic.velocity().x, 2.5f, 1e-3f);
    EXPECT_GT(ball.transform().position().x, 0.4f);
    // Neither gravity nor the floor it touches may shift a kinematic body.
    EXPECT_NEAR(pusher.transform().position().y, 1.0f, 1e-5f);
}

TEST_F(RigidbodyTest, MovingTheTransformTeleportsAndKeepsVelocity) {
    Rigidbody& ball = Ball("Ball", Vector3::zero);
    ball.SetUseGravity(false);
    ball.SetVelocity(Vector3(1, 0, 0));
    Steps(1);
    ball.transform().SetPosition(Vector3(50, 0, 0));
    Steps(1);
    // The jump becomes the new starting point and one step at 1 m/s adds 0.02. Had it been read as
    // motion, the velocity would be enormous.
    EXPECT_NEAR(ball.transform().position().x, 50.02f, 1e-4f);
    EXPECT_TRUE(VectorNear(ball.velocity(), Vector3(1, 0, 0)));
}

TEST_F(RigidbodyTest, SpinRulesFreezeRotationLimitAndDrag) {
    Physics::gravity = Vector3::zero;
    Rigidbody& frozen = Ball("Frozen", Vector3::zero);
    frozen.SetFreezeRotation(true);
    // The push is off centre and would normally spin the ball; with rotation frozen only its
    // linear part remains.
    frozen.AddForceAtPosition(Vector3(0, 0, 5), Vector3(0.5f, 0, 0), ForceMode::Impulse);
    EXPECT_EQ(frozen.angularVelocity(), Vector3::zero);
    EXPECT_NEAR(frozen.velocity().z, 5.0f, 1e-4f);

    Rigidbody& spinner = Ball("Spinner", Vector3(10, 0, 0));
    // No angular drag, so the drop from 100 to 7 rad/s is due to the speed limit alone.
    spinner.SetAngularDrag(0.0f);
    spinner.AddTorque(Vector3(0, 100, 0), ForceMode::VelocityChange);
    Steps(1);
    EXPECT_NEAR(spinner.angularVelocity().magnitude(), 7.0f, 1e-3f);

    Rigidbody& dragged = Ball("Dragged", Vector3(20, 0, 0));
    dragged.SetDrag(2.0f);
    dragged.SetVelocity(Vector3(10, 0, 0));
    Steps(10);
    // Drag divides the velocity by 1 + drag * dt each step instead of applying an exact
    // exponential: 10 / 1.04^10 is about 6.756, where the exponential would give 6.703.
    EXPECT_NEAR(dragged.velocity().x, 10.0f * std::pow(1.0f / (1.0f + 2.0f * Time::fixedDeltaTime), 10.0f),
                1e-3f);
}

TEST_F(RigidbodyTest, ChildCollidersMoveWithTheirBodyAndStayWhenItGoes) {
    Floor();
    GameObject& crate = Place("Crate", Vector3(0, 3, 0));
    auto& body = crate.AddComponent<Rigidbody>();
    GameObject& lid = Place("Lid", Vector3::zero);
    lid.transform().SetParent(&crate.transform(), false);
    lid.transform().SetLocalPosition(Vector3(0, 0.6f, 0));
    AddBox(lid, Vector3(1, 0.2f, 1));
    AddBox(crate, Vector3(1, 1, 1));
    // The lid's collider finds the body on its parent as it is added, before any step.
    EXPECT_EQ(lid.GetComponent<BoxCollider>()->attachedRigidbody(), &body);
    // The centre of mass lies between the two boxes, weighted by their volumes.
    EXPECT_NEAR(body.worldCenterOfMass().y, 3.0f + 0.6f * 0.2f / 1.2f, 1e-4f);
    Steps(150);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 5, 0), Vector3::down, hit));
    EXPECT_EQ(hit.collider->name(), "Lid");
    // Crate centre 0.5, lid offset 0.6 and half the lid's thickness 0.1 make 1.2.
    EXPECT_NEAR(hit.point.y, 1.2f, 0.02f);

    // A child collider moved on its body (a lean collider) is seen where it went after the next step.
    lid.transform().SetLocalPosition(Vector3(2, 0.6f, 0));
    Steps(1);
    ASSERT_TRUE(Physics::Raycast(Vector3(2, 5, 0), Vector3::down, hit));
    EXPECT_EQ(hit.collider->name(), "Lid");

    // Without the body its colliders stay in the scene, unattached, and follow their transforms.
    body.SetEnabled(false);
    EXPECT_EQ(lid.GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    crate.transform().SetPosition(Vector3(0, 10, 0));
    Steps(5);
    ASSERT_TRUE(Physics::Raycast(Vector3(2, 20, 0), Vector3::down, hit));
    // 10 + 0.6 + 0.1: the lid follows its parent and nothing falls. Five steps of gravity would
    // have dropped it about 0.06, more than the tolerance.
    EXPECT_NEAR(hit.point.y, 10.7f, 0.01f);
}

TEST_F(RigidbodyTest, ColliderParentedUnderABodyJoinsItAndLeavesWithIt) {
    BoxCollider& plank = StaticBox("Plank", Vector3(0, 5, 0), Vector3(2, 0.2f, 0.5f));
    Rigidbody& ball = Ball("Ball", Vector3(0, 5.5f, 0));
    ball.SetUseGravity(false);
    Steps(1);
    plank.transform().SetParent(&ball.transform());
    Steps(1);
    EXPECT_EQ(plank.attachedRigidbody(), &ball);
    ball.SetVelocity(Vector3(0, 0, 2));
    Steps(50);
    EXPECT_NEAR(plank.transform().position().z, 2.0f, 0.01f);
    RaycastHit hit;
    // At x = 0.8 the ray passes the ball, whose radius is 0.5, and can meet only the plank.
    ASSERT_TRUE(Physics::Raycast(Vector3(0.8f, 10, 2), Vector3::down, hit));
    EXPECT_EQ(hit.collider, &plank);
    plank.transform().SetParent(nullptr);
    Steps(1);
    EXPECT_EQ(plank.attachedRigidbody(), nullptr);
    Steps(50);
    // The ball flies on for another 50 steps; the plank stays at z = 2 because it has left the
    // body.
    EXPECT_NEAR(plank.transform().position().z, 2.0f, 0.01f);
}

// Joining a body moves a collider out of the static list while that list is being walked; none may be missed.
TEST_F(RigidbodyTest, SeveralStaticCollidersParentedUnderABodyInOneStepAllJoinIt) {
    std::vector<BoxCollider*> planks;
    for (int i = 0; i < 5; ++i)
        planks.push_back(&StaticBox("Plank", Vector3(float(i) * 3.0f, 5, 0), Vector3(1, 0.2f, 0.5f)));
    Rigidbody& ball = Ball("Ball", Vector3(0, 8, 0));
    ball.SetUseGravity(false);
    Steps(1);
    // All five change parent before a single step runs, so that one step has to attach every
    // plank.
    for (BoxCollider* plank : planks)
        plank->transform().SetParent(&ball.transform());
    Steps(1);
    for (BoxCollider* plank : planks)
        EXPECT_EQ(plank->attachedRigidbody(), &ball);
    ball.SetVelocity(Vector3(0, 0, 2));
    Steps(50);
    RaycastHit hit;
    for (BoxCollider* plank : planks) {
        // Above the first plank this start point falls inside the ball, at y = 8. A ray ignores a
        // collider it starts in, so the plank is still what it hits.
        const Vector3 above = plank->transform().position() + Vector3(0, 3, 0);
        ASSERT_TRUE(Physics::Raycast(above, Vector3::down, hit));
        EXPECT_EQ(hit.collider, plank);
        EXPECT_NEAR(plank->transform().position().z, 2.0f, 0.01f);
    }
}

}  // namespace
