/*
 * Checks how an Animator moves between states: by parameters, triggers, exit times and cross
 * fades, and by direct calls from code. The tests share kMachine, whose clips have no curves, so
 * only state names and times matter. A test changes a parameter or calls Play or CrossFade, runs
 * frames of kStep (0.125 s) and looks at layer 0. Parameter changes are acted on in the next
 * frame, so the number of frames run between a change and a check is part of what is tested. Times
 * are compared exactly, which works because the steps and clip lengths used are binary fractions.
 */
#include <gtest/gtest.h>

#include "tests/platform/animation/AnimationTestSupport.h"
#include "tests/support/TestWorld.h"

namespace {

// A soldier-like machine: locomotion by float, crouch by bool, stance by int, shots by trigger from any
// state, a reload that only idle can start, and a one-shot that returns by exit time.
constexpr const char* kMachine = R"({
  "clips": [
    {"name": "Idle", "length": 1, "loop": true},
    {"name": "Walk", "length": 1, "loop": true},
    {"name": "Fire", "length": 0.5},
    {"name": "Reload", "length": 2},
    {"name": "Die", "length": 0.5}
  ],
  "parameters": [
    {"name": "Forwards", "type": "float"},
    {"name": "Crouching", "type": "bool"},
    {"name": "Stance", "type": "int", "default": 0},
    {"name": "Fire", "type": "trigger"},
    {"name": "Reload", "type": "trigger"},
    {"name": "Stop", "type": "bool"},
    {"name": "Dying", "type": "bool"},
    {"name": "ReloadSpeed", "type": "float", "default": 1}
  ],
  "layers": [{
    "name": "Base",
    "defaultState": "Idle",
    "states": [
      {"name": "Idle", "clip": "Idle", "transitions": [
        {"to": "Walk", "conditions": [{"parameter": "Forwards", "mode": "greater", "threshold": 0.1}]},
        {"to": "Crouch", "conditions": [{"parameter": "Crouching", "mode": "if"}]},
        {"to": "Prone", "conditions": [{"parameter": "Stance", "mode": "equals", "threshold": 2}]},
        {"to": "Reload", "conditions": [{"parameter": "Reload", "mode": "if"}]}
      ]},
      {"name": "Walk", "clip": "Walk", "transitions": [
        {"to": "Idle", "conditions": [{"parameter": "Forwards", "mode": "less", "threshold": 0.1}]},
        {"to": "Idle", "exitTime": 0.5, "conditions": [{"parameter": "Stop", "mode": "if"}]}
      ]},
      {"name": "Crouch", "transitions": [
        {"to": "Idle", "conditions": [{"parameter": "Crouching", "mode": "ifNot"}]}
      ]},
      {"name": "Prone", "transitions": [
        {"to": "Idle", "conditions": [{"parameter": "Stance", "mode": "notEqual", "threshold": 2}]}
      ]},
      {"name": "Fire", "clip": "Fire", "transitions": [{"to": "Idle", "exitTime": 1}]},
      {"name": "Reload", "clip": "Reload", "speedParameter": "ReloadSpeed", "transitions": [{"to": "Idle", "exitTime": 1, "duration": 0.25}]},
      {"name": "Dead", "clip": "Die"}
    ],
    "anyState": [
      {"to": "Fire", "conditions": [{"parameter": "Fire", "mode": "if"}], "canTransitionToSelf": true},
      {"to": "Dead", "conditions": [{"parameter": "Dying", "mode": "if"}]}
    ]
  }]
})";

// Starts each test in Idle at time 0, with the first frame already spent, so the next frame a test
// runs is the first one that advances time or takes a transition.
class AnimatorStateMachineTest : public ::testing::Test {
protected:
    TestWorld world;
    Animator* animator = nullptr;
    void SetUp() override {
        animator = &GameObject::Create("Soldier").AddComponent<Animator>(ParseController(kMachine));
        world.RunFrames(1, kStep);  // the default state shows its start
    }
    // During a cross fade this still answers for the state being left; the destination is seen
    // through GetNextAnimatorStateInfo.
    bool InState(const char* name) const { return animator->GetCurrentAnimatorStateInfo(0).IsName(name); }
    // Counted in clip lengths, not seconds, and not wrapped on a loop. One frame adds 0.125 in the
    // 1 s clips, 0.25 in the 0.5 s clips and 0.0625 in the 2 s Reload.
    float Time() const { return animator->GetCurrentAnimatorStateInfo(0).normalizedTime; }
};

