/*
 * Checks how scenes replace each other, what survives a load, and how templates become live trees,
 * all by running simulated frames in a TestWorld. The fixture registers two scenes, each holding
 * one Probe that writes its lifecycle callbacks into a shared journal, so the order of teardown
 * and wake-up can be compared as a list. LoadScene on the SceneManager only asks for a load, so
 * those tests must run a frame before they look at the result. Listeners and startup hooks have to
 * be registered before Boot to be heard for the first scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/StartupHooks.h"
#include "platform/scene/Templates.h"
#include "platform/time/Time.h"
#include "tests/platform/core/Probe.h"
#include "tests/support/TestWorld.h"

namespace {

using Journal = std::vector<std::string>;

class SceneTest : public ::testing::Test {
protected:
    // Declared before world so that it is destroyed after it: the probes write into this journal,
    // and some may still be alive when the world goes down.
    Journal journal;
    TestWorld world;
    void SetUp() override {
        SceneManager::RegisterScene(
            "First", [this] { GameObject::Create("FirstThing").AddComponent<Probe>(journal, "first"); });
        SceneManager::RegisterScene(
            "Second", [this] { GameObject::Create("SecondThing").AddComponent<Probe>(journal, "second"); });
    }
};

TEST_F(SceneTest, ALoadUnloadsTheOldSceneAtTheEndOfTheFrameBeforeTheNewOneWakes) {
    world.Boot("First");
    // Drops what the first scene wrote while booting, so the expected list can begin with the
    // Update of the frame under test.
    journal.clear();
    SceneManager::LoadScene("Second");
    EXPECT_EQ(SceneManager::GetActiveScene().name, "First") << "the load waits for the end of the frame";
    // One frame holds the whole exchange: the old scene still gets its Update and LateUpdate, is
    // then torn down, and only after that does the new one wake and start. The new scene gets no
    // Update in this frame.
    world.RunFrames(1, 0.01);
    EXPECT_EQ(journal, (Journal{"first.Update", "first.LateUpdate", "first.OnDisable", "first.OnDestroy",
                                "second.Awake", "second.OnEnable", "second.Start"}));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Second");
    EXPECT_EQ(world.Find("FirstThing"), nullptr);
}

TEST_F(SceneTest, ObjectsKeptAcrossLoadsSurviveWithTheirState) {
    world.Boot("First");
    auto& keeper = GameObject::Create("Keeper");
    auto& child = GameObject::Create("KeeperChild");
    child.transform().SetParent(&keeper.transform());
    Object::DontDestroyOnLoad(keeper);
    // Stray joins the tree after its root was marked as kept and leaves it again before any load,
    // so its survival shows that merely having been under a kept root is enough.
    auto& stray = GameObject::Create("Stray");
    stray.transform().SetParent(&keeper.transform());
    stray.transform().SetParent(nullptr);
    Object::DontDestroyOnLoad(child);  // not a root: refused
    EXPECT_TRUE(world.Logged(LogLevel::Warning, "root"));

    // The checks after the loads go through Ref, because the plain references above would dangle
    // if a load destroyed the objects.
    Ref<GameObject> keeperRef = keeper, childRef = child, strayRef = stray;
    // Two loads, so that the objects must also survive the return to the scene in which they were
    // created.
    ASSERT_TRUE(world.LoadScene("Second"));
    ASSERT_TRUE(world.LoadScene("First"));
    EXPECT_TRUE(keeperRef);
    EXPECT_TRUE(childRef) << "children go with their kept root";
    EXPECT_TRUE(strayRef)
        << "an object leaving a kept tree stays in the kept scene, as a root keeps its scene";
}

TEST_F(SceneTest, AsyncLoadReportsProgressAndWaitsForActivation) {
    world.Boot("First");
    auto operation = SceneManager::LoadSceneAsync("Second");
    // Has to be set before any frame runs, or the load could finish and switch scenes before the
    // test sees it waiting.
    operation->allowSceneActivation = false;
    world.RunFrames(5);
    // A load that is ready but held back stops at 0.9; the last tenth comes with activation, which
    // takes one more frame once it is allowed.
    EXPECT_FLOAT_EQ(operation->progress, 0.9f);
    EXPECT_FALSE(operation->isDone);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "First");
    operation->allowSceneActivation = true;
    world.RunFrames(1);
    EXPECT_TRUE(operation->isDone);
    EXPECT_FLOAT_EQ(operation->progress, 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Second");
}

TEST_F(SceneTest, AnUnknownSceneIsAnErrorAndTheActiveSceneStays) {
    world.Boot("First");
    SceneManager::LoadScene("Nowhere");
    // The frame gives the failed request its chance to do harm: the first scene must still be
    // active after the point at which loads are carried out.
    world.RunFrames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "First");
    EXPECT_TRUE(world.Logged(LogLevel::Error, "Nowhere"));
}

TEST_F(SceneTest, LevelTimeRestartsWithEachLoadAndListenersHearEachLoad) {
    std::vector<std::string> loaded;
    world.engine().AddSceneLoadedListener([&](const Scene& scene) { loaded.push_back(scene.name); });
    world.Boot("First");
    world.RunFor(2.0);
    EXPECT_NEAR(Time::timeSinceLevelLoad, 2.0, 1e-4);
    world.LoadScene("Second");
    world.RunFor(0.5);
    // The clock reads 0.5 and not 2.5, since the load of the second scene set it back to zero.
    EXPECT_NEAR(Time::timeSinceLevelLoad, 0.5, 1e-4);
    EXPECT_EQ(loaded, (std::vector<std::string>{"First", "Second"}));
}

TEST_F(SceneTest, StartupHooksRunOnceBeforeTheFirstScene) {
    std::vector<std::string> order;
    StartupHooks::Register("test-hook",
                           [&] { order.push_back("hook:" + SceneManager::GetActiveScene().name); });
    world.engine().AddSceneLoadedListener(
        [&](const Scene& scene) { order.push_back("scene:" + scene.name); });
    world.Boot("First");
    world.LoadScene("Second");
    // The first hook refers to the local order, so it must not be called once this test has
    // returned; the same name is registered again with a function that does nothing.
    StartupHooks::Register("test-hook", [] {});
    EXPECT_EQ(order, (std::vector<std::string>{"hook:", "scene:First", "scene:Second"}));
}

// The root of a template finds its child's component in Awake: the tree exists before anything wakes.
class Gun : public Behaviour {
public:
    bool sawMuzzle = false;
    void Awake() override { sawMuzzle = transform().Find("Muzzle") != nullptr; }
};

TEST_F(SceneTest, TemplatesBuildWholeTreesAtTheGivenPoseBeforeAnyAwake) {
    Templates::Register("Gun", []() -> GameObject& {
        auto& root = GameObject::Create("Gun");
        // The component is added before the Muzzle exists. Were Awake to run at once, as for an
        // object made directly, Find would return null; sawMuzzle can only be true if waking waits
        // until the whole tree is built.
        root.AddComponent<Gun>();
        auto& muzzle = GameObject::Create("Muzzle");
        muzzle.transform().SetParent(&root.transform());
        muzzle.transform().SetLocalPosition({0, 0, 1});
        return root;
    });
    world.Boot("First");
    auto& holder = GameObject::Create("Holder");
    holder.transform().SetPosition({10, 0, 0});
    // The pose is in world space even though a parent is given: the holder also stands at x = 10,
    // so a local reading would put the gun at x = 20.
    GameObject* gun = Instantiate("Gun", {10, 2, 0}, Quaternion::Euler(0, 90, 0), &holder.transform());
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->name, "Gun(Clone)");
    EXPECT_TRUE(gun->GetComponent<Gun>()->sawMuzzle);
    EXPECT_EQ(gun->transform().parent(), &holder.transform());
    // A turn of 90 degrees about y takes the muzzle's offset (0, 0, 1) to (1, 0, 0), and the gun
    // at (10, 2, 0) then gives (11, 2, 0).
    Vector3 muzzle = gun->transform().Find("Muzzle")->position();
    EXPECT_NEAR(muzzle.x, 11, 1e-5);
    EXPECT_NEAR(muzzle.y, 2, 1e-5);
    EXPECT_NEAR(muzzle.z, 0, 1e-5);
    EXPECT_EQ(Instantiate("NoSuchTemplate", {}, {}), nullptr);
    EXPECT_TRUE(world.Logged(LogLevel::Error, "NoSuchTemplate"));
}

}  // namespace
