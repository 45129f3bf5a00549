/*
 * Runs each pairing of a callback (Where) with an action (What) as its own test: 13 times 11, or
 * 143 rows. The global stage points at the running fixture's Stage, through which scripts, hooks
 * and checks share what happened. An Actor reports each callback to At, which performs the row's
 * action the first time the callback matches, while Counters tally callbacks by instance id. The
 * fixture plays the row, checks the action's outcome, then unloads the scene and checks that the
 * tallies balance; the steps depend on that order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "tests/support/TestWorld.h"

// Every callback the engine makes, doing each thing a script may do to what the engine is walking. Under
// the sanitizers a row passes when nothing is touched after it is freed and the outcome is the documented
// one; every row also ends with each component's callbacks balanced once the scene is gone.
namespace {

// The order matters twice: NameOf indexes its table by value, and AllRows counts up to PhaseHook,
// so a value placed after that would get no row. The AtUnload values come from the same callbacks
// as OnDisable and OnDestroy; Play decides whether the actor is destroyed or its scene unloaded.
enum class Where {
    Awake,
    OnEnable,
    Start,
    Update,
    LateUpdate,
    OnDisable,
    OnDestroy,
    OnDisableAtUnload,
    OnDestroyAtUnload,
    RoutineStep,
    WaitPredicate,
    TimedCall,
    PhaseHook
};
// Bound to its name table in the same way, with DestroyItselfNow as the last value AllRows
// reaches.
enum class What {
    AddComponent,
    AddObject,
    DestroyObject,
    ToggleActive,
    StopRoutines,
    AddHook,
    RemoveHook,
    LoadScene,
    DestroyVictimNow,
    DestroyOwnObjectNow,
    DestroyItselfNow
};

const char* NameOf(Where where) {
    static const char* names[] = {"Awake",       "OnEnable",          "Start",
                                  "Update",      "LateUpdate",        "OnDisable",
                                  "OnDestroy",   "OnDisableAtUnload", "OnDestroyAtUnload",
                                  "RoutineStep", "WaitPredicate",     "TimedCall",
                                  "PhaseHook"};
    return names[static_cast<int>(where)];
}
const char* NameOf(What what) {
    static const char* names[] = {
        "AddComponent", "AddObject", "DestroyObject",    "ToggleActive",        "StopRoutines",    "AddHook",
        "RemoveHook",   "LoadScene", "DestroyVictimNow", "DestroyOwnObjectNow", "DestroyItselfNow"};
    return names[static_cast<int>(what)];
}

// Callback counts of one component, kept beyond its life.
struct Counts {
    int awakes = 0, enables = 0, disables = 0, starts = 0, updates = 0, destroys = 0;
};

// What one row saw, shared by the scene's scripts and the checks.
struct Stage {
    Stage(Where where, What what) : where(where), what(what) {}
    Where where;
    What what;
    std::map<int, Counts> counts;  // by instance id
    int nextLabel = 0;
    bool acted = false;
    // Stays at -1, which no real count can equal, until a StopRoutines action copies ticks into
    // it. watchRunsAtAction works the same way for RemoveHook.
    int ticksAtAction = -1;
    int ticks = 0;
    int watchRunsAtAction = -1;
    int watchRuns = 0;
    int addedHookRuns = 0;
    int watchHook = 0;
    int nextBuilds = 0;
    // Noted right after DestroyImmediate returns, with no frame in between, so a destruction that
    // was merely queued would show up as false.
    bool goneAtOnce = false;
    Ref<GameObject> victim, spawned, actorObject;
    Ref<Behaviour> added;
};

// Set by the fixture's constructor and cleared by its destructor once the world is gone. Scene
// builders and hooks reach the row through it and so need no captures.
Stage* stage = nullptr;

// Counts its callbacks into the stage.
class Counter : public Behaviour {
public:
    void Awake() override { Mine().awakes++; }
    void OnEnable() override { Mine().enables++; }
    void Start() override { Mine().starts++; }
    void Update() override { Mine().updates++; }
    void OnDisable() override { Mine().disables++; }
    void OnDestroy() override { Mine().destroys++; }

protected:
    // The world outlives a row's checks: its last callbacks count into a spare.
    Counts& Mine() {
        static Counts spare;
        // The lookup adds a zeroed entry at a component's first callback, so one that never got a
        // callback does not appear in the map.
        return stage ? stage->counts[static_cast<int>(GetInstanceID())] : spare;
    }
};

// Does the row's action from the row's callback, once.
class Actor : public Counter {
public:
    // In each override the count comes before the action, so a callback that destroys its own
    // component has already been tallied.
    void Awake() override {
        Counter::Awake();
        At(Where::Awake);
    }
    void OnEnable() override {
        Counter::OnEnable();
        At(Where::OnEnable);
    }
    void Start() override {
        Counter::Start();
        // The routines and the timed call are set up before At, so that a StopRoutines action in
        // Start has something to stop.
        StartCoroutine("tick", Tick());
        StartCoroutine("step", Step());
        StartCoroutine("wait", Wait());
        Invoke("Act", 0.05f);
        At(Where::Start);
    }
    void Update() override {
        Counter::Update();
        At(Where::Update);
    }
    void LateUpdate() override { At(Where::LateUpdate); }
    void OnDisable() override {
        Counter::OnDisable();
        // A row names one Where, so at most one of these two calls can act.
        At(Where::OnDisable);
        At(Where::OnDisableAtUnload);
    }
    void OnDestroy() override {
        Counter::OnDestroy();
        At(Where::OnDestroy);
        At(Where::OnDestroyAtUnload);
    }
    void TimedAct() { At(Where::TimedCall); }
    // Invoke looks the method up by this name: "Act" leads to TimedAct, which goes through At, and
    // not to the private Act. The base class's entries are passed in so that they stay reachable.
    const MessageTable& Messages() const override {
        static const MessageTable table(Behaviour::Messages(), {MessageEntry::Of("Act", &Actor::TimedAct)});
        return table;
    }
    void At(Where where) {
        if (stage->where == where && !stage->acted) Act();
    }

private:
    // Counts once when started and once more each time it resumes, so a count that stands still
    // means the routine has stopped.
    Routine Tick() {
        for (;;) {
            stage->ticks++;
            co_await NextFrame();
        }
    }
    Routine Step() {
        co_await NextFrame();
        At(Where::RoutineStep);
    }
    Routine Wait() {
        co_await NextFrame();
        // A predicate that owns data, as most real ones do: it lives on the heap while it is checked.
        // It acts when checked in the routine phase, not in the first check as the wait begins.
        std::function<bool()> ready = [this, owned = std::vector<int>(8, 1), checks = 0]() mutable {
            if (++checks > 1) At(Where::WaitPredicate);
            // The captured vector is read after the action has run. If stopping the routines freed
            // the predicate during its own call, this read would touch freed memory and a
            // sanitizer would report it. Once the action has happened the wait also ends.
            return stage->acted && owned.back() == 1;
        };
        co_await WaitUntil(std::move(ready));
    }
    void Act();
};

void Actor::Act() {
    // Set before the action, because the action may bring on callbacks that lead back here. With
    // ToggleActive in OnEnable, switching the object on again can call OnEnable, which would
    // otherwise act and toggle without end.
    stage->acted = true;
    Engine& engine = Engine::Current();
    switch (stage->what) {
        case What::AddComponent:
            stage->added = &gameObject().AddComponent<Counter>();
            break;
        case What::AddObject: {
            auto& object = GameObject::Create("Spawned");
            object.AddComponent<Counter>();
            stage->spawned = &object;
            break;
        }
        case What::DestroyObject:
            Object::Destroy(stage->victim.get());
            break;
        case What::ToggleActive:
            gameObject().SetActive(false);
            gameObject().SetActive(true);
            break;
        case What::StopRoutines:
            // Copied before the stop, so that a tick made during or after it shows up as a
            // difference.
            stage->ticksAtAction = stage->ticks;
            StopAllCoroutines();
            break;
        case What::AddHook:
            engine.AddPhaseHook(FramePhase::Render, [] { stage->addedHookRuns++; });
            break;
        case What::RemoveHook:
            stage->watchRunsAtAction = stage->watchRuns;
            engine.RemovePhaseHook(stage->watchHook);
            break;
        case What::LoadScene:
            SceneManager::LoadScene("Next");
            break;
        case What::DestroyVictimNow:
            Object::DestroyImmediate(stage->victim.get());
            stage->goneAtOnce = !stage->victim;
            break;
        case What::DestroyOwnObjectNow:
            Object::DestroyImmediate(gameObject());
            stage->goneAtOnce = !stage->actorObject;
            break;
        case What::DestroyItselfNow: {
            Ref<Actor> self = this;
            Object::DestroyImmediate(this);
            stage->goneAtOnce = !self && gameObject().GetComponent<Actor>() == nullptr;
            break;
        }
    }
}

struct Row {
    Where where;
    What what;
};

// Gives each row a readable suffix in place of an index: Update with AddHook becomes
// "Update_AddHook".
std::string RowName(const ::testing::TestParamInfo<Row>& info) {
    return std::string(NameOf(info.param.where)) + "_" + NameOf(info.param.what);
}

std::vector<Row> AllRows() {
    std::vector<Row> rows;
    for (int w = 0; w <= static_cast<int>(Where::PhaseHook); ++w)
        for (int a = 0; a <= static_cast<int>(What::DestroyItselfNow); ++a)
            rows.push_back({static_cast<Where>(w), static_cast<What>(a)});
    return rows;
}

class LifecycleReentrancyTest : public ::testing::TestWithParam<Row> {
protected:
    Stage row{GetParam().where, GetParam().what};
    std::unique_ptr<TestWorld> world = std::make_unique<TestWorld>();

    LifecycleReentrancyTest() { stage = &row; }
    // The world goes first, while stage still points at the row, so callbacks made during its
    // teardown have somewhere to count. The pointer is cleared before the row itself is destroyed.
    ~LifecycleReentrancyTest() override {
        world.reset();
        stage = nullptr;
    }

    // Looks at the callback alone: these rows need the actor to go away before their callback
    // comes. DestroyOwnObjectNow ends the actor in other rows as well, but that is checked through
    // goneAtOnce.
    bool ActorDies() const {
        switch (row.where) {
            case Where::OnDisable:
            case Where::OnDestroy:
            case Where::OnDisableAtUnload:
            case Where::OnDestroyAtUnload:
                return true;
            default:
                return false;
        }
    }
    bool AtUnload() const {
        return row.where == Where::OnDisableAtUnload || row.where == Where::OnDestroyAtUnload;
    }

    // Boots the row's scene, runs it, ends the actor the row's way, and runs on.
    void Play() {
        SceneManager::RegisterScene("Reentry", [] {
            auto& actor = GameObject::Create("Actor");
            actor.AddComponent<Actor>();
            actor.AddComponent<Counter>();  // so the engine's walks go on past the actor
            stage->actorObject = &actor;
            auto& victim = GameObject::Create("Victim");
            victim.AddComponent<Counter>();
            stage->victim = &victim;
        });
        SceneManager::RegisterScene("Next", [] { stage->nextBuilds++; });
        SceneManager::RegisterScene("Empty", [] {});
        Engine& engine = world->engine();
        // The actor's hook runs before the watched one in the same pass.
        engine.AddPhaseHook(FramePhase::Animation, [] {
            // Both lookups can come back null, since some rows destroy the actor's object or just
            // its script while the hook stays registered.
            if (GameObject* actor = stage->actorObject.get())
                if (auto* script = actor->GetComponent<Actor>()) script->At(Where::PhaseHook);
        });
        // Registered second on purpose: when the actor's hook removes it in the PhaseHook row, its
        // turn in that same pass is still ahead, and one more run would break the equality checked
        // later.
        row.watchHook = engine.AddPhaseHook(FramePhase::Animation, [] { stage->watchRuns++; });
        world->Boot("Reentry");
        // Long enough for Start, the first routine steps and the 0.05 s timed call to come round,
        // so rows whose actor lives have acted by now.
        world->RunFrames(10);
        if (AtUnload()) {
            SceneManager::LoadScene("Empty");
        } else if (ActorDies()) {
            Object::Destroy(row.actorObject.get());
        }
        // Gives added components, objects and hooks time to run, and gives routines or hooks that
        // should have stopped time to show that they did not.
        world->RunFrames(10);
    }

    void ExpectOutcome() {
        // Checked first, since without the action the remaining expectations would say nothing. A
        // failure leaves this method only; the balance check still runs.
        ASSERT_TRUE(row.acted) << "the callback ran the action";
        switch (row.what) {
            case What::AddComponent:
                ExpectAddedComponent();
                break;
            case What::AddObject:
                if (AtUnload()) {
                    EXPECT_FALSE(row.spawned) << "an object made while its scene unloads goes with it";
                } else {
                    ASSERT_TRUE(row.spawned);
                    EXPECT_GT(
                        stage->counts[static_cast<int>(row.spawned->GetComponent<Counter>()->GetInstanceID())]
                            .updates,
                        0);
                }
                break;
            case What::DestroyObject:
                EXPECT_FALSE(row.victim);
                break;
            case What::ToggleActive:
                if (!ActorDies()) {
                    ASSERT_TRUE(row.actorObject);
                    EXPECT_TRUE(row.actorObject->activeInHierarchy());
                    EXPECT_TRUE(row.actorObject->GetComponent<Actor>()->isActiveAndEnabled());
                }
                break;
            case What::StopRoutines:
                if (row.where == Where::Awake || row.where == Where::OnEnable)
                    EXPECT_GT(row.ticks, 0) << "routines started after the stop (in Start) run";
                else
                    EXPECT_EQ(row.ticks, row.ticksAtAction) << "no routine of the actor runs after the stop";
                break;
            case What::AddHook:
                EXPECT_GT(row.addedHookRuns, 0);
                break;
            case What::RemoveHook:
                EXPECT_EQ(row.watchRuns, row.watchRunsAtAction)
                    << "a removed hook runs no more, not even in that pass";
                break;
            // Holds for the unload rows as well: there the request for Next is made while the load
            // of Empty is under way, and so takes effect after it.
            case What::LoadScene:
                EXPECT_EQ(SceneManager::GetActiveScene().name, "Next");
                EXPECT_EQ(row.nextBuilds, 1);
                break;
            case What::DestroyVictimNow:
            case What::DestroyOwnObjectNow:
            case What::DestroyItselfNow:
                EXPECT_TRUE(row.goneAtOnce) << "the Ref reads null before DestroyImmediate returns";
                if (row.what == What::DestroyItselfNow && !ActorDies()) {
                    EXPECT_TRUE(row.actorObject) << "its object lives on";
                    // The object began with a transform, an Actor and a Counter; without the Actor
                    // two are left.
                    EXPECT_EQ(row.actorObject->Components().size(), 2u) << "the transform and the other one";
                }
                break;
        }
    }

    void ExpectAddedComponent() {
        if (ActorDies()) {
            EXPECT_FALSE(row.added) << "a component added to a dying object dies with it";
            return;
        }
        ASSERT_TRUE(row.added);
        const Counts& added = row.counts[static_cast<int>(row.added->GetInstanceID())];
        EXPECT_EQ(added.awakes, 1);
        EXPECT_EQ(added.starts, 1);
        EXPECT_GT(added.updates, 0);
    }

    // Once the scene is gone, every component that woke got OnDestroy, and every OnEnable its OnDisable.
    void ExpectBalancedAfterUnload() {
        SceneManager::LoadScene("Empty");
        world->RunFrames(2);
        ASSERT_EQ(SceneManager::GetActiveScene().name, "Empty");
        for (const auto& [id, counts] : row.counts) {
            EXPECT_LE(counts.awakes, 1) << "component " << id;
            EXPECT_EQ(counts.awakes, counts.destroys) << "component " << id;
            EXPECT_EQ(counts.enables, counts.disables) << "component " << id;
            EXPECT_LE(counts.starts, 1) << "component " << id;
        }
        EXPECT_FALSE(world->Logged(LogLevel::Error, "")) << "no callback failed";
    }
};

// The balance check unloads the scene, and with it the objects whose Refs ExpectOutcome reads, so
// it has to come last.
TEST_P(LifecycleReentrancyTest, LeavesTheEngineSoundAndDoesWhatTheRulesSay) {
    Play();
    ExpectOutcome();
    ExpectBalancedAfterUnload();
}

INSTANTIATE_TEST_SUITE_P(EveryCallbackEveryAction, LifecycleReentrancyTest, ::testing::ValuesIn(AllRows()),
                         RowName);

}  // namespace
