/*
 * Checks the order in which the engine calls a behaviour's callbacks, and how activation,
 * enabling, destruction and exceptions change it. Probes in a scene append their callbacks to the
 * fixture's journal; a test loads a scene, runs frames of a chosen length and compares the journal
 * with an exact list. Taking the journal also empties it, so a list covers what happened since the
 * last take. Trigger lets a test act from within an Update, in the middle of a frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "tests/platform/core/Probe.h"
#include "tests/support/TestWorld.h"

namespace {

using Journal = std::vector<std::string>;

// Runs an action from inside its Update, once, on the frame it is armed.
class Trigger : public Probe {
public:
    using Probe::Probe;
    std::function<void()> onUpdate;
    void Update() override {
        // The journal line is written first, so whatever the action causes is listed after this
        // object's Update.
        Probe::Update();
        // The action is moved out and the member emptied before the call, so it runs once, and an
        // action that assigns a new onUpdate arms the next Update instead of being wiped.
        if (auto action = std::exchange(onUpdate, nullptr)) action();
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    Journal journal;
    // Declared after the journal and so destroyed before it: probes hold a pointer to the journal
    // and may still write while the world is torn down.
    TestWorld world;

    // Loads a scene built by `build`, then forgets what the load wrote unless asked to keep it.
    void Load(const std::function<void()>& build, bool keepJournal = false) {
        SceneManager::RegisterScene("Lifecycle", build);
        world.Boot("Lifecycle");
        if (!keepJournal) journal.clear();
    }
    Journal Take() { return std::exchange(journal, {}); }
    // For tests about per-frame order only: no fixed step happens in any of their frames.
    static void NoFixedSteps() { Time::fixedDeltaTime = 1000.0f; }
};

TEST_F(LifecycleTest, SceneLoadWakesEveryObjectBeforeAnyStartThenUpdatesInOrder) {
    Load(
        [&] {
            auto& a = GameObject::Create("A");
            a.AddComponent<Probe>(journal, "a1");
            a.AddComponent<Probe>(journal, "a2");
            GameObject::Create("B").AddComponent<Probe>(journal, "b1");
            auto& hidden = GameObject::Create("Hidden");
            hidden.AddComponent<Probe>(journal, "h1");
            // Switched off after its probe was added, yet no h1 line is expected: waking waits
            // until the whole build function has run.
            hidden.SetActive(false);
            auto& off = GameObject::Create("Off").AddComponent<Probe>(journal, "off");
            off.SetEnabled(false);
        },
        true);
    // Awake and OnEnable go in pairs per component in creation order, and Start follows once the
    // last component is awake. The disabled one gets Awake alone.
    EXPECT_EQ(Take(), (Journal{"a1.Awake", "a1.OnEnable", "a2.Awake", "a2.OnEnable", "b1.Awake",
                               "b1.OnEnable", "off.Awake", "a1.Start", "a2.Start", "b1.Start"}));
    world.RunFrames(1, 0.01);  // shorter than a fixed step
    EXPECT_EQ(Take(), (Journal{"a1.Update", "a2.Update", "b1.Update", "a1.LateUpdate", "a2.LateUpdate",
                               "b1.LateUpdate"}));
    world.RunFrames(1, 0.01);  // the accumulated 0.02 makes one fixed step, before Update
    EXPECT_EQ(Take(), (Journal{"a1.FixedUpdate", "a2.FixedUpdate", "b1.FixedUpdate", "a1.Update", "a2.Update",
                               "b1.Update", "a1.LateUpdate", "a2.LateUpdate", "b1.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectInactiveAtLoadWakesWhenFirstActivatedAndStartsBeforeItsFirstUpdate) {
    NoFixedSteps();
    GameObject* hidden = nullptr;
    Load([&] {
        hidden = &GameObject::Create("Hidden");
        hidden->AddComponent<Probe>(journal, "h");
        hidden->SetActive(false);
    });
    world.RunFrames(3);
    EXPECT_TRUE(journal.empty());
    hidden->SetActive(true);
    // Taken before another frame runs, so Awake and OnEnable must come from within SetActive
    // itself, while Start waits for the next frame.
    EXPECT_EQ(Take(), (Journal{"h.Awake", "h.OnEnable"}));
    world.RunFrames(1, 0.01);
    EXPECT_EQ(Take(), (Journal{"h.Start", "h.Update", "h.LateUpdate"}));
}

TEST_F(LifecycleTest, ActivationChangesCallEnableAndDisableOncePerRealChange) {
    GameObject *parent = nullptr, *child = nullptr;
    Load([&] {
        parent = &GameObject::Create("Parent");
        parent->AddComponent<Idle>();
        parent->AddComponent<Probe>(journal, "p");
        child = &GameObject::Create("Child");
        child->AddComponent<Probe>(journal, "c");
        child->transform().SetParent(&parent->transform());
    });
    struct Step {
        GameObject* object;
        bool active;
        Journal expected;
    };
    // The steps build on one another. At step 3 the parent comes back, but the child's own flag is
    // still false from step 2, so c stays silent; step 4 sets that flag and c.OnEnable follows.
    std::vector<Step> steps = {
        {parent, false, {"p.OnDisable", "c.OnDisable"}},
        {parent, false, {}},
        {child, false, {}},  // already inactive in the hierarchy
        {parent, true, {"p.OnEnable"}},
        {child, true, {"c.OnEnable"}},
        {child, true, {}},
        {child, false, {"c.OnDisable"}},
        {child, true, {"c.OnEnable"}},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i].object->SetActive(steps[i].active);
        EXPECT_EQ(Take(), steps[i].expected) << "step " << i;
    }
    EXPECT_TRUE(child->activeInHierarchy());
}

TEST_F(LifecycleTest, DisabledComponentGetsAwakeButNoEnableStartOrUpdateUntilEnabled) {
    NoFixedSteps();
    Probe* probe = nullptr;
    Load(
        [&] {
            probe = &GameObject::Create("X").AddComponent<Probe>(journal, "x");
            probe->SetEnabled(false);
        },
        true);
    EXPECT_EQ(Take(), (Journal{"x.Awake"}));
    world.RunFrames(2);
    EXPECT_TRUE(journal.empty());
    probe->SetEnabled(true);
    probe->SetEnabled(true);
    EXPECT_EQ(Take(), (Journal{"x.OnEnable"}));
    world.RunFrames(1, 0.01);
    EXPECT_EQ(Take(), (Journal{"x.Start", "x.Update", "x.LateUpdate"}));
    probe->SetEnabled(false);
    world.RunFrames(1, 0.01);
    EXPECT_EQ(Take(), (Journal{"x.OnDisable"}));
}

TEST_F(LifecycleTest, DestroyDuringUpdateTakesEffectAtTheEndOfTheFrame) {
    NoFixedSteps();
    Trigger* killer = nullptr;
    GameObject* victim = nullptr;
    Load([&] {
        // Created before the victim, so its Update runs first; the victim's Update and LateUpdate
        // in the same frame then show that the destruction was put off.
        killer = &GameObject::Create("Killer").AddComponent<Trigger>(journal, "k");
        victim = &GameObject::Create("Victim");
        victim->AddComponent<Probe>(journal, "v");
    });
    // The raw pointer dangles once the frame ends, so the later check goes through this Ref.
    Ref<GameObject> victimRef = victim;
    killer->onUpdate = [&] {
        Object::Destroy(victim);
        Object::Destroy(victim);  // asking twice is harmless
        EXPECT_TRUE(victimRef) << "still alive until the end of the frame";
    };
    world.RunFrames(1, 0.01);
    EXPECT_EQ(Take(), (Journal{"k.Update", "v.Update", "k.LateUpdate", "v.LateUpdate", "v.OnDisable",
                               "v.OnDestroy"}));
    EXPECT_FALSE(victimRef);
    EXPECT_EQ(world.Find("Victim"), nullptr);
    // The trigger has emptied its action, so this frame does not touch the destroyed victim again.
    world.RunFrames(1, 0.01);
    EXPECT_EQ(Take(), (Journal{"k.Update", "k.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyingAParentDestroysItsChildrenAndADelayedDestroyWaitsInGameTime) {
    GameObject *parent = nullptr, *other = nullptr;
    Load([&] {
        parent = &GameObject::Create("Parent");
        parent->AddComponent<Idle>();
        auto& child = GameObject::Create("Child");
        child.AddComponent<Probe>(journal, "child");
        child.transform().SetParent(&parent->transform());
        other = &GameObject::Create("Other");
        other->AddComponent<Probe>(journal, "other");
    });
    Ref<GameObject> childRef = world.Find("Child");
    Object::Destroy(parent);
    world.RunFrames(1);
    EXPECT_FALSE(childRef);
    journal.clear();

    Ref<GameObject> otherRef = other;
    Object::Destroy(other, 1.0f);
    // 0.9 s falls short of the 1 s delay; the 0.2 s below brings the total to 1.1 s, past it.
    world.RunFor(0.9);
    EXPECT_TRUE(otherRef);
    world.RunFor(0.2);
    EXPECT_FALSE(otherRef);
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateWakesAtOnceAndStartsAndUpdatesNextFrame) {
    NoFixedSteps();
    Trigger* adder = nullptr;
    Load([&] { adder = &GameObject::Create("Adder").AddComponent<Trigger>(journal, "a"); });
    adder->onUpdate = [&] { adder->gameObject().AddComponent<Probe>(journal, "new"); };
    world.RunFrames(1, 0.01);
    // Awake and OnEnable run inside AddComponent, between the adder's Update and LateUpdate. The
    // new probe gets no LateUpdate until it has had its Start, which comes ahead of the Updates of
    // the next frame.
    EXPECT_EQ(Take(), (Journal{"a.Update", "new.Awake", "new.OnEnable", "a.LateUpdate"}));
    world.RunFrames(1, 0.01);
    EXPECT_EQ(Take(), (Journal{"new.Start", "a.Update", "new.Update", "a.LateUpdate", "new.LateUpdate"}));
}

TEST_F(LifecycleTest, OnlyClassesWithPerFrameCallbacksAreCalledEachFrame) {
    Load([&] {
        for (int i = 0; i < 5; ++i)
            GameObject::Create("Idle").AddComponent<Idle>();
        GameObject::Create("Busy").AddComponent<Probe>(journal, "busy");
    });
    World& w = world.engine().world();
    // Idle overrides none of Update, FixedUpdate and LateUpdate, Probe all three, so six
    // components leave a count of one in each place.
    EXPECT_EQ(w.PerFrameCallbackCount(0), 1u);
    EXPECT_EQ(w.PerFrameCallbackCount(1), 1u);
    EXPECT_EQ(w.PerFrameCallbackCount(2), 1u);
}

TEST_F(LifecycleTest, ExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
    Trigger* thrower = nullptr;
    Load([&] {
        thrower = &GameObject::Create("Thrower").AddComponent<Trigger>(journal, "t");
        GameObject::Create("After").AddComponent<Probe>(journal, "after");
    });
    // Using an empty Ref throws from inside Update. The t.Update line is already written by then,
    // and t.LateUpdate shows that the component stays in use after the exception.
    thrower->onUpdate = [] {
        Ref<GameObject> missing;
        missing->SetActive(false);
    };
    world.RunFrames(1, 0.01);
    EXPECT_EQ(Take(), (Journal{"t.Update", "after.Update", "t.LateUpdate", "after.LateUpdate"}));
    EXPECT_TRUE(world.Logged(LogLevel::Error, "Update on 'Thrower'"));
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTimeAndStopAtTimeScaleZero) {
    struct Case {
        float timeScale;
        double frameStep;
        int frames;
        int expectedFixedSteps;
    };
    // With a step of 0.02 s, 2 x 0.05 s gives 0.1 s or 5 steps, and 4 x 0.05 s at half speed gives
    // the same. One frame of 1 s would hold 50 steps; the 16 expected show a limit on what a
    // single frame catches up.
    const Case cases[] = {{1.0f, 0.05, 2, 5}, {0.5f, 0.05, 4, 5}, {0.0f, 0.05, 10, 0}, {1.0f, 1.0, 1, 16}};
    for (const Case& c : cases) {
        journal.clear();
        Load([&] { GameObject::Create("F").AddComponent<Probe>(journal, "f"); });
        Time::timeScale = c.timeScale;
        world.RunFrames(c.frames, c.frameStep);
        long fixedSteps = std::count(journal.begin(), journal.end(), "f.FixedUpdate");
        EXPECT_EQ(fixedSteps, c.expectedFixedSteps)
            << "time scale " << c.timeScale << " step " << c.frameStep;
        // The time scale is static and would carry over into the next case's load. EXPECT does not
        // leave the loop, so this line is reached after a failed check too.
        Time::timeScale = 1.0f;
    }
}

}  // namespace
