/*
 * Checks how routines wait, resume, nest, stop and fail. Runner holds small routines that record
 * notes, ticks or an end time; its Update and LateUpdate write notes too, so the order of the
 * notes shows in which phase of the frame a routine went on. The tests start routines on it, run
 * frames of known length and compare the record, along with the scheduler's count of running
 * routines and the log. SetUp boots the scene again and renews the runner pointer, and tests that
 * need a fresh runner per case call it themselves.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/RoutineFrames.h"
#include "platform/time/Time.h"
#include "tests/platform/animation/AllocationCounter.h"
#include "tests/support/TestWorld.h"

namespace {

// Runs routines on demand and notes what they do and when.
class Runner : public Behaviour {
public:
    std::vector<std::string> notes;
    std::optional<double> finishedAt;
    int ticks = 0;

    // Records the end in real time although the wait is in scaled time, so a test can measure how
    // far the time scale stretched it.
    Routine WaitScaled(float seconds) {
        co_await WaitForSeconds(seconds);
        finishedAt = Time::realtimeSinceStartupAsDouble;
    }
    Routine WaitReal(float seconds) {
        co_await WaitForSecondsRealtime(seconds);
        finishedAt = Time::realtimeSinceStartupAsDouble;
    }
    Routine Ticker() {
        for (;;) {
            // Counted before the wait, so starting the routine already gives one tick and each
            // frame adds another. It has no end of its own and runs until it is stopped.
            ++ticks;
            co_await NextFrame();
        }
    }
    Routine Phases() {
        notes.push_back("start");
        co_await NextFrame();
        notes.push_back("next-frame");
        co_await WaitForFixedUpdate();
        notes.push_back("fixed");
        co_await WaitForEndOfFrame();
        notes.push_back("end-of-frame");
    }
    Routine Inner() {
        notes.push_back("inner-begin");
        co_await NextFrame();
        notes.push_back("inner-end");
    }
    Routine Outer() {
        notes.push_back("outer-begin");
        co_await Inner();
        notes.push_back("outer-end");
    }
    Routine Until(std::function<bool()> predicate) {
        co_await WaitUntil(std::move(predicate));
        notes.push_back("until");
    }
    // A predicate that owns what it reads, moved in from a named function (see WaitUntil).
    Routine UntilOwned(std::shared_ptr<int> value, long* usesAfter) {
        // The capture by copy adds one owner to the value, so its use count shows whether the
        // predicate's copy is still alive after the wait.
        std::function<bool()> ready = [value] { return *value > 0; };
        co_await WaitUntil(std::move(ready));
        *usesAfter = value.use_count();
    }
    Routine StopsItself() {
        notes.push_back("before");
        // Called while this routine is running: the code goes on as far as the next co_await and
        // is not resumed from there.
        StopAllCoroutines();
        co_await NextFrame();
        notes.push_back("after");
    }
    // Waits on `predicate` (as WaitUntil, or as WaitWhile when `whileForm`) and notes going on.
    Routine WaitsOn(std::function<bool()> predicate, bool whileForm) {
        if (whileForm)
            co_await WaitWhile(std::move(predicate));
        else
            co_await WaitUntil(std::move(predicate));
        notes.push_back("after");
    }
    Routine AwaitsOneRoutineTwice() {
        // Kept in a named variable so that the same routine can be awaited again after it has
        // ended.
        Routine inner = Inner();
        co_await inner;
        co_await inner;
        notes.push_back("twice");
    }
    // Notes `label` when its wait of `kind` ends.
    Routine NotesAfter(std::string label, int kind) {
        switch (kind) {
            case 0:
                co_await WaitForSeconds(0.01f);
                break;
            case 1:
                co_await NextFrame();
                break;
            case 2:
                co_await WaitForSecondsRealtime(0.01f);
                break;
            default:
                // Met in frames with an even count, so a test must start it in an odd one to make
                // it wait.
                co_await WaitUntil([] { return Time::frameCount % 2 == 0; });
        }
        notes.push_back(label);
    }
    // A closure written in place too wide to be kept as it is (five references).
    Routine UntilAllSet(const bool& a, const bool& b, const bool& c, const bool& d, const bool& e) {
        co_await WaitUntil([&a, &b, &c, &d, &e] { return a && b && c && d && e; });
        notes.push_back("all set");
    }
    // A member rather than a local of the routine, so the closures below capture just this and
    // stay small.
    std::int64_t waitedIn = 0;
    Routine PollsEachFrame(int rounds, bool whileForm) {
        for (int i = 0; i < rounds; ++i) {
            // Noted right before the wait. Both conditions are unmet in this frame and met in the
            // next, so one round takes one frame in either form.
            waitedIn = Time::frameCount;
            if (whileForm)
                co_await WaitWhile([this] { return Time::frameCount == waitedIn; });
            else
                co_await WaitUntil([this] { return Time::frameCount != waitedIn; });
        }
        notes.push_back("polled");
    }
    Routine Throws() {
        // Waiting first moves the throw out of StartCoroutine and into a later resumption by the
        // scheduler.
        co_await NextFrame();
        throw std::runtime_error("broken routine");
    }
    void Update() override { notes.push_back("update"); }
    void LateUpdate() override { notes.push_back("late"); }
};

class RoutineTest : public ::testing::Test {
protected:
    TestWorld world;
    Runner* runner = nullptr;

    // Tests call this again between cases. It replaces runner, so pointers and handles taken from
    // the earlier one no longer describe the current scene.
    void SetUp() override {
        SceneManager::RegisterScene(
            "Routines", [this] { runner = &GameObject::Create("Runner").AddComponent<Runner>(); });
        world.Boot("Routines");
    }
};

TEST_F(RoutineTest, ScaledWaitFollowsTheTimeScaleAndRealTimeWaitDoesNot) {
    struct Case {
        float timeScale;
        std::optional<double> scaledEnd;  // empty: never ends
    };
    // At scale 0.35 a wait of 1.5 s takes 1.5 / 0.35, about 4.29 s of real time, well inside the
    // 10 s that are run.
    const Case cases[] = {{1.0f, 1.5}, {0.35f, 1.5 / 0.35}, {0.0f, std::nullopt}};
    for (const Case& c : cases) {
        SetUp();
        Time::timeScale = c.timeScale;
        double start = Time::realtimeSinceStartupAsDouble;
        runner->StartCoroutine("scaled", runner->WaitScaled(1.5f));
        world.RunFor(10.0);
        if (c.scaledEnd) {
            ASSERT_TRUE(runner->finishedAt) << "time scale " << c.timeScale;
            // A wait ends in the first frame at or after its due time, so it may be up to one
            // frame of 1/60 s late; the check below rules out ending early.
            EXPECT_NEAR(*runner->finishedAt - start, *c.scaledEnd, 1.0 / 60 + 1e-6)
                << "time scale " << c.timeScale;
            EXPECT_GE(*runner->finishedAt - start + 1e-6, *c.scaledEnd);
        } else {
            EXPECT_FALSE(runner->finishedAt) << "a scaled wait never ends at time scale 0";
        }

        SetUp();
        start = Time::realtimeSinceStartupAsDouble;
        runner->StartCoroutine("real", runner->WaitReal(1.5f));
        world.RunFor(2.0);
        ASSERT_TRUE(runner->finishedAt) << "time scale " << c.timeScale;
        // 1.5 s is exactly 90 frames of 1/60 s, so no allowance for a partial frame is needed
        // here.
        EXPECT_NEAR(*runner->finishedAt - start, 1.5, 1e-6);
        Time::timeScale = 1.0f;
    }
}

TEST_F(RoutineTest, EachWaitResumesInItsOwnPhaseOfTheFrame) {
    runner->StartCoroutine("phases", runner->Phases());
    EXPECT_EQ(runner->notes, (std::vector<std::string>{"start"}))
        << "a routine runs to its first wait at once";
    runner->notes.clear();
    world.RunFrames(1, 0.01);  // no fixed step in this frame
    world.RunFrames(1, 0.02);  // one fixed step
    // The first frame gives update, next-frame, late. In the second the fixed wait resumes before
    // Update and the end-of-frame wait after LateUpdate. The two frames add up to 0.03 s, enough
    // for one fixed step of 0.02 s.
    EXPECT_EQ(runner->notes, (std::vector<std::string>{"update", "next-frame", "late", "fixed", "update",
                                                       "late", "end-of-frame"}));
}

TEST_F(RoutineTest, AwaitingARoutineRunsItInsideAndGoesOnWhenItEnds) {
    runner->StartCoroutine("outer", runner->Outer());
    world.RunFrames(1);
    // Both begin lines come from StartCoroutine, before the first update. The outer routine goes
    // on in the same phase in which the inner one ends, without losing a frame.
    EXPECT_EQ(runner->notes, (std::vector<std::string>{"outer-begin", "inner-begin", "update", "inner-end",
                                                       "outer-end", "late"}));
}

TEST_F(RoutineTest, WaitUntilGoesOnAtOnceWhenTrueElseInTheFirstFrameItIs) {
    bool flag = true;
    // The closure refers to the local flag, so the test can change the condition while a routine
    // waits on it.
    runner->StartCoroutine(runner->Until([&] { return flag; }));
    EXPECT_EQ(runner->notes, (std::vector<std::string>{"until"}));
    runner->notes.clear();
    flag = false;
    runner->StartCoroutine(runner->Until([&] { return flag; }));
    world.RunFrames(3);
    EXPECT_EQ(std::count(runner->notes.begin(), runner->notes.end(), "until"), 0);
    flag = true;
    world.RunFrames(1);
    EXPECT_EQ(std::count(runner->notes.begin(), runner->notes.end(), "until"), 1);
}

TEST_F(RoutineTest, AWideClosureWrittenInPlaceWaitsLikeASmallOne) {
    bool flags[5] = {true, true, false, true, true};
    runner->StartCoroutine(runner->UntilAllSet(flags[0], flags[1], flags[2], flags[3], flags[4]));
    world.RunFrames(2);
    EXPECT_EQ(std::count(runner->notes.begin(), runner->notes.end(), "all set"), 0);
    // The third flag is the one that held the condition back, and the closure sees the change
    // through its reference.
    flags[2] = true;
    world.RunFrames(1);
    EXPECT_EQ(std::count(runner->notes.begin(), runner->notes.end(), "all set"), 1);
}

TEST_F(RoutineTest, APredicateOwningItsDataKeepsItIntactAcrossTheWait) {
    auto value = std::make_shared<int>(0);
    long usesAfter = -1;
    runner->StartCoroutine(runner->UntilOwned(value, &usesAfter));
    world.RunFrames(2);
    // The starting value is still there, so the routine has not gone past its wait.
    EXPECT_EQ(usesAfter, -1);
    *value = 1;
    world.RunFrames(1);
    EXPECT_EQ(usesAfter, 3) << "this test's copy, the routine's parameter and the predicate's";
    // With the routine ended, its parameter and the predicate are destroyed and this test's copy
    // is the last owner.
    EXPECT_EQ(value.use_count(), 1);
}

TEST_F(RoutineTest, APredicateOwningItsDataThatAlreadyHoldsIsReleasedOnce) {
    auto value = std::make_shared<int>(1);
    long usesAfter = -1;
    runner->StartCoroutine(runner->UntilOwned(value, &usesAfter));
    EXPECT_EQ(usesAfter, 2) << "went on at once: this test's copy and the parameter; the predicate is gone";
    world.RunFrames(2);
    EXPECT_EQ(value.use_count(), 1);
}

TEST_F(RoutineTest, StopByNameStopsOnlyThatName) {
    runner->StartCoroutine("a", runner->Ticker());
    runner->StartCoroutine("b", runner->Ticker());
    world.RunFrames(2);
    // Each ticker counts once at its start and once in each of two frames: 2 x 3 = 6. With "a"
    // stopped, two more frames add 2 for "b", which makes 8.
    EXPECT_EQ(runner->ticks, 6);
    runner->StopCoroutine("a");
    world.RunFrames(2);
    EXPECT_EQ(runner->ticks, 8);
}

TEST_F(RoutineTest, ARoutineStoppingItselfEndsAtItsNextWait) {
    runner->StartCoroutine("self", runner->StopsItself());
    world.RunFrames(2);
    EXPECT_EQ(std::count(runner->notes.begin(), runner->notes.end(), "before"), 1);
    EXPECT_EQ(std::count(runner->notes.begin(), runner->notes.end(), "after"), 0);
    // The stopped routine must also leave the scheduler, not just stay silent.
    EXPECT_EQ(world.engine().world().routines.RunningCount(), 0u);
}

TEST_F(RoutineTest, DeactivationStopsRoutinesButDisablingTheComponentDoesNot) {
    Coroutine ticker = runner->StartCoroutine("tick", runner->Ticker());
    runner->SetEnabled(false);
    world.RunFrames(2);
    // One tick at the start and two from the frames, even though the component was disabled for
    // both.
    EXPECT_EQ(runner->ticks, 3) << "a disabled component keeps its routines";
    EXPECT_TRUE(ticker.IsRunning());
    runner->SetEnabled(true);
    runner->gameObject().SetActive(false);
    EXPECT_FALSE(ticker.IsRunning());
    // Activating the object again does not revive the routine, so the tick count stays where it
    // was.
    runner->gameObject().SetActive(true);
    world.RunFrames(2);
    EXPECT_EQ(runner->ticks, 3) << "deactivation ended it for good";
}

TEST_F(RoutineTest, StartOnAnInactiveObjectIsRefusedAndDestroyEndsRoutines) {
    runner->gameObject().SetActive(false);
    // The handle returned for a refused start converts to false.
    EXPECT_FALSE(runner->StartCoroutine("tick", runner->Ticker()));
    EXPECT_TRUE(world.Logged(LogLevel::Warning, "inactive"));
    runner->gameObject().SetActive(true);
    Coroutine ticker = runner->StartCoroutine("tick", runner->Ticker());
    Object::Destroy(runner);
    world.RunFrames(1);
    // The handle can still be asked after the component that started the routine is gone.
    EXPECT_FALSE(ticker.IsRunning());
    EXPECT_EQ(world.engine().world().routines.RunningCount(), 0u);
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineWithAnError) {
    Coroutine broken = runner->StartCoroutine("broken", runner->Throws());
    world.RunFrames(2);
    EXPECT_FALSE(broken.IsRunning());
    EXPECT_TRUE(world.Logged(LogLevel::Error, "broken routine"));
}

TEST_F(RoutineTest, APredicateThatStopsItsOwnRoutineEndsItSafely) {
    struct Case {
        const char* name;
        std::function<void(Runner&)> stop;
    };
    const Case cases[] = {
        {"StopCoroutine", [](Runner& r) { r.StopCoroutine("waits"); }},
        {"StopAllCoroutines", [](Runner& r) { r.StopAllCoroutines(); }},
        {"deactivation", [](Runner& r) { r.gameObject().SetActive(false); }},
    };
    for (const Case& c : cases) {
        for (bool whileForm : {false, true}) {
            SetUp();
            // The predicate owns its state, so a closure destroyed under it is a read of freed memory.
            auto asked = std::make_shared<int>(0);
            // The first answer must mean "keep waiting", which is false for WaitUntil and true for
            // WaitWhile, hence whileForm itself. The second call stops the routine and then gives
            // the opposite answer, which would let it go on. Reading asked after the stop touches
            // the closure's own state, so the closure has to outlive the stop.
            std::function<bool()> predicate = [this, &c, whileForm, asked] {
                if ((*asked)++ == 0) return whileForm;  // not yet: the routine suspends
                c.stop(*runner);
                return !whileForm && *asked > 0;  // would go on, but the routine has been stopped
            };
            // Drops the test's share, leaving the predicate as the sole owner of the counter;
            // otherwise the test would keep the memory alive and hide an early destruction.
            asked.reset();
            Coroutine waits =
                runner->StartCoroutine("waits", runner->WaitsOn(std::move(predicate), whileForm));
            world.RunFrames(3);
            EXPECT_FALSE(waits.IsRunning()) << c.name << (whileForm ? " in WaitWhile" : " in WaitUntil");
            EXPECT_EQ(std::count(runner->notes.begin(), runner->notes.end(), "after"), 0) << c.name;
            EXPECT_EQ(world.engine().world().routines.RunningCount(), 0u) << c.name;
        }
    }
}

TEST_F(RoutineTest, APredicateThatThrowsAnythingEndsItsRoutineWithAnError) {
    std::function<bool()> predicate = [] {
        // Throws an int, which a handler for std::exception alone would not catch. The frame count
        // condition lets the first check at the start pass, so the throw comes while the routine
        // is waiting.
        if (Time::frameCount > 0) throw 7;
        return false;
    };
    Coroutine waits = runner->StartCoroutine("waits", runner->WaitsOn(std::move(predicate), false));
    world.RunFrames(2);
    EXPECT_FALSE(waits.IsRunning());
    EXPECT_TRUE(world.Logged(LogLevel::Error, "waits"));
    runner->StartCoroutine("tick", runner->Ticker());
    world.RunFrames(2);
    // One tick at the start plus two frames, so the scheduler still works after the exception.
    EXPECT_EQ(runner->ticks, 3) << "the other routines go on";
}

TEST_F(RoutineTest, AwaitingARoutineThatHasEndedGoesOnAtOnce) {
    runner->StartCoroutine("twice", runner->AwaitsOneRoutineTwice());
    world.RunFrames(2);
    // There is one inner-begin, so the second await does not run the routine again, and "twice"
    // follows inner-end within the same phase.
    EXPECT_EQ(runner->notes, (std::vector<std::string>{"inner-begin", "update", "inner-end", "twice", "late",
                                                       "update", "late"}));
}

TEST_F(RoutineTest, RoutinesGoingOnInOnePhaseGoInStartOrderWhateverTheirWait) {
    world.RunFrames(1);  // an odd frame count, so the predicate wait is not met at once
    runner->notes.clear();
    // Kinds are mixed and some repeated, so a scheduler that went through its waits kind by kind
    // would give another order than 0 to 5.
    const int kinds[] = {2, 0, 3, 1, 0, 2};
    for (int i = 0; i < 6; ++i)
        runner->StartCoroutine(runner->NotesAfter(std::to_string(i), kinds[i]));
    // This frame ends all four kinds of wait together: 0.02 s is longer than the 0.01 s waits, and
    // the frame count becomes even.
    world.RunFrames(1, 0.02);
    EXPECT_EQ(runner->notes, (std::vector<std::string>{"update", "0", "1", "2", "3", "4", "5", "late"}));
}

TEST_F(RoutineTest, StoppingManySleepersLeavesTheOthersOnTime) {
    std::vector<Coroutine> sleepers;
    // The due times run from 0.5 s in steps of 0.002 s up to 1.098 s.
    for (int i = 0; i < 300; ++i)
        sleepers.push_back(runner->StartCoroutine(runner->WaitScaled(0.5f + 0.002f * static_cast<float>(i))));
    // Keeps every fourth sleeper, 75 of 300, so the stopped ones lie scattered among those still
    // waiting.
    for (int i = 0; i < 300; ++i)
        if (i % 4 != 0) runner->StopCoroutine(sleepers[static_cast<std::size_t>(i)]);
    EXPECT_EQ(world.engine().world().routines.RunningCount(), 75u);
    // 36 frames of 1/60 s make 0.6 s. Due by then are the kept indices 0, 4, up to 48 (0.596 s),
    // which is 13; index 52 is due at 0.604 s.
    world.RunFrames(36);
    EXPECT_EQ(world.engine().world().routines.RunningCount(), 75u - 13u) << "those due by 0.6 s ended";
    // Brings the total to 1.2 s, past the last kept sleeper, index 296, due at 1.092 s.
    world.RunFor(0.6);
    EXPECT_EQ(world.engine().world().routines.RunningCount(), 0u);
}

// Ended routines hand their records on: a later one runs under its own name and id, and stopping or
// asking after the ended one never reaches it. Once warm, starting one allocates nothing where frames
// are pooled (sanitized builds take every frame from the heap).
TEST_F(RoutineTest, ARoutineStartedAfterOthersEndedTakesTheirPlaceUnderItsOwnName) {
    RoutineScheduler& routines = world.engine().world().routines;
    auto roundOfWaits = [&] {
        for (int i = 0; i < 8; ++i)
            runner->StartCoroutine("wait", runner->WaitScaled(0.05f));
        world.RunFor(0.1);
    };
    // Eight routines start and end together here, leaving records behind for the later starts to
    // take over.
    roundOfWaits();
    const Coroutine ended = runner->StartCoroutine("wait", runner->WaitScaled(0.05f));
    world.RunFor(0.1);
    // The count covers creating the Ticker routine and starting it, and no frame is run in
    // between.
    AllocationCounter::Start();
    const Coroutine ticker = runner->StartCoroutine("tick", runner->Ticker());
    const std::size_t allocations = AllocationCounter::Stop();
    if (RoutineFrames::Pooled()) {
        EXPECT_EQ(allocations, 0u);
    }
    EXPECT_FALSE(ended.IsRunning());
    EXPECT_TRUE(ticker.IsRunning());
    // The old handle and the old name must both miss the ticker, even if it now uses the ended
    // routine's record.
    runner->StopCoroutine(ended);
    runner->StopCoroutine("wait");
    const int ticks = runner->ticks;
    world.RunFrames(3);
    EXPECT_EQ(runner->ticks, ticks + 3) << "stopping the ended routines left the new one running";
    runner->StopCoroutine("tick");
    EXPECT_EQ(routines.RunningCount(), 0u);
}

// A routine polling a condition written in place allocates nothing per wait.
TEST_F(RoutineTest, PollingWaitsAllocateNothingPerWait) {
    for (bool whileForm : {false, true}) {
        SetUp();
        runner->StartCoroutine(runner->PollsEachFrame(50, whileForm));
        RoutineScheduler& routines = world.engine().world().routines;
        // Drives the scheduler directly instead of running world frames. Runner's Update and
        // LateUpdate would add notes, and those allocations would be counted along with the waits.
        auto frame = [&] {
            // Advanced by hand because the predicates compare the frame count with the one noted
            // before the wait.
            ++Time::frameCount;
            routines.ResumeFrameWaits(Time::frameCount, Time::timeAsDouble,
                                      Time::realtimeSinceStartupAsDouble);
        };
        for (int i = 0; i < 5; ++i)
            frame();  // the scheduler's lists reach their size
        AllocationCounter::Start();
        // With the 5 warm-up frames this makes 45 of the 50 rounds, so the routine is still
        // polling when the count stops and its closing note is not measured.
        for (int i = 0; i < 40; ++i)
            frame();
        EXPECT_EQ(AllocationCounter::Stop(), 0u) << (whileForm ? "WaitWhile" : "WaitUntil");
        // 55 frames in all, enough to finish the 50 rounds and write the note.
        for (int i = 0; i < 10; ++i)
            frame();
        EXPECT_EQ(runner->notes, (std::vector<std::string>{"polled"}));
    }
}

}  // namespace
