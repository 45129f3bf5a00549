/*
 * Checks which trigger and collision callbacks are sent, to which objects and in what order.
 * ContactLog components write each callback as a text line into a shared journal, and the tests
 * compare that journal after a set number of physics steps. Entries read
 * "listener.Callback(other)", so both sides of a pair can be told apart. Several tests change the
 * world between steps or from within a callback, and clear the journal first where only later
 * events matter.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/time/Time.h"
#include "tests/platform/physics/PhysicsTestSupport.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace physics_test;
using Journal = std::vector<std::string>;

// Runs an action from its trigger enter, once (a pickup collected on touch).
class OnEnter : public Behaviour {
public:
    std::function<void()> action;
    void OnTriggerEnter(Collider&) override {
        // The action is moved into a local before it runs. That makes it run once only, and keeps
        // the function alive even when it destroys the object holding this component.
        if (auto run = std::exchange(action, nullptr)) run();
    }
};

class ContactEventTest : public ::testing::Test {
protected:
    Journal journal;  // outlives the world, whose teardown still reports exits
    TestWorld world;
    // Each frame lasts exactly one fixed step, so a frame count is also a count of physics steps,
    // at 0.02 s each.
    void Steps(int count) { world.RunFrames(count, Time::fixedDeltaTime); }

    // The box reaches 1 m from its centre on each axis, so a ball of radius 0.5 coming along an
    // axis touches it at 1.5 m.
    GameObject& Zone(const Vector3& position = Vector3::zero) {
        GameObject& zone = Place("zone", position);
        AddBox(zone, Vector3(2, 2, 2)).SetIsTrigger(true);
        zone.AddComponent<ContactLog>(journal, "zone");
        return zone;
    }
    // Gravity is off by default, so a ball keeps its height and the velocity it is given, and
    // arrival times can be worked out by hand.
    Rigidbody& Ball(const std::string& name, const Vector3& position, bool gravity = false) {
        GameObject& ball = Place(name, position);
        AddSphere(ball, 0.5f);
        ball.AddComponent<ContactLog>(journal, name);
        auto& body = ball.AddComponent<Rigidbody>();
        body.SetUseGravity(gravity);
        return body;
    }
    int Count(const std::string& text) const { return static_cast<int>(Matching(journal, text).size()); }
};

TEST_F(ContactEventTest, TriggerEntersStaysAndExitsAsABodyPassesThrough) {
    Zone();
    Rigidbody& ball = Ball("ball", Vector3(-3, 0, 0));
    ball.SetVelocity(Vector3(5, 0, 0));
    // At 0.1 m per step the ball goes from x = -3 to 3, touching the zone from -1.5 to 1.5, so
    // both the enter and the exit fall within the run.
    Steps(60);
    // Both sides hear each callback; the pair's order is the order the colliders were made in.
    ASSERT_GE(journal.size(), 4u);
    EXPECT_EQ(journal[0], "zone.TriggerEnter(ball)");
    EXPECT_EQ(journal[1], "ball.TriggerEnter(zone)");
    EXPECT_EQ(journal[journal.size() - 2], "zone.TriggerExit(ball)");
    EXPECT_EQ(journal.back(), "ball.TriggerExit(zone)");
    // Overlapping while |x| < 1.5: 3 m at 5 m/s is 30 steps, the first of them the enter.
    EXPECT_NEAR(Count("zone.TriggerStay"), 29, 1);
    EXPECT_EQ(Count("ball.TriggerStay"), Count("zone.TriggerStay"));
    // A trigger does not push back, so the pair must not show up as a collision as well.
    EXPECT_EQ(Count("Collision"), 0);
}

TEST_F(ContactEventTest, LeavingTheWorldEndsPairsWithExitsAtOnce) {
    GameObject& zone = Zone();
    Rigidbody& ball = Ball("ball", Vector3::zero);
    Steps(2);
    journal.clear();

    auto& trigger = *zone.GetComponent<BoxCollider>();
    trigger.SetEnabled(false);
    // Checked before another step runs: the exits are sent from within SetEnabled.
    EXPECT_EQ(journal, (Journal{"zone.TriggerExit(ball)", "ball.TriggerExit(zone)"}));
    Steps(3);
    // The steps in between must not send the exits a second time.
    EXPECT_EQ(journal.size(), 2u);
    trigger.SetEnabled(true);
    Steps(1);
    // The ball never moved, so the pair overlaps again and both sides get a new enter.
    EXPECT_EQ(Count("TriggerEnter"), 2);

    journal.clear();
    ball.gameObject().SetActive(false);  // an inactive object hears nothing itself
    EXPECT_EQ(journal, (Journal{"zone.TriggerExit(ball)"}));
    ball.gameObject().SetActive(true);
    Steps(1);
    journal.clear();
    // Destroy is deferred, so unlike the two cases above nothing is reported until the frame has
    // run.
    Object::Destroy(zone);
    EXPECT_TRUE(journal.empty());
    Steps(1);  // destroyed at the end of the frame
    EXPECT_EQ(Matching(journal, "ball.TriggerExit(zone)").size(), 1u);
}

TEST_F(ContactEventTest, ColliderSwitchedOffInsideACallbackSendsItsExitsRightAfterIt) {
    GameObject& pickup = Zone();
    Rigidbody& ball = Ball("ball", Vector3(-2, 0, 0));
    auto& collect = ball.gameObject().AddComponent<OnEnter>();
    // Switches the zone off while its own enter is being delivered. The zone hears no exit, since
    // it is inactive by then, but the ball must still get one.
    collect.action = [&] { pickup.SetActive(false); };
    ball.SetVelocity(Vector3(5, 0, 0));
    // The ball needs 5 steps to touch the zone, so the rest show that nothing further is reported.
    Steps(20);
    EXPECT_EQ(journal,
              (Journal{"zone.TriggerEnter(ball)", "ball.TriggerEnter(zone)", "ball.TriggerExit(zone)"}));
}

TEST_F(ContactEventTest, ObjectsDestroyedAtOnceInsideACallbackLeaveRightAfterIt) {
    for (bool destroyPickup : {true, false}) {
        journal.clear();
        // The second round takes place 10 m away in z, because the ball of the first round is
        // still in the world.
        GameObject& pickup = Zone(Vector3(0, 0, destroyPickup ? 0.0f : 10.0f));
        Rigidbody& ball = Ball("ball", Vector3(-2, 0, pickup.transform().position().z));
        auto& collect = ball.gameObject().AddComponent<OnEnter>();
        // Either side may vanish during the callback. When it is the ball, the component running
        // the action goes with it.
        GameObject& gone = destroyPickup ? pickup : ball.gameObject();
        collect.action = [&gone] { Object::DestroyImmediate(gone); };
        ball.SetVelocity(Vector3(5, 0, 0));
        Steps(20);
        // Only the survivor gets an exit, so the last line names whichever side was not destroyed.
        const Journal expected =
            destroyPickup
                ? Journal{"zone.TriggerEnter(ball)", "ball.TriggerEnter(zone)", "ball.TriggerExit(zone)"}
                : Journal{"zone.TriggerEnter(ball)", "ball.TriggerEnter(zone)", "zone.TriggerExit(ball)"};
        EXPECT_EQ(journal, expected) << (destroyPickup ? "the pickup goes" : "the ball goes");
    }
}

TEST_F(ContactEventTest, TriggersNeedABodyOnOneSide) {
    Zone();
    // The wall overlaps the zone from the start, but neither has a body, so the pair stays silent.
    StaticBox("Wall", Vector3::zero, Vector3(1, 1, 1)).gameObject().AddComponent<ContactLog>(journal, "wall");
    GameObject& door = Place("door", Vector3(0, 5, 0));
    AddBox(door, Vector3(1, 1, 1));
    door.AddComponent<ContactLog>(journal, "door");
    // A kinematic body is enough to make a trigger report, though no force ever moves it.
    door.AddComponent<Rigidbody>().SetIsKinematic(true);
    Steps(2);
    EXPECT_TRUE(journal.empty());
    door.transform().SetPosition(Vector3(0, 0.5f, 0));
    Steps(1);
    // The door now overlaps the wall too. The exact match shows that a kinematic body against a
    // static collider sends no collision.
    EXPECT_EQ(journal, (Journal{"zone.TriggerEnter(door)", "door.TriggerEnter(zone)"}));
}

TEST_F(ContactEventTest, TriggerRidingOnABodyFollowsItAndReportsToTheBodyObject) {
    // The player's pickup trigger: a child of the moving body, touching a pickup's trigger.
    GameObject& pickup = Place("pickup", Vector3(2.5f, 0, 0));
    AddSphere(pickup, 0.5f).SetIsTrigger(true);
    pickup.tag = "Usable";
    Rigidbody& player = Ball("player", Vector3::zero);
    GameObject& reach = Place("reach", Vector3::zero);
    reach.transform().SetParent(&player.transform(), false);
    AddSphere(reach, 1.0f).SetIsTrigger(true);
    reach.AddComponent<ContactLog>(journal, "reach");
    // At 2 m/s the reach sphere touches the pickup at x = 1, after about 25 steps, and the ball at
    // x = 1.5, after about 38. Forty steps therefore see both enters and no exit.
    player.SetVelocity(Vector3(2, 0, 0));
    Steps(40);
    // The reach sphere meets the pickup half a metre before the body does.
    EXPECT_EQ(Matching(journal, "Enter"),
              (Journal{"reach.TriggerEnter(pickup)", "player.TriggerEnter(pickup)",
                       "player.TriggerEnter(pickup)"}));
    EXPECT_EQ(Count("Exit"), 0);
}

TEST_F(ContactEventTest, CollisionReportsContactsNormalsAndImpactSpeed) {
    BoxCollider& floor = Floor();
    auto& floorLog = floor.gameObject().AddComponent<ContactLog>(journal, "floor");
    Rigidbody& ball = Ball("ball", Vector3(0, 2, 0), true);
    auto& ballLog = *ball.GetComponent<ContactLog>();
    // Stops at the first contact, so the values stored in the logs are those of the impact and not
    // of the ball at rest.
    ASSERT_TRUE(world.RunUntil([&] { return Count("CollisionEnter") > 0; }, 2.0));
    EXPECT_EQ(Matching(journal, "Enter"),
              (Journal{"floor.CollisionEnter(ball)", "ball.CollisionEnter(Floor)"}));
    ASSERT_FALSE(ballLog.lastContacts.empty());
    const ContactPoint& contact = ballLog.lastContacts.front();
    EXPECT_TRUE(VectorNear(contact.normal, Vector3::up, 1e-3f));
    // Landing at speed, the ball sinks a few centimetres into the floor during the step it meets it.
    EXPECT_TRUE(VectorNear(contact.point, Vector3::zero, 0.06f));
    // A negative separation means the shapes overlap at this point.
    EXPECT_LT(contact.separation, 0.0f);
    EXPECT_EQ(contact.otherCollider, &floor);
    EXPECT_EQ(contact.thisCollider, ball.GetComponent<SphereCollider>());
    // Falling 1.5 m: about 5.4 m/s when it meets the floor, which comes up at it.
    EXPECT_NEAR(ballLog.lastRelativeVelocity.y, std::sqrt(2 * 9.81f * 1.5f), 0.25f);
    // Each side gets the normal pointing towards itself: up for the ball, down for the floor.
    EXPECT_TRUE(VectorNear(floorLog.lastContacts.front().normal, Vector3::down, 1e-3f));

    Steps(10);
    EXPECT_GT(Count("ball.CollisionStay(Floor)"), 5);
    // VelocityChange adds 8 m/s whatever the mass, which lifts the ball clear of the floor within
    // the 5 steps.
    ball.AddForce(Vector3(0, 8, 0), ForceMode::VelocityChange);
    Steps(5);
    EXPECT_EQ(Matching(journal, "Exit"), (Journal{"floor.CollisionExit(ball)", "ball.CollisionExit(Floor)"}));
}

TEST_F(ContactEventTest, ChildColliderContactsReachTheChildAndTheBodyObject) {
    Floor();
    GameObject& cart = Place("cart", Vector3(0, 1, 0));
    cart.AddComponent<ContactLog>(journal, "cart");
    auto& body = cart.AddComponent<Rigidbody>();
    // The cart stands on a single sphere and would tip over if it could rotate.
    body.SetFreezeRotation(true);
    AddBox(cart, Vector3(1, 0.2f, 1));
    GameObject& wheel = Place("wheel", Vector3::zero);
    wheel.transform().SetParent(&cart.transform(), false);
    wheel.transform().SetLocalPosition(Vector3(0, -0.6f, 0));
    AddSphere(wheel, 0.3f);
    auto& wheelLog = wheel.AddComponent<ContactLog>(journal, "wheel");
    Steps(60);
    // The child is told first, then the object that holds the body.
    EXPECT_EQ(Matching(journal, "Enter"),
              (Journal{"wheel.CollisionEnter(Floor)", "cart.CollisionEnter(Floor)"}));
    ASSERT_FALSE(wheelLog.lastContacts.empty());
    EXPECT_EQ(wheelLog.lastContacts.front().thisCollider, wheel.GetComponent<SphereCollider>());
    // The wheel's lowest point is 0.6 + 0.3 = 0.9 below the cart's centre. The cart's own box ends
    // 0.1 below it and never reaches the floor.
    EXPECT_NEAR(cart.transform().position().y, 0.9f, 0.02f);
}

TEST_F(ContactEventTest, LayerMatrixAndIgnoredPairsLetBodiesThrough) {
    BoxCollider& floor = Floor();
    floor.gameObject().layer = 9;
    Rigidbody& ball = Ball("ball", Vector3(0, 1, 0), true);
    ball.gameObject().layer = 8;
    Physics::IgnoreLayerCollision(8, 9);
    // The rule holds for both orders of the two layers, and layer 8 against itself is untouched.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 8));
    Steps(50);
    // One second of free fall takes the ball about 4.9 m down, far past the floor's top at 0.
    EXPECT_LT(ball.transform().position().y, -1.0f);

    Physics::IgnoreLayerCollision(8, 9, false);
    // The speed gained in the fall has to be cleared along with the position, or the ball would
    // come back still falling.
    ball.transform().SetPosition(Vector3(0, 1, 0));
    ball.SetVelocity(Vector3::zero);
    Steps(50);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);

    // Ignoring the pair while it touches ends the contact; the rule survives switching the ball off and on.
    auto& sphere = *ball.GetComponent<SphereCollider>();
    journal.clear();
    Physics::IgnoreCollision(sphere, floor);
    // The pair is asked for in the reverse order on purpose, as an ignored pair has no direction.
    EXPECT_TRUE(Physics::GetIgnoreCollision(floor, sphere));
    ball.gameObject().SetActive(false);
    ball.gameObject().SetActive(true);
    Steps(30);
    EXPECT_LT(ball.transform().position().y, -0.5f);
    // Switching the ball on again makes it overlap the floor anew, which must not count as a fresh
    // contact.
    EXPECT_EQ(Count("Enter"), 0);

    // Layers also part triggers from bodies.
    Zone(Vector3(10, 0, 0)).layer = 9;
    Rigidbody& other = Ball("other", Vector3(10, 0, 0));
    other.gameObject().layer = 8;
    // The rule was lifted earlier in this test, so it has to be set again before the overlapping
    // ball and zone are stepped.
    Physics::IgnoreLayerCollision(8, 9);
    Steps(3);
    EXPECT_EQ(Count("other.Trigger"), 0);
}

// Static colliders are only looked at when their transform's stamp or their layer changed; both must show.
TEST_F(ContactEventTest, AStaticFloorThatChangesLayerOrMovesAfterRestingIsSeen) {
    BoxCollider& floor = Floor();
    // The floor is not on layer 9 yet, so the rule has no effect until its layer is changed below.
    Physics::IgnoreLayerCollision(8, 9);
    Rigidbody& ball = Ball("ball", Vector3(0, 1, 0), true);
    ball.gameObject().layer = 8;
    Steps(30);
    // The first fall must have ended at rest on the floor, otherwise the ball sinking later would
    // prove nothing about the layer change.
    ASSERT_NEAR(ball.transform().position().y, 0.5f, 0.02f);

    floor.gameObject().layer = 9;
    Steps(30);
    EXPECT_LT(ball.transform().position().y, -1.0f) << "the floor's new layer lets the ball through";

    floor.gameObject().layer = 0;
    ball.transform().SetPosition(Vector3(0, 1, 0));
    ball.SetVelocity(Vector3::zero);
    Steps(30);
    ASSERT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
    // Moved by its parent after many unchanged steps: the floor drops away from under the ball.
    GameObject& holder = Place("holder", Vector3::zero);
    floor.transform().SetParent(&holder.transform());
    // These steps leave the floor unchanged under its new parent, so the move that follows is the
    // only thing to be noticed.
    Steps(30);
    // Only the parent is moved; the change has to reach the floor's collider through the
    // hierarchy.
    holder.transform().SetPosition(Vector3(0, -5, 0));
    Steps(40);
    // In 40 steps the ball falls about 3 m, while the floor's top is now at -5, so it is still in
    // the air.
    EXPECT_LT(ball.transform().position().y, -1.0f);
}

TEST_F(ContactEventTest, PairsAreDeliveredInColliderCreationOrder) {
    Zone();
    Rigidbody& first = Ball("first", Vector3(3, 0, 0));
    Rigidbody& second = Ball("second", Vector3(-3, 0, 0));
    Rigidbody& third = Ball("third", Vector3(0, 3, 0));
    // All three arrive in the same step, from different sides.
    for (Rigidbody* body : {&first, &second, &third})
        body->transform().SetPosition(body->transform().position() * 0.1f);
    // Scaled by 0.1, the balls sit 0.3 m from the zone's centre. They were created 3 m out, beyond
    // its reach, and no step ran in between, so all three enters belong to this step.
    Steps(1);
    // Only the zone's lines are compared, since the balls log their own enters and now overlap one
    // another too.
    EXPECT_EQ(Matching(journal, "zone."),
              (Journal{"zone.TriggerEnter(first)", "zone.TriggerEnter(second)", "zone.TriggerEnter(third)"}));
}

}  // namespace
