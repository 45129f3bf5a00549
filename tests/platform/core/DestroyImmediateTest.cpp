/*
 * Pins down what DestroyImmediate promises when called from inside a callback. The target gets its
 * OnDisable and OnDestroy before the call returns, and Refs and lookups stop finding it, but its
 * memory stays until the frame ends so that code still running on it can finish. Hooked components
 * write each callback into a shared journal and run a test's function at that moment. Tests
 * usually clear the journal with Calls, act, run frames, and compare the exact order of entries.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Routine.h"
#include "tests/platform/core/Probe.h"
#include "tests/support/TestWorld.h"

namespace {

using Journal = std::vector<std::string>;

// Notes when its memory is given back, so a test sees that nothing is freed while it may still be used.
class Freed : public Hooked {
public:
    // The flag is written by the destructor, so the caller's bool has to outlive this object.
    Freed(Journal& journal, std::string label, bool& freed)
        : Hooked(journal, std::move(label)), freed(&freed) {}
    ~Freed() override { *freed = true; }
    // A plain field for a test to change after the object was destroyed but before it is freed.
    int lives = 3;

private:
    bool* freed;
};

// Hears a message, and may destroy something at once when it does.
class Listener : public Hooked {
public:
    using Hooked::Hooked;
    std::function<void()> onHeard;
    // The entry is written before onHeard runs, because that function may destroy this listener.
    // Nothing is touched after it returns.
    void Hear() {
        Say("Hear");
        if (onHeard) onHeard();
    }
    // Makes Hear reachable by name through SendMessage, on top of the messages Behaviour already
    // has. The table is static, so it is built once and shared by all Listeners.
    const MessageTable& Messages() const override {
        static const MessageTable table(Behaviour::Messages(), {MessageEntry::Of("Hear", &Listener::Hear)});
        return table;
    }
};

class DestroyImmediateTest : public ::testing::Test {
protected:
    // Declared before the world so that it is destroyed after it: components hold a reference to
    // the journal and may still write to it while the world is torn down.
    Journal journal;
    bool freed = false;  // outlives the world, which frees what a failed check left
    TestWorld world;
    void SetUp() override {
        // The scene's builder makes nothing, so the objects in it are those the test creates.
        SceneManager::RegisterScene("Empty", [] {});
        world.Boot("Empty");
    }
    // The label names both the object and its journal entries. The component is added while the
    // object is still at the root, and a null parent leaves it there.
    Hooked& Make(const char* label, Transform* parent = nullptr) {
        Hooked& made = GameObject::Create(label).AddComponent<Hooked>(journal, label);
        made.transform().SetParent(parent);
        return made;
    }
    // The journal since the last call, without the fixed steps (their number per frame varies).
    Journal Calls() {
        // Reading also empties the journal, so a bare call serves to drop the entries of the setup
        // before the part under test.
        Journal calls;
        for (const std::string& line : journal)
            if (line.find(".FixedUpdate") == std::string::npos) calls.push_back(line);
        journal.clear();
        return calls;
    }
};

TEST_F(DestroyImmediateTest, AnObjectDestroyingItselfInUpdateIsGoneAtOnceAndFreedOnlyAtTheFrameEnd) {
    auto& self = GameObject::Create("Self").AddComponent<Freed>(journal, "self", freed);
    Ref<GameObject> ref = self.gameObject();
    world.RunFrames(1);
    Calls();
    // Starts as true so that the check below fails if the callback never runs.
    bool freedDuringUpdate = true;
    // Both ending callbacks run inside DestroyImmediate, so they stand in the journal before
    // "after", which the dead object writes itself.
    self.onUpdate = [&](Hooked& me) {
        Object::DestroyImmediate(me.gameObject());
        me.Say("after");
        EXPECT_FALSE(ref) << "the Ref reads null before DestroyImmediate returns";
        EXPECT_EQ(GameObject::Find("Self"), nullptr);
        EXPECT_EQ(FindObjectOfType<Freed>(true), nullptr);
        static_cast<Freed&>(me).lives--;  // its own fields are still there to touch
        freedDuringUpdate = freed;
    };
    // The object dies in the first of these frames. The expected journal has no LateUpdate for
    // that frame and nothing at all from the other two.
    world.RunFrames(3);
    EXPECT_EQ(Calls(), (Journal{"self.Update", "self.OnDisable", "self.OnDestroy", "self.after"}));
    EXPECT_FALSE(freedDuringUpdate);
    EXPECT_TRUE(freed) << "the memory goes at the end of the frame";
    // The entry must be gone from the per-frame list, not merely skipped there.
    EXPECT_EQ(world.engine().world().PerFrameCallbackCount(0), 0u);
}

// The victim stands before or after the killer in the update order; either way its callbacks come inside
// the killer's Update, and it gets no further per-frame call.
class DestroyOtherInUpdate : public DestroyImmediateTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DestroyOtherInUpdate, TheVictimEndsInsideTheKillersUpdate) {
    const bool victimFirst = GetParam();
    // Objects update in the order they were created, so making the victim before or after the
    // killer is what sets up the two cases.
    Hooked* victim = victimFirst ? &Make("victim") : nullptr;
    Hooked& killer = Make("killer");
    if (!victimFirst) victim = &Make("victim");
    Ref<GameObject> victimObject = victim->gameObject();
    world.RunFrames(1);
    Calls();
    killer.onUpdate = [&](Hooked&) {
        // The function runs again in the second frame, when the Ref reads null and there is
        // nothing left to destroy.
        if (GameObject* target = victimObject.get()) Object::DestroyImmediate(target);
        EXPECT_FALSE(victimObject);
    };
    world.RunFrames(1);
    // A victim that stands first has already had its Update in this frame but loses its
    // LateUpdate. One that stands second gets neither.
    const Journal expected =
        victimFirst ? Journal{"victim.Update", "killer.Update", "victim.OnDisable", "victim.OnDestroy",
                              "killer.LateUpdate"}
                    : Journal{"killer.Update", "victim.OnDisable", "victim.OnDestroy", "killer.LateUpdate"};
    EXPECT_EQ(Calls(), expected);
    world.RunFrames(1);
    EXPECT_EQ(Calls(), (Journal{"killer.Update", "killer.LateUpdate"}));
}

INSTANTIATE_TEST_SUITE_P(VictimBeforeOrAfter, DestroyOtherInUpdate, ::testing::Bool());

TEST_F(DestroyImmediateTest, AComponentGoesAtOnceAndItsObjectLivesOn) {
    auto& object = GameObject::Create("Holder");
    auto& doomed = object.AddComponent<Hooked>(journal, "doomed");
    auto& keeper = object.AddComponent<Hooked>(journal, "keeper");
    Ref<Hooked> doomedRef = doomed;
    world.RunFrames(1);
    Calls();
    keeper.onUpdate = [&](Hooked& me) {
        // In the second frame the doomed component is already gone, so the steps below run only
        // once.
        if (!doomedRef) return;
        Object::DestroyImmediate(doomedRef.get());
        EXPECT_FALSE(doomedRef);
        // The dead component was added first, so a lookup that did not check for life would return
        // it instead of the keeper.
        EXPECT_EQ(me.GetComponent<Hooked>(), &me) << "lookups skip the dead component";
        std::vector<Hooked*> all;
        object.GetComponents(all);
        EXPECT_EQ(all, std::vector<Hooked*>{&me});
        // A replacement added in the same frame is the one found.
        auto& replacement = object.AddComponent<Idle>();
        EXPECT_EQ(object.GetComponent<Idle>(), &replacement);
    };
    world.RunFrames(2);
    EXPECT_EQ(Calls(), (Journal{"doomed.Update", "keeper.Update", "doomed.OnDisable", "doomed.OnDestroy",
                                "keeper.LateUpdate", "keeper.Update", "keeper.LateUpdate"}))
        << "the doomed one gets no LateUpdate in the frame it died";
    EXPECT_TRUE(object.activeInHierarchy());
    // The count is taken after the frame, when the dead component has been dropped from the list.
    EXPECT_EQ(object.Components().size(), 3u)
        << "transform, keeper and the replacement, once the frame ended";
}

TEST_F(DestroyImmediateTest, AChildLeavesItsParentAtOnceWithItsOwnChildren) {
    auto& parent = GameObject::Create("Parent");
    Hooked& child = Make("child", &parent.transform());
    Hooked& grandchild = Make("grandchild", &child.transform());
    Ref<GameObject> grandchildRef = grandchild.gameObject();
    Calls();
    Object::DestroyImmediate(child.gameObject());
    // The whole branch is disabled before any of it is destroyed, parent before child in both
    // passes. No OnDisable therefore meets a relative that has already had its OnDestroy.
    EXPECT_EQ(Calls(), (Journal{"child.OnDisable", "grandchild.OnDisable", "child.OnDestroy",
                                "grandchild.OnDestroy"}));
    EXPECT_EQ(parent.transform().childCount(), 0);
    EXPECT_FALSE(grandchildRef);
    EXPECT_EQ(parent.transform().Find("child"), nullptr);
    // One more frame shows that nothing of the branch was left waiting for Start or Update.
    world.RunFrames(1);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(DestroyImmediateTest, InsideOnDestroyOtherObjectsEndAtOnceAndAnObjectEndingItselfEndsOnce) {
    Hooked& first = Make("first");
    Hooked& other = Make("other");
    Ref<GameObject> otherRef = other.gameObject();
    // The other object ends completely inside this callback, so its two entries come before
    // "first.after". The second call finds an object already on its way out and must neither
    // recurse nor repeat a callback.
    first.onDestroy = [&](Hooked& me) {
        Object::DestroyImmediate(otherRef.get());
        EXPECT_FALSE(otherRef);
        Object::DestroyImmediate(me.gameObject());  // it is being destroyed already
        me.Say("after");
    };
    Calls();
    // Destroy is deferred, unlike DestroyImmediate: the object still gets its Start, Update and
    // LateUpdate in the coming frame and ends after them.
    Object::Destroy(first.gameObject());
    world.RunFrames(1);
    EXPECT_EQ(Calls(), (Journal{"first.Start", "other.Start", "first.Update", "other.Update",
                                "first.LateUpdate", "other.LateUpdate", "first.OnDisable", "first.OnDestroy",
                                "other.OnDisable", "other.OnDestroy", "first.after"}));
    EXPECT_FALSE(world.Logged(LogLevel::Warning, ""));
}

TEST_F(DestroyImmediateTest, AComponentEndingItselfOrItsObjectInItsOwnOnDisableGetsEachCallbackOnce) {
    // Both rounds expect the same two callbacks. They differ in what survives: the object outlives
    // its component in the first round and goes with it in the second.
    for (bool wholeObject : {false, true}) {
        Hooked& self = Make("self");
        Ref<GameObject> object = self.gameObject();
        self.onDisable = [wholeObject](Hooked& me) {
            if (wholeObject)
                Object::DestroyImmediate(me.gameObject());
            else
                Object::DestroyImmediate(me);
        };
        Calls();
        // Switching off calls OnDisable, and the destruction happens inside it. It must add
        // OnDestroy but not a second OnDisable, although the first has not returned yet.
        self.SetEnabled(false);
        EXPECT_EQ(Calls(), (Journal{"self.OnDisable", "self.OnDestroy"})) << "whole object: " << wholeObject;
        EXPECT_EQ(static_cast<bool>(object), !wholeObject);
        world.RunFrames(1);
        EXPECT_TRUE(Calls().empty());
    }
}

TEST_F(DestroyImmediateTest, AChildEndingItselfAsItsParentDeactivatesLeavesNoSiblingActive) {
    auto& parent = GameObject::Create("Parent");
    Hooked& first = Make("first", &parent.transform());
    Hooked& second = Make("second", &parent.transform());
    // The first child leaves its parent's list while the parent is walking it to deactivate the
    // children. The second then moves from place 1 to place 0, so a walk by index alone would step
    // past it and leave it active.
    first.onDisable = [](Hooked& me) { Object::DestroyImmediate(me.gameObject()); };
    Calls();
    parent.SetActive(false);
    EXPECT_EQ(Calls(), (Journal{"first.OnDisable", "first.OnDestroy", "second.OnDisable"}));
    EXPECT_FALSE(second.gameObject().activeInHierarchy());
    EXPECT_FALSE(second.isActiveAndEnabled());
}

TEST_F(DestroyImmediateTest, AReceiverDestroyedByAnEarlierOneHearsNothingMore) {
    auto& object = GameObject::Create("Radio");
    auto& first = object.AddComponent<Listener>(journal, "first");
    auto& second = object.AddComponent<Listener>(journal, "second");
    // Both listeners are receivers when the message is sent. The second dies before its turn, so
    // it must be checked for life at that point and never writes "second.Hear".
    first.onHeard = [&] { Object::DestroyImmediate(second); };
    Calls();
    object.SendMessage("Hear");
    EXPECT_EQ(Calls(), (Journal{"first.Hear", "second.OnDisable", "second.OnDestroy"}));
    // Now the receiver destroys its own object from inside its handler. The running function is
    // stored in that receiver, so it depends on the memory being kept after the destruction. No
    // entry of the second appears, since it ended earlier.
    first.onHeard = [&] { Object::DestroyImmediate(object); };
    object.SendMessage("Hear");
    EXPECT_EQ(Calls(), (Journal{"first.Hear", "first.OnDisable", "first.OnDestroy"}));
}

TEST_F(DestroyImmediateTest, RefusesATransformAndIgnoresNothingOrTheDead) {
    Hooked& probe = Make("probe");
    // The call is refused with an error and the probe lives on, as the callbacks checked at the
    // end show.
    Object::DestroyImmediate(probe.transform());
    EXPECT_TRUE(world.Logged(LogLevel::Error, "a transform cannot be destroyed"));
    Object::DestroyImmediate(nullptr);
    Object::Destroy(probe.gameObject());  // a deferred request first: the immediate one wins, callbacks once
    Calls();
    // The reference is taken while the object is alive and used again after its death, which works
    // only because no frame ends in between.
    GameObject& object = probe.gameObject();
    Object::DestroyImmediate(object);
    Object::DestroyImmediate(object);  // dead, not yet freed: harmless
    // This frame reaches the deferred request from before, which must find the object dead and add
    // no callbacks.
    world.RunFrames(1);
    EXPECT_EQ(Calls(), (Journal{"probe.OnDisable", "probe.OnDestroy"}));
}

// Scheduling on or hanging things under the dead would leave them pointing at freed memory next frame.
class Scheduler : public Hooked {
public:
    using Hooked::Hooked;
    void Ping() { Say("Ping"); }
    // Runs for ever once started and writes an entry in its first step, so a wrongly accepted
    // start would show in the journal. The body may not run when the routine is merely created,
    // because the test creates one on a dead object and expects no entry.
    Routine Beat() {
        for (;;) {
            Say("Beat");
            co_await NextFrame();
        }
    }
    const MessageTable& Messages() const override {
        static const MessageTable table(Behaviour::Messages(), {MessageEntry::Of("Ping", &Scheduler::Ping)});
        return table;
    }
};

TEST_F(DestroyImmediateTest, TheDeadTakeNoNewComponentsChildrenRoutinesOrTimedCalls) {
    auto& self = GameObject::Create("Self").AddComponent<Scheduler>(journal, "self");
    auto& bystander = GameObject::Create("Bystander");
    world.RunFrames(1);
    self.onUpdate = [&](Hooked&) {
        Object::DestroyImmediate(self.gameObject());
        // A reference has to be returned even when the object is dead, so the caller gets a
        // component whose Ref reads null from the start. It is never woken and writes nothing to
        // the journal.
        Hooked& late = self.gameObject().AddComponent<Hooked>(journal, "late");
        EXPECT_FALSE(Ref<Hooked>(late)) << "born dead";
        self.StartCoroutine(self.Beat());
        self.Invoke("Ping", 0.0f);
        // Parenting is tried in both directions, a living child under a dead parent and a dead
        // child under a living one. Either would leave a link to memory that is freed at the end
        // of the frame.
        bystander.transform().SetParent(&self.transform());
        self.transform().SetParent(&bystander.transform());
    };
    Calls();
    // Three frames give the routine and the zero-delay call time to run if either had been
    // accepted.
    world.RunFrames(3);
    EXPECT_EQ(Calls(), (Journal{"self.Update", "self.OnDisable", "self.OnDestroy"}));
    EXPECT_TRUE(world.Logged(LogLevel::Error, "AddComponent on the destroyed object 'Self'"));
    EXPECT_TRUE(world.Logged(LogLevel::Warning, "routine '' could not start"));
    EXPECT_TRUE(world.Logged(LogLevel::Warning, "timed call 'Ping' refused"));
    EXPECT_TRUE(world.Logged(LogLevel::Error, "cannot parent 'Bystander'"));
    EXPECT_EQ(bystander.transform().parent(), nullptr);
    // The scheduler is itself a Hooked, so this covers both it and the component that was added
    // late.
    EXPECT_EQ(FindObjectOfType<Hooked>(true), nullptr);
}

TEST_F(DestroyImmediateTest, WhatNeverWokeEndsWithoutCallbacks) {
    auto& sleeping = GameObject::Create("Sleeping");
    // Switched off before the component is added, so the component never wakes. With no Awake or
    // OnEnable behind it, it is owed no OnDisable or OnDestroy.
    sleeping.SetActive(false);
    sleeping.AddComponent<Hooked>(journal, "sleeping");
    Object::DestroyImmediate(sleeping);
    world.RunFrames(1);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(FindObjectOfType<Hooked>(true), nullptr);
}

}  // namespace
