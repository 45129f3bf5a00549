#include <gtest/gtest.h>

#include "platform/physics/Joint.h"
#include "platform/time/Time.h"
#include "tests/platform/physics/PhysicsTestSupport.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace physics_test;

class JointTest : public ::testing::Test {
protected:
    TestWorld world;
    void Steps(int count) { world.RunFrames(count, Time::fixedDeltaTime); }
    Rigidbody& Crate(const std::string& name, const Vector3& position) {
        GameObject& crate = Place(name, position);
        AddBox(crate, Vector3(1, 1, 1));
        return crate.AddComponent<Rigidbody>();
    }
};

TEST_F(JointTest, FixedJointHoldsABodyToTheWorldAndToAnotherBody) {
    Rigidbody& lamp = Crate("Lamp", Vector3(0, 5, 0));
    lamp.gameObject().AddComponent<FixedJoint>();
    Rigidbody& base = Crate("Base", Vector3(5, 5, 0));
    Rigidbody& top = Crate("Top", Vector3(5, 6, 0));
    top.gameObject().AddComponent<FixedJoint>().SetConnectedBody(&base);
    Steps(50);
    EXPECT_TRUE(VectorNear(lamp.transform().position(), Vector3(0, 5, 0), 0.01f));
    // The pair falls together, one above the other.
    EXPECT_LT(base.transform().position().y, 2.0f);
    EXPECT_TRUE(
        VectorNear(top.transform().position() - base.transform().position(), Vector3(0, 1, 0), 0.01f));
    // Without the joint the lamp falls.
    lamp.GetComponent<FixedJoint>()->SetEnabled(false);
    Steps(20);
    EXPECT_LT(lamp.transform().position().y, 4.5f);
}

TEST_F(JointTest, SpringJointHangsABodyWhereSpringBalancesGravity) {
    Rigidbody& held = Crate("Held", Vector3(0, 2, 0));
    held.SetDrag(5.0f);  // the spring damps only along its line; drag stops the swing
    auto& spring = held.gameObject().AddComponent<SpringJoint>();
    spring.spring = 100.0f;
    spring.damper = 5.0f;
    spring.SetConnectedAnchor(Vector3(0, 3, 0));
    Steps(250);
    // Stretch m g / k = 9.81 / 100 below the anchor.
    EXPECT_TRUE(VectorNear(held.transform().position(), Vector3(0, 3.0f - 0.0981f, 0), 0.005f));
    // The grab tool drags the anchor; the body follows.
    spring.SetConnectedAnchor(Vector3(2, 3, 0));
    Steps(250);
    EXPECT_TRUE(VectorNear(held.transform().position(), Vector3(2, 3.0f - 0.0981f, 0), 0.005f));
}

}  // namespace