TEST_F(AnimatorStateMachineTest, ParametersDriveTransitions) {
    struct Case {
        const char* what;
        void (*set)(Animator&);
        const char* expected;
        void (*unset)(Animator&);
    };
    // Each row's unset must lead back to Idle, because the next row starts there. Stance goes to 1
    // rather than its default 0, since leaving Prone only asks for a value other than 2.
    const Case cases[] = {
        {"float above threshold", [](Animator& a) { a.SetFloat("Forwards", 0.5f); }, "Walk",
         [](Animator& a) { a.SetFloat("Forwards", 0.0f); }},
        {"bool set", [](Animator& a) { a.SetBool("Crouching", true); }, "Crouch",
         [](Animator& a) { a.SetBool("Crouching", false); }},
        {"int equal", [](Animator& a) { a.SetInteger("Stance", 2); }, "Prone",
         [](Animator& a) { a.SetInteger("Stance", 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(InState("Idle"));
        world.RunFrames(2, kStep);
        EXPECT_TRUE(InState("Idle")) << "nothing set yet";
        c.set(*animator);
        // The transitions used here give no duration, so one frame is enough to arrive, with no
        // fade between the states.
        world.RunFrames(1, kStep);
        EXPECT_TRUE(InState(c.expected));
        EXPECT_EQ(Time(), 0.0f) << "a state begins at its start in the frame it is entered";
        c.unset(*animator);
        world.RunFrames(1, kStep);
        EXPECT_TRUE(InState("Idle"));
    }
}

TEST_F(AnimatorStateMachineTest, ThresholdsAreStrict) {
    animator->SetFloat("Forwards", 0.1f);
    world.RunFrames(3, kStep);
    EXPECT_TRUE(InState("Idle")) << "0.1 is not greater than 0.1";
}

// Fire may restart itself from any state, so a trigger left raised would send the state back to 0
// in every frame and it would never reach its exit time.
TEST_F(AnimatorStateMachineTest, TriggerIsConsumedByTheTransitionItStarts) {
    animator->SetTrigger("Fire");
    animator->SetTrigger("Fire");  // twice in one frame is still one shot
    EXPECT_TRUE(animator->GetBool("Fire"));
    world.RunFrames(1, kStep);
    EXPECT_TRUE(InState("Fire"));
    EXPECT_FALSE(animator->GetBool("Fire"));
    world.RunFrames(4, kStep);  // 0.5 s: the shot ends by its exit time
    EXPECT_TRUE(InState("Idle"));
    world.RunFrames(8, kStep);
    EXPECT_TRUE(InState("Idle")) << "a consumed trigger fires nothing more";
}

TEST_F(AnimatorStateMachineTest, TriggerWaitsUntilSomeTransitionUsesIt) {
    animator->SetFloat("Forwards", 1.0f);
    world.RunFrames(1, kStep);
    ASSERT_TRUE(InState("Walk"));
    animator->SetTrigger("Reload");  // only idle reloads
    world.RunFrames(4, kStep);
    EXPECT_TRUE(InState("Walk"));
    EXPECT_TRUE(animator->GetBool("Reload"));
    animator->SetFloat("Forwards", 0.0f);
    // A layer takes one transition per frame here: this frame goes from Walk to Idle, and the
    // waiting trigger is used in the next one.
    world.RunFrames(1, kStep);
    EXPECT_TRUE(InState("Idle"));
    world.RunFrames(1, kStep);
    EXPECT_TRUE(InState("Reload"));
    EXPECT_FALSE(animator->GetBool("Reload"));
}

TEST_F(AnimatorStateMachineTest, ResetTriggerCancelsAShotNotYetTaken) {
    animator->SetTrigger("Fire");
    animator->ResetTrigger("Fire");
    world.RunFrames(2, kStep);
    EXPECT_TRUE(InState("Idle"));
}

TEST_F(AnimatorStateMachineTest, AnyStateTriggerRestartsTheStateWhenAllowed) {
    animator->SetTrigger("Fire");
    // The first frame enters Fire at 0 and the other two add 0.25 each. The restart below is then
    // visible as a drop from 0.5 to 0.
    world.RunFrames(3, kStep);
    ASSERT_TRUE(InState("Fire"));
    EXPECT_EQ(Time(), 0.5f);
    animator->SetTrigger("Fire");
    world.RunFrames(1, kStep);
    EXPECT_TRUE(InState("Fire"));
    EXPECT_EQ(Time(), 0.0f);
}

TEST_F(AnimatorStateMachineTest, AnyStateHoldingBoolDoesNotRestartItsState) {
    animator->SetBool("Dying", true);
    world.RunFrames(1, kStep);
    ASSERT_TRUE(InState("Dead"));
    // Dying stays true throughout, but its any-state transition does not allow a transition to
    // self. If it restarted Dead, the time would stay at 0 instead of reaching 3 * 0.25 = 0.75.
    world.RunFrames(3, kStep);
    EXPECT_TRUE(InState("Dead"));
    EXPECT_EQ(Time(), 0.75f);
}

TEST_F(AnimatorStateMachineTest, ExitTimeOfAOneShotIsTheFrameItsEndIsReached) {
    animator->SetTrigger("Fire");
    world.RunFrames(1, kStep);  // Fire at 0 (0.5 s long: 0.25 per frame)
    world.RunFrames(3, kStep);
    EXPECT_TRUE(InState("Fire"));
    EXPECT_EQ(Time(), 0.75f);
    // The fourth step brings the time to 1.0, and the transition is taken in that same frame
    // rather than one later.
    world.RunFrames(1, kStep);
    EXPECT_TRUE(InState("Idle"));
}

TEST_F(AnimatorStateMachineTest, FractionalExitTimeOnALoopWaitsForTheNextLoop) {
    animator->SetFloat("Forwards", 1.0f);
    world.RunFrames(1, kStep);
    ASSERT_TRUE(InState("Walk"));
    world.RunFrames(6, kStep);  // 0.75: past this loop's exit point
    // The exit point of 0.5 comes round once per loop, at 0.5, 1.5 and so on, and the condition
    // must hold as it is passed. A plain test for a time of at least 0.5 would leave Walk in the
    // next frame. Forwards stays at 1, so the other way back to Idle is closed.
    animator->SetBool("Stop", true);
    world.RunFrames(5, kStep);  // up to 1.375
    EXPECT_TRUE(InState("Walk"));
    world.RunFrames(1, kStep);  // 1.5: the next loop's exit point
    EXPECT_TRUE(InState("Idle"));
}

TEST_F(AnimatorStateMachineTest, CrossFadeKeepsBothStatesForItsDuration) {
    animator->SetTrigger("Reload");
    world.RunFrames(1, kStep);
    ASSERT_TRUE(InState("Reload"));
    world.RunFrames(16, kStep);  // 2 s: exit time reached, 0.25 s fade to idle begins
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_TRUE(InState("Reload")) << "the source stays current during the fade";
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Idle"));
    // The fade lasts 0.25 s, two frames. It is measured in seconds: as a share of the 2 s Reload
    // clip it would take four.
    world.RunFrames(1, kStep);
    EXPECT_TRUE(animator->IsInTransition(0));
    world.RunFrames(1, kStep);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(InState("Idle"));
    // Idle stood at 0 in the frame the fade began and gained 0.125 in each of the two frames after
    // it.
    EXPECT_EQ(Time(), 0.25f) << "the destination played through the fade";
    EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).nameHash, 0);
}

TEST_F(AnimatorStateMachineTest, NormalizedTimeGrowsPastOneOnAStateThatDoesNotLoop) {
    // Dead has no transition out, so nothing ends the state while its time runs on: 6 * 0.25 =
    // 1.5.
    animator->Play("Dead");
    world.RunFrames(1, kStep);
    world.RunFrames(6, kStep);  // 0.75 s of a 0.5 s clip
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Dead"));
    EXPECT_EQ(info.normalizedTime, 1.5f);
    EXPECT_FALSE(info.loop);
    EXPECT_EQ(info.length, 0.5f);
}

// A state answers to its bare name and to its name with the layer in front, and each form has its
// own hash.
TEST_F(AnimatorStateMachineTest, StateInfoNamesAndHashes) {
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Idle"));
    EXPECT_TRUE(info.IsName("Base.Idle"));
    EXPECT_FALSE(info.IsName("Walk"));
    EXPECT_EQ(info.nameHash, Animator::StringToHash("Idle"));
    EXPECT_EQ(info.fullPathHash, Animator::StringToHash("Base.Idle"));
    EXPECT_TRUE(info.loop);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(3).nameHash, 0) << "a bad layer answers empty info";
    static_assert(Animator::StringToHash("Fire") == AnimatorHash("Fire"),
                  "hashes are compile-time constants");
}

