/*
 * Runs a busy physics scene several times and compares the end states bit for bit, and checks that
 * an object kept across a scene load goes on moving as before. RunPile makes a new TestWorld,
 * registers both scenes, boots straight into the pile or reaches it through another scene, steps
 * 200 frames and returns what Fingerprint reads from the bodies. Sweep drives the pusher during
 * those steps, finding it by name. The runs can be compared only because the pile gets the same
 * number of fixed steps on both routes.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "tests/platform/physics/PhysicsTestSupport.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace physics_test;

// A pile of crates hit by balls and swept by a kinematic pusher: many contacts, sleeping and waking.
void BuildPile() {
    Floor();
    for (int i = 0; i < 12; ++i) {
        // Crates stand in three columns and four rows with small gaps, so none overlaps another at
        // the start: i = 7 gives column 1, row 2, at x = 1.05 and y = 0.5 + 2 * 1.01 = 2.52.
        GameObject& crate = Place("Crate", Vector3(float(i % 3) * 1.05f, 0.5f + float(i / 3) * 1.01f, 0));
        AddBox(crate, Vector3(1, 1, 1));
        crate.AddComponent<Rigidbody>().SetMass(2.0f);
    }
    for (int i = 0; i < 4; ++i) {
        GameObject& ball = Place("Ball", Vector3(float(i) * 0.7f - 1.0f, 6.0f + float(i), 0.3f));
        AddSphere(ball, 0.3f);
        ball.AddComponent<Rigidbody>().SetVelocity(Vector3(0.5f, 0, 0));
    }
    GameObject& pusher = Place("Pusher", Vector3(-4, 1, 0));
    AddBox(pusher, Vector3(1, 2, 3));
    pusher.AddComponent<Rigidbody>().SetIsKinematic(true);
}

// Moves the pusher along x in each fixed step.
class Sweep : public Behaviour {
public:
    void FixedUpdate() override {
        // The name must match the one given in BuildPile; without such an object the step does
        // nothing. At 0.03 a step, 200 steps carry the pusher from x = -4 to about 2, through the
        // columns.
        if (GameObject* pusher = GameObject::Find("Pusher"))
            pusher->GetComponent<Rigidbody>()->MovePosition(pusher->transform().position() +
                                                            Vector3(0.03f, 0, 0));
    }
};

// Stores the raw bits of position, rotation and velocity, ten words a body, so that even a change
// in the last bit or in the sign of a zero counts as a difference. The words follow the order in
// which the bodies are found, so that order has to repeat as well.
std::vector<std::uint32_t> Fingerprint() {
    std::vector<std::uint32_t> bits;
    for (Rigidbody* body : FindObjectsOfType<Rigidbody>()) {
        const Vector3 p = body->transform().position();
        const Quaternion q = body->transform().rotation();
        const Vector3 v = body->velocity();
        for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w, v.x, v.y, v.z})
            bits.push_back(std::bit_cast<std::uint32_t>(f));
    }
    return bits;
}

std::vector<std::uint32_t> RunPile(bool playSomethingFirst) {
    TestWorld world;
    SceneManager::RegisterScene("Pile", [] {
        BuildPile();
        GameObject::Create("Sweeper").AddComponent<Sweep>();
    });
    SceneManager::RegisterScene("Other", [] {
        Floor();
        for (int i = 0; i < 5; ++i)
            Place("Junk", Vector3(0, 1.0f + float(i), 0))
                .AddComponent<Rigidbody>()
                .gameObject()
                .AddComponent<SphereCollider>();
    });
    if (playSomethingFirst) {
        world.Boot("Other");
        world.RunFrames(40, Time::fixedDeltaTime);
        // The load happens at the end of this frame, after its fixed step.
        SceneManager::LoadScene("Pile");
        // Since the load comes after this frame's step, the pile has not been stepped yet when the
        // 200 frames below begin, just as after a direct boot.
        world.RunFrames(1, Time::fixedDeltaTime);
        EXPECT_EQ(SceneManager::GetActiveScene().name, "Pile");
    } else {
        world.Boot("Pile");
    }
    // A frame as long as the fixed step keeps frames and physics steps in line, with no remainder
    // building up between them.
    world.RunFrames(200, Time::fixedDeltaTime);
    return Fingerprint();
}

TEST(PhysicsDeterminismTest, AFixedStepRunReplaysBitForBitWhateverRanBefore) {
    const auto first = RunPile(false);
    // 12 crates, 4 balls and the pusher make 17 bodies of ten floats. The check also keeps two
    // empty results from passing as equal.
    ASSERT_EQ(first.size(), 17u * 10u);
    EXPECT_EQ(RunPile(false), first);
    EXPECT_EQ(RunPile(true), first);
}

TEST(PhysicsSceneTest, ObjectsKeptAcrossALoadKeepTheirBodiesAndMotion) {
    TestWorld world;
    SceneManager::RegisterScene("First",
                                [] { StaticBox("Ground", Vector3(0, -0.5f, 0), Vector3(100, 1, 100)); });
    SceneManager::RegisterScene("Second",
                                [] { StaticBox("Road", Vector3(0, -0.5f, 0), Vector3(100, 1, 100)); });
    world.Boot("First");
    GameObject& cart = Place("Cart", Vector3(0, 0.5f, 0));
    // A zero combined by Minimum stays zero whatever the ground's material holds, so nothing slows
    // the cart and its speed of 3 can be checked after many steps.
    AddBox(cart, Vector3(1, 1, 1))
        .SetMaterial({0.0f, 0.0f, PhysicMaterialCombine::Minimum, PhysicMaterialCombine::Average});
    auto& body = cart.AddComponent<Rigidbody>();
    body.SetFreezeRotation(true);
    // The references cart and body are used after the load, so the object must outlive its scene.
    Object::DontDestroyOnLoad(cart);
    world.RunFrames(10, Time::fixedDeltaTime);
    body.SetVelocity(Vector3(3, 0, 0));
    world.RunFrames(1, Time::fixedDeltaTime);

    ASSERT_TRUE(world.LoadScene("Second"));
    EXPECT_NEAR(body.velocity().x, 3.0f, 1e-3f);
    world.RunFrames(50, Time::fixedDeltaTime);
    // Still sliding on the new scene's road, at the same height.
    EXPECT_NEAR(body.velocity().x, 3.0f, 1e-3f);
    EXPECT_NEAR(cart.transform().position().y, 0.5f, 0.02f);
    RaycastHit hit;
    // The ray starts 5 above where the cart is now, so hitting the cart shows that its collider
    // moved along with the transform.
    ASSERT_TRUE(Physics::Raycast(cart.transform().position() + Vector3(0, 5, 0), Vector3::down, hit));
    EXPECT_EQ(hit.collider->name(), "Cart");
    // Well away from the cart, the ray meets the floor. Both scenes put an equal box there, so
    // only the name tells the new road from the old ground.
    ASSERT_TRUE(Physics::Raycast(Vector3(40, 5, 5), Vector3::down, hit));
    EXPECT_EQ(hit.collider->name(), "Road");
}

}  // namespace
