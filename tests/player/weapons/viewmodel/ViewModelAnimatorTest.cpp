/*
 * Checks what the view model tells its animators: one gait flag at a time from the motor's state,
 * and a hop for a jump or a landing. Each test parses a small controller from JSON, puts it on a
 * new Animator and hands that to the sights or the pivot. It then writes motor state or calls the
 * play methods, and runs two frames before reading the animator.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/animation/AnimationAssets.h"
#include "platform/animation/Animator.h"
#include "tests/player/weapons/viewmodel/ViewModelTestWorld.h"

// The view model's animators: the camera-and-weapon gait states and the pivot's jump and landing.
namespace {

// The single state needs no transitions, because the gait test reads the parameters and not the
// current state.
constexpr const char* kGaits = R"({
  "clips": [{"name": "Loop", "length": 1, "loop": true}],
  "parameters": [
    {"name": "Walking", "type": "bool"},
    {"name": "Sprinting", "type": "bool"},
    {"name": "Idle", "type": "bool"}
  ],
  "layers": [{"name": "Base", "defaultState": "Still", "states": [{"name": "Still", "clip": "Loop"}]}]
})";

// Each hop lasts 0.5 seconds and returns to Rest at exitTime 1, the end of its clip. The anyState
// transitions let a trigger start a hop whatever state is current.
constexpr const char* kPivot = R"({
  "clips": [{"name": "Hop", "length": 0.5}],
  "parameters": [
    {"name": "WeaponJump", "type": "trigger"},
    {"name": "WeaponLand", "type": "trigger"}
  ],
  "layers": [{
    "name": "Base",
    "defaultState": "Rest",
    "states": [
      {"name": "Rest"},
      {"name": "Jump", "clip": "Hop", "transitions": [{"to": "Rest", "exitTime": 1}]},
      {"name": "Land", "clip": "Hop", "transitions": [{"to": "Rest", "exitTime": 1}]}
    ],
    "anyState": [
      {"to": "Jump", "conditions": [{"parameter": "WeaponJump", "mode": "if"}]},
      {"to": "Land", "conditions": [{"parameter": "WeaponLand", "mode": "if"}]}
    ]
  }]
})";

std::shared_ptr<const AnimatorController> Controller(const char* json) {
    std::string error;
    auto controller = AnimationAssets::Parse(json, "test", error);
    EXPECT_NE(controller, nullptr) << error;
    return controller;
}

class ViewModelAnimatorTest : public ViewModelTestWorld {};

TEST_F(ViewModelAnimatorTest, TheGaitStateFollowsThePlayer) {
    struct Case {
        const char* what;
        bool moving;
        bool sprint;
        bool grounded;
        const char* state;
    };
    const Case cases[] = {
        {"standing", false, false, true, "Idle"},
        {"walking", true, false, true, "Walking"},
        {"sprinting", true, true, true, "Sprinting"},
        {"sprinting through the air", true, true, false, "Idle"},
        {"walking through the air", true, false, false, "Idle"},
    };
    LoadRig();
    GameObject& holder = GameObject::Create("Camera And Weapon Animations");
    Animator& animator = holder.AddComponent<Animator>();
    animator.SetController(Controller(kGaits));
    Sights().CamAndWeapAnimator = &animator;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Walker().moving = c.moving;
        Walker().sprintActive = c.sprint;
        Walker().grounded = c.grounded;
        Walker().inputY = 1.0f;
        world.RunFrames(2);
        // All three flags are read, so one left set by the previous case fails as surely as a
        // missing one.
        for (const char* state : {"Walking", "Sprinting", "Idle"})
            EXPECT_EQ(animator.GetBool(state), std::string(state) == c.state) << state;
    }
}

TEST_F(ViewModelAnimatorTest, ThePivotHopsOnAJumpAndALandingOnlyWhenTheMotorAsksForIt) {
    LoadRig();
    GameObject& holder = GameObject::Create("Pivot Animations");
    Animator& animator = holder.AddComponent<Animator>();
    animator.SetController(Controller(kPivot));
    Pivot().PivotAnimatorComponent = &animator;
    Pivot().PlayJumpAnim();
    world.RunFrames(2);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Jump"));
    // One second outlasts the 0.5 second hop, so the landing starts from Rest.
    world.RunFor(1.0);
    Pivot().PlayLandAnim();
    world.RunFrames(2);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Land"));
    world.RunFor(1.0);
    // The landing hop has ended by now, so finding Rest after this call means that the jump was
    // refused and not merely finished.
    Walker().jumpingAnims = false;
    Pivot().PlayJumpAnim();
    world.RunFrames(2);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Rest"));
}

}  // namespace