TEST_F(AnimatorStateMachineTest, PlayJumpsAtOnceToAStateAndTime) {
    // The start time is a fraction of the clip, here 0.5 s into 2 s. The first frame shows it
    // unchanged, and the second adds 0.125 / 2 = 0.0625.
    animator->Play("Reload", 0, 0.25f);
    EXPECT_TRUE(InState("Reload")) << "visible before the next evaluation";
    world.RunFrames(1, kStep);
    EXPECT_EQ(Time(), 0.25f);
    world.RunFrames(1, kStep);
    EXPECT_EQ(Time(), 0.3125f);
    animator->Play(Animator::StringToHash("Base.Fire"));
    EXPECT_TRUE(InState("Fire"));
}

TEST_F(AnimatorStateMachineTest, PlayOfAnUnknownStateWarnsOnceAndChangesNothing) {
    animator->Play("Dance");
    animator->Play("Dance");
    world.RunFrames(1, kStep);
    EXPECT_TRUE(InState("Idle"));
    int warnings = 0;
    // The lines are counted because a check that the warning is present would also pass if it came
    // twice.
    for (const auto& [level, line] : world.Log())
        if (level == LogLevel::Warning && line.find("'Dance'") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
}

TEST_F(AnimatorStateMachineTest, CrossFadeFromCode) {
    // Fade over 0.25 s on layer 0, with Dead starting halfway through its clip. The first frame
    // begins the fade without advancing Dead, and two more complete it.
    animator->CrossFade("Dead", 0.25f, 0, 0.5f);
    world.RunFrames(1, kStep);
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_TRUE(InState("Idle"));
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Dead"));
    EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).normalizedTime, 0.5f);
    world.RunFrames(2, kStep);
    EXPECT_TRUE(InState("Dead"));
    EXPECT_FALSE(animator->IsInTransition(0));
}

