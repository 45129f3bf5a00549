/*
 * Drives an engine inside a TestWorld through awkward moments: objects made during teardown, hooks
 * changed while hooks run, overlapping scene loads, builders that throw, scripts toggled in the
 * middle of Update. Most tests pass a scene builder to Boot, keep the pointers it fills in, act,
 * run a set number of frames and then compare a journal or a counter with the exact result. The
 * builder runs inside Boot, so those pointers are usable only once it returns. The journal starts
 * empty after booting, so expected sequences leave out the scene's own wake-up.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Templates.h"
#include "platform/time/Time.h"
#include "tests/platform/animation/AllocationCounter.h"
#include "tests/platform/core/Probe.h"
#include "tests/support/TestWorld.h"

namespace {

using Journal = std::vector<std::string>;

class EngineEdgeCaseTest : public ::testing::Test {
protected:
    // Declared before world and so destroyed after it: probes that still write while the world is
    // torn down find a live vector.
    Journal journal;
    TestWorld world;

    // Leaves "Edge" active and "Empty" registered as a scene to unload into. Clearing the journal
    // comes last, since booting already makes the probes write lines.
    void Boot(const std::function<void()>& build) {
        SceneManager::RegisterScene("Edge", build);
        SceneManager::RegisterScene("Empty", [] {});
        world.Boot("Edge");
        journal.clear();
    }
    // With a step of 1000 seconds, a frame of 0.01 s is far too short to owe a fixed step, so
    // FixedUpdate stays out of an exact journal.
    static void NoFixedSteps() { Time::fixedDeltaTime = 1000.0f; }
};

TEST_F(EngineEdgeCaseTest, ComponentsAndChildrenAddedWhileAnObjectIsDestroyedWakeAndDieWithIt) {
    Hooked* dying = nullptr;
    Boot([&] {
        dying = &GameObject::Create("Dying").AddComponent<Hooked>(journal, "d");
        dying->gameObject().AddComponent<Idle>();  // so the walk goes on past the callback
    });
    GameObject& object = dying->gameObject();
    // Taken before the destruction, because a Ref can be asked whether its object is gone, while
    // the plain reference may not be used after that.
    Ref<GameObject> objectRef = object;
    // Enough components to move the component list while the destruction walks it.
    dying->onDisable = [&](Hooked& self) {
        for (int i = 0; i < 16; ++i)
            self.gameObject().AddComponent<Probe>(journal, "late" + std::to_string(i));
    };
    // The child is created on its own and parented afterwards, so it joins a tree whose
    // destruction is already under way.
    dying->onDestroy = [&](Hooked& self) {
        auto& child = GameObject::Create("Orphan");
        child.AddComponent<Probe>(journal, "child");
        child.transform().SetParent(&self.transform());
    };
    Object::Destroy(object);
    world.RunFrames(1);
    EXPECT_FALSE(objectRef);
    EXPECT_EQ(world.Find("Orphan"), nullptr) << "a child added in OnDestroy goes with its parent";
    auto count = [&](const std::string& line) { return std::count(journal.begin(), journal.end(), line); };
    // late0 and late15 are the first and last of the sixteen additions, so the checks cover both
    // ends of the list's growth.
    for (const std::string label : {"late0", "late15", "child"}) {
        EXPECT_EQ(count(label + ".Awake"), 1) << label;
        // Compared with each other instead of with 1: a late component may or may not be enabled
        // on a dying object, but an OnEnable must have its OnDisable.
        EXPECT_EQ(count(label + ".OnEnable"), count(label + ".OnDisable")) << label;
        EXPECT_EQ(count(label + ".OnDestroy"), 1) << label;
    }
    EXPECT_EQ(count("d.OnDestroy"), 1);
}

// Creates objects from its OnDisable and OnDestroy: one plain, one kept across loads.
class Litterer : public Behaviour {
public:
    // Set by the scene builder after AddComponent returns. OnDisable and OnDestroy dereference it
    // unchecked, so it must be set before the object is torn down.
    Journal* journal = nullptr;
    void OnDisable() override { GameObject::Create("Litter").AddComponent<Probe>(*journal, "litter"); }
    void OnDestroy() override {
        auto& kept = GameObject::Create("Kept");
        kept.AddComponent<Probe>(*journal, "kept");
        Object::DontDestroyOnLoad(kept);
    }
};

// Creates another of itself each time it is destroyed.
class Breeder : public Behaviour {
public:
    // Each destroyed copy leaves a new one, so a teardown that simply repeats until no object is
    // left would not end.
    void OnDestroy() override { GameObject::Create("Breeder").AddComponent<Breeder>(); }
};

TEST_F(EngineEdgeCaseTest, ObjectsCreatedWhileASceneUnloadsGoWithItUnlessKeptAcrossLoads) {
    Boot([&] { GameObject::Create("Litterer").AddComponent<Litterer>().journal = &journal; });
    ASSERT_TRUE(world.LoadScene("Empty"));
    EXPECT_EQ(world.Find("Litter"), nullptr) << "an object made by the unloading scene goes with it";
    // Litter comes first because OnDisable runs before OnDestroy. It is taken down without ever
    // reaching Start, while Kept gets its Start after the unloading scene's leftovers are gone.
    EXPECT_EQ(journal, (Journal{"litter.Awake", "litter.OnEnable", "kept.Awake", "kept.OnEnable",
                                "litter.OnDisable", "litter.OnDestroy", "kept.Start"}));
    ASSERT_NE(world.Find("Kept"), nullptr);
    world.RunFrames(2);
    EXPECT_NE(world.Find("Kept"), nullptr) << "kept across loads, it survives";
}

TEST_F(EngineEdgeCaseTest, ObjectsCreatedWhileTheEngineShutsDownGetTheirCallbacksToo) {
    Boot([&] { GameObject::Create("Litterer").AddComponent<Litterer>().journal = &journal; });
    world.Kill();  // the engine's teardown, then a fresh engine
    // DontDestroyOnLoad spares an object from a scene load but not from the engine's end, so here
    // Kept also gets OnDisable and OnDestroy, and neither object reaches Start.
    EXPECT_EQ(journal, (Journal{"litter.Awake", "litter.OnEnable", "kept.Awake", "kept.OnEnable",
                                "litter.OnDisable", "litter.OnDestroy", "kept.OnDisable", "kept.OnDestroy"}));
}

// The load must still succeed and leave no Breeder behind, so the engine has to give up on the
// callbacks at some point and log that it did.
TEST_F(EngineEdgeCaseTest, AnUnloadWhoseCallbacksNeverStopCreatingObjectsEndsWithAnError) {
    Boot([] { GameObject::Create("Breeder").AddComponent<Breeder>(); });
    ASSERT_TRUE(world.LoadScene("Empty"));
    EXPECT_EQ(world.Find("Breeder"), nullptr);
    EXPECT_TRUE(world.Logged(LogLevel::Error, "keep creating objects"));
}

// What the hooks below share; each captures only a pointer to it, as a subsystem's hook captures `this`.
struct HookStage {
    Engine* engine = nullptr;
    Journal ran;
    // Filled in from the return value of AddPhaseHook once a hook is registered. The hooks read
    // them through the pointer when they run, by which time they are set.
    int selfId = 0, removableId = 0;
};

// In the first pass "self" runs and removes itself, "adder" adds 32 hooks and removes the one
// behind it, and "after" still gets its turn. In the second pass "self" is gone and the new hooks
// run behind the older ones.
TEST_F(EngineEdgeCaseTest, HooksAddedWhileHooksRunWaitForTheNextPassAndRemovedOnesStopAtOnce) {
    Boot([] {});
    HookStage stage;
    stage.engine = &world.engine();
    HookStage* s = &stage;
    stage.selfId = stage.engine->AddPhaseHook(FramePhase::Animation, [s] {
        s->ran.push_back("self");
        s->engine->RemovePhaseHook(s->selfId);
    });
    stage.engine->AddPhaseHook(FramePhase::Animation, [s] {
        // Many at once, so the list would move under the running hook.
        if (std::count(s->ran.begin(), s->ran.end(), "adder") == 0)
            for (int i = 0; i < 32; ++i)
                s->engine->AddPhaseHook(FramePhase::Animation, [s, i] {
                    // One of the 32 reports, which keeps the expected list to a single "added".
                    if (i == 0) s->ran.push_back("added");
                });
        s->ran.push_back("adder");
        s->engine->RemovePhaseHook(s->removableId);
    });
    stage.removableId =
        stage.engine->AddPhaseHook(FramePhase::Animation, [s] { s->ran.push_back("removed"); });
    stage.engine->AddPhaseHook(FramePhase::Animation, [s] { s->ran.push_back("after"); });
    world.RunFrames(1);
    EXPECT_EQ(stage.ran, (Journal{"self", "adder", "after"}));
    world.RunFrames(1);
    EXPECT_EQ(stage.ran, (Journal{"self", "adder", "after", "adder", "after", "added"}));
}

TEST_F(EngineEdgeCaseTest, OfTwoLoadsAskedInOneFrameOnlyTheLastIsBuilt) {
    int firstBuilds = 0, secondBuilds = 0;
    SceneManager::RegisterScene("First", [&] { ++firstBuilds; });
    SceneManager::RegisterScene("Second", [&] { ++secondBuilds; });
    Boot([] {});
    // Three requests fall in one frame: First asynchronously, First again, then Second. The handle
    // of the first one shows what becomes of a request that is dropped before its scene is built.
    auto replaced = SceneManager::LoadSceneAsync("First");
    SceneManager::LoadScene("First");
    SceneManager::LoadScene("Second");
    world.RunFrames(1);
    EXPECT_EQ(firstBuilds, 0);
    EXPECT_EQ(secondBuilds, 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Second");
    EXPECT_TRUE(replaced->isDone) << "a replaced operation finishes with the load that replaced it";
    EXPECT_TRUE(world.Logged(LogLevel::Warning, "replaced by 'Second'"));
    // A load from an earlier frame, waiting for its activation, is not replaced.
    auto waiting = SceneManager::LoadSceneAsync("First");
    // Holds the load past the end of its own frame, so the request for Second below is made in a
    // later frame and must queue behind it.
    waiting->allowSceneActivation = false;
    world.RunFrames(1);
    SceneManager::LoadScene("Second");
    // Both loads can now go ahead, one per frame in the order asked: First, then Second. That
    // brings Second to two builds, counting the one above, and First to one.
    waiting->allowSceneActivation = true;
    world.RunFrames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "First");
    world.RunFrames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Second");
    EXPECT_EQ(firstBuilds, 1);
    EXPECT_EQ(secondBuilds, 2);
}

TEST_F(EngineEdgeCaseTest, ALoadAskedWhileASceneBuildsHappensAtTheNextFrameEnd) {
    int builds = 0;
    SceneManager::RegisterScene("Hop", [&] {
        ++builds;
        // Asked while Hop's own build is still on the stack, so it has to wait for that load to
        // finish instead of nesting a second load inside it.
        SceneManager::LoadScene("Empty");
    });
    Boot([] {});
    ASSERT_TRUE(world.LoadScene("Hop"));
    EXPECT_EQ(builds, 1);
    world.RunFrames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Empty");
}

TEST_F(EngineEdgeCaseTest, AFailingTemplateLeavesNothingBehindAndReportsWhy) {
    // The return type is spelled out because the body only throws; without it the lambda would be
    // deduced to return void. The throw comes after the child is parented, so a tree of two
    // objects has to be discarded.
    Templates::Register("Broken", [&]() -> GameObject& {
        auto& root = GameObject::Create("BrokenRoot");
        root.AddComponent<Probe>(journal, "root");
        auto& child = GameObject::Create("BrokenChild");
        child.AddComponent<Probe>(journal, "child");
        child.transform().SetParent(&root.transform());
        throw std::runtime_error("no mesh for the barrel");
    });
    Boot([] {});
    try {
        // Given the template itself, Instantiate throws an error that carries both the template's
        // name and the original message. Given a name, as further down, it logs the failure and
        // returns null.
        Instantiate(*Templates::Find("Broken"));
        ADD_FAILURE() << "the failure reaches the caller";
    } catch (const TemplateError& e) {
        EXPECT_NE(std::string(e.what()).find("no mesh for the barrel"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("Broken"), std::string::npos);
    }
    EXPECT_EQ(Instantiate("Broken", Vector3(), Quaternion::identity), nullptr);
    EXPECT_TRUE(world.Logged(LogLevel::Error, "template 'Broken' failed to build"));
    // Two frames give a leftover object the chance to wake and write to the journal before the
    // checks. The last lookup passes true so that an inactive leftover would be found as well.
    world.RunFrames(2);
    EXPECT_TRUE(journal.empty()) << "nothing of a failed tree wakes";
    EXPECT_EQ(world.Find("BrokenRoot"), nullptr);
    EXPECT_EQ(world.Find("BrokenChild"), nullptr);
    EXPECT_EQ(FindObjectOfType<Probe>(true), nullptr);
}

TEST_F(EngineEdgeCaseTest, AComponentEnabledAgainDuringUpdateIsUpdatedOnceThatFrameWhereverItStood) {
    NoFixedSteps();
    Hooked *first = nullptr, *second = nullptr, *third = nullptr;
    Boot([&] {
        first = &GameObject::Create("First").AddComponent<Hooked>(journal, "1");
        second = &GameObject::Create("Second").AddComponent<Hooked>(journal, "2");
        third = &GameObject::Create("Third").AddComponent<Hooked>(journal, "3");
    });
    // The second one switches off and on the one before it (already updated) and the one after it.
    second->onUpdate = [&](Hooked&) {
        for (Hooked* other : {first, third}) {
            other->SetEnabled(false);
            other->SetEnabled(true);
        }
        second->onUpdate = nullptr;
    };
    world.RunFrames(1, 0.01);
    EXPECT_EQ(journal, (Journal{"1.Update", "2.Update", "1.OnDisable", "1.OnEnable", "3.OnDisable",
                                "3.OnEnable", "3.Update", "2.LateUpdate", "1.LateUpdate", "3.LateUpdate"}));
}

TEST_F(EngineEdgeCaseTest, ATinyFixedStepIsRaisedToTheFloorAndAFrameRunsAtMostTheCapOfSteps) {
    int steps = 0;
    class Counter : public Behaviour {
    public:
        int* steps = nullptr;
        void FixedUpdate() override { ++*steps; }
    };
    Boot([&] { GameObject::Create("Counter").AddComponent<Counter>().steps = &steps; });
    // At this step a frame of 1/60 s would owe about 166,667 steps. The engine writes the raised
    // value back to Time::fixedDeltaTime, and the frame still reaches the cap.
    Time::fixedDeltaTime = 1e-7f;
    world.RunFrames(1, 1.0 / 60.0);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime, Engine::kMinFixedDeltaTime);
    EXPECT_EQ(steps, Engine::kMaxFixedStepsPerFrame);
    steps = 0;
    Time::fixedDeltaTime = 0.001f;
    world.RunFrames(1, 0.25);  // a hitch: 250 steps due
    EXPECT_EQ(steps, Engine::kMaxFixedStepsPerFrame);
    EXPECT_NEAR(Time::fixedTime, Time::time, 0.001) << "dropped steps do not leave fixed time behind";
    steps = 0;
    // 0.01 s at 0.001 s a step is 10. Steps left over from the hitch would push the count above
    // that.
    world.RunFrames(1, 0.01);
    EXPECT_EQ(steps, 10) << "no debt is carried into the next frame";
}

// Lookups by type: subclasses, object order, and which objects count.
class Weapon : public Behaviour {};
class Rifle : public Weapon {};
class Pistol : public Weapon {};

TEST_F(EngineEdgeCaseTest, LookupsByTypeFindSubclassesInObjectOrderOnLiveActiveObjects) {
    GameObject *a = nullptr, *b = nullptr, *c = nullptr;
    Boot([&] {
        a = &GameObject::Create("A");
        b = &GameObject::Create("B");
        b->AddComponent<Rifle>();
        c = &GameObject::Create("C");
        c->AddComponent<Pistol>();
    });
    auto& late = a->AddComponent<Pistol>();  // added last, on the first object
    EXPECT_EQ(FindObjectOfType<Weapon>(), &late) << "object order, not the order components were added";
    EXPECT_EQ(FindObjectOfType<Rifle>(), b->GetComponent<Rifle>());
    EXPECT_EQ(b->GetComponent<Weapon>(), b->GetComponent<Rifle>());
    EXPECT_EQ(b->GetComponent<Pistol>(), nullptr);
    auto weapons = FindObjectsOfType<Weapon>();
    ASSERT_EQ(weapons.size(), 3u);
    EXPECT_EQ(weapons[0]->name(), "A");
    EXPECT_EQ(weapons[1]->name(), "B");
    EXPECT_EQ(weapons[2]->name(), "C");
    // Inactive objects are passed over unless the argument is true, so the plain lookup moves on
    // to B while the other still finds the Pistol on A.
    a->SetActive(false);
    EXPECT_EQ(FindObjectOfType<Weapon>(), b->GetComponent<Weapon>());
    EXPECT_EQ(FindObjectOfType<Weapon>(true), &late);
    // B goes as a whole and C loses just its Pistol. What remains is the Pistol on the inactive A:
    // none for the plain lookup, one for the inclusive one.
    Object::Destroy(b);
    Object::Destroy(c->GetComponent<Pistol>());
    world.RunFrames(1);
    EXPECT_EQ(FindObjectOfType<Weapon>(), nullptr);
    EXPECT_EQ(FindObjectsOfType<Weapon>(true).size(), 1u);
    EXPECT_NE(FindObjectOfType<Transform>(), nullptr);
}

TEST_F(EngineEdgeCaseTest, LookingUpByTypeAllocatesNothing) {
    Boot([] {
        for (int i = 0; i < 50; ++i)
            GameObject::Create("Soldier").AddComponent<Rifle>();
    });
    GameObject* soldier = world.Find("Soldier");
    // Find runs before the count starts, and the results are checked after it stops, so that only
    // the three lookups are measured.
    AllocationCounter::Start();
    Weapon* found = FindObjectOfType<Weapon>();
    // No soldier carries a Pistol, so this covers a search that ends without a match.
    Pistol* none = FindObjectOfType<Pistol>();
    Weapon* own = soldier->GetComponent<Weapon>();
    EXPECT_EQ(AllocationCounter::Stop(), 0u);
    EXPECT_NE(found, nullptr);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(own, found);
}

TEST(MainThreadDeathTest, TouchingGameObjectsFromAnotherThreadStopsTheProgram) {
    // In this style the child process runs the test binary anew instead of carrying on from a
    // fork, which suits a statement that starts a thread. The world is built inside the statement,
    // so it exists in the child alone.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            TestWorld world;
            std::thread([] { GameObject::Create("FromAWorker"); }).join();
        },
        "off the main thread");
}

}  // namespace
