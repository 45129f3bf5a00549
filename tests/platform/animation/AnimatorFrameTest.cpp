/*
 * Checks where animation sits in the frame and how state callbacks follow the state machine. The
 * first tests slide a bolt whose position tells the elapsed time, and use it to check order within
 * a frame, time scale, pausing and the member count of AnimationSystem. The later ones run an Idle
 * and Roll machine whose StateJournal behaviours write enters and exits into one static list,
 * which the tests compare in order. Those tests must register StateJournal and clear its list
 * before they add the Animator.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/AnimationSystem.h"
#include "platform/time/Time.h"
#include "tests/platform/animation/AnimationTestSupport.h"
#include "tests/support/TestWorld.h"

namespace {

// The bolt moves 4 units in 4 s, so x equals elapsed seconds while normalized time is a quarter of
// that: after 0.5 s x is 0.5 and normalized time 0.125.
constexpr const char* kSlide = R"({
  "clips": [{"name": "Slide", "length": 4, "curves": [
    {"path": "Bolt", "property": "position", "keys": [[0, 0, 0, 0], [4, 4, 0, 0]]}
  ]}],
  "layers": [{"name": "Base", "states": [{"name": "Slide", "clip": "Slide"}]}]
})";

// Reads the bolt in Update and in LateUpdate of every frame.
class BoltWatcher : public Behaviour {
public:
    Transform* bolt = nullptr;
    std::vector<float> seenInUpdate;
    std::vector<float> seenInLateUpdate;
    void Update() override { seenInUpdate.push_back(bolt->localPosition().x); }
    void LateUpdate() override { seenInLateUpdate.push_back(bolt->localPosition().x); }
};

TEST(AnimatorFrameTest, LateUpdateSeesThisFramesPoseAndUpdateTheLastOne) {
    TestWorld world;
    GameObject& gun = MakeRig("Gun", {"Bolt"});
    gun.AddComponent<Animator>(ParseController(kSlide));
    BoltWatcher& watcher = gun.AddComponent<BoltWatcher>();
    watcher.bolt = gun.transform().Find("Bolt");
    world.RunFrames(4, kStep);
    // The pose is written between Update and LateUpdate. The first frame writes time 0, so
    // LateUpdate sees 0 and then one step more per frame, while Update runs one frame behind and
    // starts with the rig's untouched 0.
    EXPECT_EQ(watcher.seenInLateUpdate, (std::vector<float>{0.0f, 0.125f, 0.25f, 0.375f}));
    EXPECT_EQ(watcher.seenInUpdate, (std::vector<float>{0.0f, 0.0f, 0.125f, 0.25f}));
}

// Time of the base layer in clip lengths, so one step of 0.125 s in the 4 s clip adds 0.03125.
float TimeOf(const Animator& animator) {
    return animator.GetCurrentAnimatorStateInfo(0).normalizedTime;
}

TEST(AnimatorFrameTest, UnscaledAnimatorsRunWhileGameTimeStands) {
    TestWorld world;
    Animator& game = MakeRig("World", {"Bolt"}).AddComponent<Animator>(ParseController(kSlide));
    Animator& menu = MakeRig("Menu", {"Bolt"}).AddComponent<Animator>(ParseController(kSlide));
    menu.updateMode = AnimatorUpdateMode::UnscaledTime;
    // Uses up the frame that shows time 0, so the frames below are plain steps for both animators.
    world.RunFrames(1, kStep);
    Time::timeScale = 0.0f;
    world.RunFrames(8, kStep);
    EXPECT_EQ(TimeOf(game), 0.0f);
    EXPECT_EQ(TimeOf(menu), 0.25f);
    Time::timeScale = 0.5f;
    // Eight frames are 1 s unscaled. The menu goes from 0.25 to 0.5, while the game gets half of
    // that second and reaches 0.5 / 4 = 0.125.
    world.RunFrames(8, kStep);
    EXPECT_EQ(TimeOf(game), 0.125f);
    EXPECT_EQ(TimeOf(menu), 0.5f);
}

TEST(AnimatorFrameTest, DisablingPausesWhereItIs) {
    TestWorld world;
    GameObject& gun = MakeRig("Gun", {"Bolt"});
    Animator& animator = gun.AddComponent<Animator>(ParseController(kSlide));
    world.RunFrames(5, kStep);
    ASSERT_EQ(TimeOf(animator), 0.125f);
    // The system is reached through a shared instance, so the test compares against this count and
    // not against a fixed number.
    const std::size_t members = AnimationSystem::Instance().MemberCount();

    animator.SetEnabled(false);
    EXPECT_EQ(AnimationSystem::Instance().MemberCount(), members - 1);
    world.RunFrames(4, kStep);
    EXPECT_EQ(TimeOf(animator), 0.125f);
    // No frame runs between these two calls, so the animator goes from disabled to enabled on an
    // inactive object, which must hold its time just the same.
    animator.SetEnabled(true);
    gun.SetActive(false);
    world.RunFrames(4, kStep);
    EXPECT_EQ(TimeOf(animator), 0.125f);
    gun.SetActive(true);
    // Resuming has no extra frame at a standstill: these four steps add 0.5 s to the 0.5 s from
    // before the pauses, which gives 1 s, so normalized time is 0.25 and x is 1.
    world.RunFrames(4, kStep);
    EXPECT_EQ(TimeOf(animator), 0.25f);
    EXPECT_EQ(gun.transform().Find("Bolt")->localPosition().x, 1.0f);
}

TEST(AnimatorFrameTest, ADestroyedAnimatorLeavesTheFrame) {
    TestWorld world;
    GameObject& gun = MakeRig("Gun", {"Bolt"});
    gun.AddComponent<Animator>(ParseController(kSlide));
    const std::size_t members = AnimationSystem::Instance().MemberCount();
    Object::Destroy(gun);
    // The count is read only after two frames, so the test does not require the animator to leave
    // within the Destroy call itself.
    world.RunFrames(2, kStep);
    EXPECT_EQ(AnimationSystem::Instance().MemberCount(), members - 1);
}

// A state behaviour that writes down what it sees and, on leaving "Roll", clears the bool that led there.
class StateJournal : public StateMachineBehaviour {
public:
    // Static because the animator creates the behaviours from names in the JSON, and those of Idle
    // and Roll have to write into one list. It outlives a test, so it must be cleared before use.
    static inline std::vector<std::string> journal;
    void OnStateEnter(Animator&, const AnimatorStateInfo& state, int layer) override {
        journal.push_back("enter " + Name(state) + " " + std::to_string(layer));
    }
    void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layer) override {
        journal.push_back("exit " + Name(state) + " " + std::to_string(layer));
        // A bool stays set until something clears it. Without this, Idle would find its condition
        // met on return and go back into Roll.
        if (state.IsName("Roll")) animator.SetBool("CanRoll", false);
    }
    static std::string Name(const AnimatorStateInfo& state) {
        // The state is identified by trying known names, so a state added to kRoll needs its name
        // here too or it is noted as "?".
        for (const char* name : {"Idle", "Roll"})
            if (state.IsName(name)) return name;
        return "?";
    }
};

// Idle fades into Roll over 0.25 s once CanRoll is set. Roll goes back at the end of its clip
// without a duration, so by a cut. NotRegistered is a name the tests never register; it must be
// reported without stopping the StateJournal beside it.
constexpr const char* kRoll = R"({
  "clips": [{"name": "Roll", "length": 0.5}, {"name": "Idle", "length": 1, "loop": true}],
  "parameters": [{"name": "CanRoll", "type": "bool"}],
  "layers": [{"name": "Base", "states": [
    {"name": "Idle", "clip": "Idle", "behaviours": ["StateJournal"], "transitions": [
      {"to": "Roll", "duration": 0.25, "conditions": [{"parameter": "CanRoll", "mode": "if"}]}
    ]},
    {"name": "Roll", "clip": "Roll", "behaviours": ["StateJournal", "NotRegistered"], "transitions": [
      {"to": "Idle", "exitTime": 1}
    ]}
  ]}]
})";

TEST(AnimatorStateBehaviourTest, EnterAndExitFollowTheStatesAndMayChangeParameters) {
    TestWorld world;
    // This has to precede AddComponent, which already resolves the behaviour names, as the error
    // checked right after it shows.
    StateBehaviourRegistry::Register<StateJournal>("StateJournal");
    StateJournal::journal.clear();
    Animator& animator = GameObject::Create("Player").AddComponent<Animator>(ParseController(kRoll));
    EXPECT_TRUE(world.Logged(LogLevel::Error, "no state behaviour registered as 'NotRegistered'"));
    ASSERT_NE(animator.GetBehaviour<StateJournal>(), nullptr);

    world.RunFrames(1, kStep);
    EXPECT_EQ(StateJournal::journal, (std::vector<std::string>{"enter Idle 0"}));
    animator.SetBool("CanRoll", true);
    world.RunFrames(1, kStep);  // the fade into Roll begins
    EXPECT_EQ(StateJournal::journal.back(), "enter Roll 0");
    world.RunFrames(2, kStep);  // 0.25 s later it ends
    EXPECT_EQ(StateJournal::journal.back(), "exit Idle 0");
    // Roll's time began with the fade, so it stands at 0.25 s here and two more steps bring it to
    // its full length.
    world.RunFrames(2, kStep);  // Roll is 0.5 s: its exit time cuts back to Idle
    // In a fade the target enters first and the source exits when the fade is over; in a cut the
    // exit comes before the enter.
    EXPECT_EQ(StateJournal::journal, (std::vector<std::string>{"enter Idle 0", "enter Roll 0", "exit Idle 0",
                                                               "exit Roll 0", "enter Idle 0"}));
    EXPECT_FALSE(animator.GetBool("CanRoll")) << "the exit callback cleared it";
    // Four frames would be enough for a second fade into Roll to finish if CanRoll were still set.
    world.RunFrames(4, kStep);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST(AnimatorStateBehaviourTest, PlayLeavesAndEntersThroughTheCallbacks) {
    TestWorld world;
    StateBehaviourRegistry::Register<StateJournal>("StateJournal");
    StateJournal::journal.clear();
    Animator& animator = GameObject::Create("Player").AddComponent<Animator>(ParseController(kRoll));
    world.RunFrames(1, kStep);
    // CanRoll stays false here, so the change comes from Play alone, and it follows the order of a
    // cut.
    animator.Play("Roll");
    world.RunFrames(1, kStep);
    EXPECT_EQ(StateJournal::journal,
              (std::vector<std::string>{"enter Idle 0", "exit Idle 0", "enter Roll 0"}));
}

}  // namespace
