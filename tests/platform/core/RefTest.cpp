/*
 * Checks that a Ref follows the life of its target, and which objects and components destruction
 * and lookups reach. The booted scene is empty; a test creates its objects in the running world,
 * destroys or hides some, and runs a frame where destruction has to take effect before it looks
 * again.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "tests/platform/core/Probe.h"
#include "tests/support/TestWorld.h"

namespace {

class RefTest : public ::testing::Test {
protected:
    TestWorld world;
    void SetUp() override {
        SceneManager::RegisterScene("Refs", [] {});
        world.Boot("Refs");
    }
};

TEST_F(RefTest, ReadsNullOnceItsTargetIsReallyDestroyed) {
    auto& object = GameObject::Create("Target");
    Idle& idle = object.AddComponent<Idle>();
    Ref<GameObject> objectRef = object;
    Ref<Behaviour> asBase = &idle;
    Ref<Idle> derived = asBase.As<Idle>();
    EXPECT_EQ(derived.get(), &idle);
    // The target is an Idle, so a cast to the unrelated Probe gives an empty Ref instead of a
    // wrong pointer.
    EXPECT_FALSE(asBase.As<Probe>());

    Object::Destroy(object);
    EXPECT_TRUE(objectRef && asBase) << "alive until the end of the frame";
    world.RunFrames(1);
    EXPECT_FALSE(objectRef);
    EXPECT_TRUE(objectRef == nullptr);
    // This Ref was made by a cast from another Ref, and it still notices the end of the component.
    EXPECT_FALSE(derived) << "components die with their object";
    // Access through a dead Ref throws, so the destroyed object is not touched.
    EXPECT_THROW(objectRef->SetActive(true), NullReferenceError);
}

TEST_F(RefTest, DestroyingOnlyAComponentKeepsItsObject) {
    auto& object = GameObject::Create("Target");
    Ref<Idle> idle = &object.AddComponent<Idle>();
    Object::Destroy(idle.get());
    world.RunFrames(1);
    EXPECT_FALSE(idle);
    EXPECT_EQ(object.GetComponent<Idle>(), nullptr);
    // The object outlives its component, so the plain reference to it is still good here.
    EXPECT_EQ(world.Find("Target"), &object);
}

TEST_F(RefTest, ATransformCannotBeDestroyedAlone) {
    auto& object = GameObject::Create("Target");
    Object::Destroy(&object.transform());
    // Destruction takes effect at the end of a frame, so one must pass before the object's
    // survival means anything.
    world.RunFrames(1);
    EXPECT_TRUE(world.Logged(LogLevel::Error, "transform cannot be destroyed"));
    EXPECT_EQ(world.Find("Target"), &object);
}

TEST_F(RefTest, LookupsSkipInactiveObjectsUnlessAsked) {
    auto& shown = GameObject::Create("Shown");
    shown.tag = "Enemy";
    auto& hidden = GameObject::Create("Hidden");
    hidden.tag = "Enemy";
    hidden.AddComponent<Idle>();
    hidden.SetActive(false);
    auto& child = GameObject::Create("Grip");
    child.transform().SetParent(&shown.transform());
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
    EXPECT_EQ(GameObject::Find("Shown/Grip"), &child);
    EXPECT_EQ(GameObject::Find("Grip"), &child);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Enemy").size(), 1u);
    // The one Idle in the world sits on the hidden object, so the argument below decides whether
    // it is found.
    EXPECT_EQ(FindObjectOfType<Idle>(), nullptr);
    EXPECT_NE(FindObjectOfType<Idle>(true), nullptr);
}

}  // namespace