TEST_F(AnimatorStateMachineTest, SpeedScalesPlayback) {
    animator->speed = 2.0f;
    world.RunFrames(2, kStep);
    EXPECT_EQ(Time(), 0.5f);
    // A negative speed must not play backwards: the time stays at 0.5 instead of falling to 0.25.
    animator->speed = -1.0f;  // counts as stopped
    world.RunFrames(2, kStep);
    EXPECT_EQ(Time(), 0.5f);

    animator->speed = 1.0f;
    animator->Play("Reload");  // 2 s long, sped up by its parameter
    // Set after Play but before the next frame, and still in time to count. The first frame shows
    // 0, and the second adds 0.125 * 4 / 2 = 0.25.
    animator->SetFloat("ReloadSpeed", 4.0f);
    world.RunFrames(2, kStep);
    EXPECT_EQ(Time(), 0.25f);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).speed, 4.0f);
}

TEST_F(AnimatorStateMachineTest, ParameterMistakesWarnAndChangeNothing) {
    animator->SetFloat("Crouching", 1.0f);  // a bool
    animator->SetBool("Fire", true);        // a trigger is set with SetTrigger
    animator->SetInteger("Missing", 3);
    EXPECT_FALSE(animator->GetBool("Crouching"));
    EXPECT_FALSE(animator->GetBool("Fire"));
    EXPECT_EQ(animator->GetInteger("Missing"), 0);
    EXPECT_TRUE(
        world.Logged(LogLevel::Warning, "'Crouching': SetFloat: the parameter is a bool, not a float"));
    EXPECT_TRUE(world.Logged(LogLevel::Warning, "'Missing': SetInteger: no such parameter"));
    EXPECT_TRUE(animator->HasParameter("Forwards"));
    EXPECT_FALSE(animator->HasParameter("Missing"));
    // The eight parameters of kMachine: setting a missing one must not create it.
    EXPECT_EQ(animator->parameterCount(), 8);
}

TEST_F(AnimatorStateMachineTest, ParametersByHashMatchParametersByName) {
    const int forwards = Animator::StringToHash("Forwards");
    animator->SetFloat(forwards, 0.75f);
    EXPECT_EQ(animator->GetFloat("Forwards"), 0.75f);
    animator->SetInteger(Animator::StringToHash("Stance"), 4);
    EXPECT_EQ(animator->GetInteger("Stance"), 4);
}

TEST_F(AnimatorStateMachineTest, DampedFloatApproachesItsTarget) {
    float previous = 0.0f;
    for (int i = 0; i < 10; ++i) {
        // The time step is passed in and no frames run, so the value moves only through these
        // calls. Ten of them cover 1/6 s against a damping time of 0.1 s: each must come closer
        // without passing the target.
        animator->SetFloat("Forwards", 1.0f, 0.1f, 1.0f / 60.0f);
        float now = animator->GetFloat("Forwards");
        EXPECT_GT(now, previous);
        EXPECT_LE(now, 1.0f);
        previous = now;
    }
    EXPECT_GT(previous, 0.5f);
}

}  // namespace
