/*
 * Checks that animation, once warmed up, advances without a single operator new on this thread.
 * One parsed controller drives eight animators and lends its clips to a legacy Animation on a
 * door. After the warm-up frames only the animation system is advanced, between the counter's
 * Start and Stop, with triggers and a cross-fade thrown in. The Walker totals then show that
 * events were really delivered, so a zero count does not come from idle animators.
 */
#include <gtest/gtest.h>

#include "platform/animation/Animation.h"
#include "platform/animation/AnimationSystem.h"
#include "tests/platform/animation/AllocationCounter.h"
#include "tests/platform/animation/AnimationTestSupport.h"
#include "tests/support/TestWorld.h"

namespace {

// Two layers, a cross-fade, triggers, events with arguments and root motion: every per-frame path.
constexpr const char* kBusy = R"({
  "clips": [
    {"name": "Walk", "length": 0.5, "loop": true, "curves": [
      {"path": "Hips", "property": "position", "keys": [[0, 0, 1, 0], [0.25, 0, 0.9, 0], [0.5, 0, 1, 0]]},
      {"path": "Hips/Leg", "property": "rotation", "keys": [[0, 20, 0, 0], [0.25, -20, 0, 0], [0.5, 20, 0, 0]]}
    ], "events": [{"time": 0.1, "function": "Step", "arg": 0.5}, {"time": 0.3, "function": "Say", "arg": "hup"}],
       "rootMotion": {"position": [[0, 0, 0, 0], [0.5, 0, 0, 1]]}},
    {"name": "Fire", "length": 0.25, "curves": [
      {"path": "Hips/Arm", "property": "rotation", "keys": [[0, -90, 0, 0], [0.25, -80, 0, 0]]}
    ]}
  ],
  "parameters": [{"name": "Fire", "type": "trigger"}, {"name": "Speed", "type": "float"}],
  "layers": [
    {"name": "Base", "states": [
      {"name": "Walk", "clip": "Walk", "speedParameter": "Speed",
       "transitions": [{"to": "Walk2", "exitTime": 0.9, "duration": 0.2}]},
      {"name": "Walk2", "clip": "Walk", "transitions": [{"to": "Walk", "exitTime": 0.9, "duration": 0.2}]}
    ]},
    {"name": "Upper", "weight": 0.7, "states": [
      {"name": "Aim"},
      {"name": "Fire", "clip": "Fire", "transitions": [{"to": "Aim", "exitTime": 1, "duration": 0.1}]}
    ], "anyState": [{"to": "Fire", "conditions": [{"parameter": "Fire", "mode": "if"}], "canTransitionToSelf": true}]}
  ]
})";

// Receives the clips' events. The names in its table must match the "function" strings in kBusy,
// and each parameter type its "arg": a number for Step, text for Say.
class Walker : public Behaviour {
public:
    float steps = 0;
    int words = 0;
    void Step(float weight) { steps += weight; }
    void Say(const std::string& word) { words += word == "hup"; }
    const MessageTable& Messages() const override {
        // Built once, on the first call, and shared by every Walker, so that the work falls in the
        // warm-up and not in the counted loop.
        static const MessageTable table(Behaviour::Messages(), {
                                                                   MessageEntry::Of("Step", &Walker::Step),
                                                                   MessageEntry::Of("Say", &Walker::Say),
                                                               });
        return table;
    }
};

TEST(AnimationAllocationTest, AdvancingAnimatorsAllocatesNothing) {
    TestWorld world;
    auto controller = ParseController(kBusy);
    std::vector<Animator*> animators;
    std::vector<Walker*> walkers;
    for (int i = 0; i < 8; ++i) {
        GameObject& soldier = MakeRig("Soldier", {"Hips/Leg", "Hips/Arm"});
        walkers.push_back(&soldier.AddComponent<Walker>());
        Animator& animator = soldier.AddComponent<Animator>(controller);
        // Even-numbered soldiers apply root motion and odd ones do not, so both paths are counted.
        animator.applyRootMotion = i % 2 == 0;
        // Speeds run from 1.0 to 1.7, which spreads the Walk loops, events and fades over
        // different frames.
        animator.SetFloat("Speed", 1.0f + 0.1f * i);
        animators.push_back(&animator);
    }
    // This rig has no Leg or Arm, so some curves of Walk and Fire have no target here.
    GameObject& door = MakeRig("Door", {"Hips"});
    door.AddComponent<Walker>();
    // This pointer refers to the library inside the controller but shares ownership of the whole
    // controller, keeping both alive.
    Animation& legacy = door.AddComponent<Animation>(
        std::shared_ptr<const AnimationClipLibrary>(controller, &controller->library));
    legacy.Play("Walk");
    // 30 frames make 0.5 s, one full Walk at speed 1, which passes its events at 0.1 and 0.3. No
    // trigger is set yet, so the first Fire falls in the counted part.
    world.RunFrames(30, 1.0 / 60.0);  // past every first-time setup (message tables, first events)

    AllocationCounter::Start();
    for (int frame = 0; frame < 240; ++frame) {
        // Fires on frames 0, 7, up to 238, 35 times in all; "canTransitionToSelf" lets a trigger
        // restart Fire while it is still playing.
        if (frame % 7 == 0)
            for (Animator* animator : animators)
                animator->SetTrigger("Fire");
        if (frame == 100) legacy.CrossFade("Fire", 0.2f);
        // Advancing the system directly keeps the rest of a world frame out of the count.
        AnimationSystem::Instance().AdvanceAll();
    }
    // Stopped before the checks, so that nothing the test framework allocates is counted.
    const std::size_t allocations = AllocationCounter::Stop();
    EXPECT_EQ(allocations, 0u);
    EXPECT_GT(walkers[0]->steps, 0.0f) << "events did fire";
    EXPECT_GT(walkers[0]->words, 0);
    // Layer 1 is Upper; which of its two states is current depends on how far the last Fire has
    // run.
    EXPECT_TRUE(animators[0]->GetCurrentAnimatorStateInfo(1).IsName("Fire") ||
                animators[0]->GetCurrentAnimatorStateInfo(1).IsName("Aim"));
}

}  // namespace
