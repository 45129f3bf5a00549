/*
 * Checks the calls the motor makes on the weapon in hand and on the weapon pivot, seen through
 * what they leave behind. Two of the tests swap in small animator graphs written here as JSON, so
 * that a trigger shows up as a named state a check can read. Input goes through the fixture's Tap,
 * and the fixture's Load must come first because the accessors dereference the player it finds.
 * The last test uses no animator and follows the motor's prone flags against the height of the
 * player's capsule.
 */
#include <memory>
#include <string>

#include "platform/animation/AnimationAssets.h"
#include "platform/animation/Animator.h"
#include "platform/physics/CapsuleCollider.h"
#include "player/weapons/WeaponBehavior.h"
#include "player/weapons/WeaponPivot.h"
#include "tests/player/MotorTestWorld.h"

// What the motor tells the weapon in hand and its pivot: a jump and a landing, the gun going down, the
// rise out of prone.
namespace {

// Both hops can start from any state on their trigger and return to Rest once the 0.2 s clip has
// played through. A check for Jump or Land therefore has to come within that time of the trigger;
// later it would find Rest again.
constexpr const char* kPivotHops = R"({
  "clips": [{"name": "Hop", "length": 0.2}],
  "parameters": [{"name": "WeaponJump", "type": "trigger"}, {"name": "WeaponLand", "type": "trigger"}],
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

class MotorWeaponCallsTest : public MotorTestWorld {
protected:
    WeaponBehavior& Weapon() { return *player->WeaponBehaviorComponent; }

    // The weapon in hand is drawing back a throw.
    void StartPull() {
        Weapon().pullAnimState = true;
        Weapon().fireHoldTimer = 1.0f;
    }
    bool Pulling() { return Weapon().pullAnimState; }
};

TEST_F(MotorWeaponCallsTest, TheGunHopsOnTheJumpAndDipsOnTheLanding) {
    Load();
    std::string error;
    auto controller = AnimationAssets::Parse(kPivotHops, "pivot", error);
    ASSERT_NE(controller, nullptr) << error;
    Animator& animator = GameObject::Create("Pivot Hops").AddComponent<Animator>();
    animator.SetController(controller);
    // The pivot's animator is replaced before the jump, so the triggers the motor causes reach
    // this graph.
    player->WeaponPivotComponent->PivotAnimatorComponent = &animator;

    Tap(&MotorInput::jumpPress);
    ASSERT_TRUE(Walker().jumping);
    world.RunFrames(1);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Jump"));
    ASSERT_TRUE(world.RunUntil([&] { return Walker().grounded && !Walker().jumping; }, 3.0));
    // Only a few frames may pass here, since Land falls back to Rest after 0.2 s.
    world.RunFrames(2);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Land"));
}

// No state has a transition of its own back to Rest, so a pose stays until the other trigger
// fires. That lets a check made much later still tell which trigger came last.
constexpr const char* kWeaponPoses = R"({
  "parameters": [{"name": "Pull", "type": "trigger"}, {"name": "Neutral", "type": "trigger"}],
  "layers": [{
    "name": "Base",
    "defaultState": "Rest",
    "states": [{"name": "Rest"}, {"name": "Pulled"}, {"name": "Neutral"}],
    "anyState": [
      {"to": "Pulled", "conditions": [{"parameter": "Pull", "mode": "if"}]},
      {"to": "Neutral", "conditions": [{"parameter": "Neutral", "mode": "if"}]}
    ]
  }]
})";

// Lowering the gun lets go of a pull and puts the weapon back at rest once; held down, it is not put back
// again, and the next lowering does it again.
TEST_F(MotorWeaponCallsTest, LoweringTheGunLetsGoOfAPullOncePerLowering) {
    Load();
    std::string error;
    auto controller = AnimationAssets::Parse(kWeaponPoses, "weapon", error);
    ASSERT_NE(controller, nullptr) << error;
    Animator& animator = GameObject::Create("Weapon Poses").AddComponent<Animator>();
    animator.SetController(controller);
    Weapon().weaponAnimator = &animator;
    auto pose = [&](const char* state) { return animator.GetCurrentAnimatorStateInfo(0).IsName(state); };

    StartPull();
    animator.SetTrigger("Pull");
    world.RunFrames(2);
    ASSERT_TRUE(Pulling()) << "a raised gun keeps its pull";
    ASSERT_TRUE(pose("Pulled"));
    // Holding an object is what lowers the gun here; hideWeapon is asserted next so that the
    // checks after it really concern a lowered gun.
    Walker().holdingObject = true;
    world.RunFrames(2);
    ASSERT_TRUE(Walker().hideWeapon);
    EXPECT_FALSE(Pulling());
    EXPECT_EQ(Weapon().fireHoldTimer, 0.0f);
    EXPECT_TRUE(pose("Neutral"));

    // Pull is fired by hand while the gun is still down. If the motor sent Neutral on each lowered
    // frame, the pose would not still be Pulled after half a second.
    animator.SetTrigger("Pull");
    world.RunFor(0.5);
    EXPECT_TRUE(pose("Pulled")) << "still the same lowering";
    // The gun has to come up for a moment before it can count as lowered again; without these
    // frames the second Neutral would not be expected.
    Walker().holdingObject = false;
    world.RunFrames(2);
    Walker().holdingObject = true;
    world.RunFrames(2);
    EXPECT_TRUE(pose("Neutral")) << "a second lowering";
}

// Standing up from prone is a rise until the body is at full height; crouching from prone is none.
TEST_F(MotorWeaponCallsTest, TheRiseOutOfProneLastsUntilTheBodyStandsTall) {
    Load();
    Tap(&MotorInput::proneHold);
    ASSERT_TRUE(Walker().prone);
    world.RunFor(1.0);
    EXPECT_FALSE(Walker().proneRisen);
    Tap(&MotorInput::proneHold);
    ASSERT_FALSE(Walker().prone);
    EXPECT_TRUE(Walker().proneRisen);
    const CapsuleCollider& capsule = *player->GetComponent<CapsuleCollider>();
    // Leaving prone clears the flag at once but the capsule grows over time, so it must still be
    // short of full height here. The rise ends only when the two heights match.
    EXPECT_LT(capsule.height(), Walker().standingCapsuleheight);
    ASSERT_TRUE(world.RunUntil([&] { return !Walker().proneRisen; }, 3.0));
    EXPECT_FLOAT_EQ(capsule.height(), Walker().standingCapsuleheight);

    world.RunFor(1.0);
    Tap(&MotorInput::proneHold);
    ASSERT_TRUE(Walker().prone);
    world.RunFor(1.0);
    // From prone again, but to a crouch this time: the body stops below full height, so no rise
    // may be reported.
    Tap(&MotorInput::crouchHold);
    ASSERT_TRUE(Walker().crouched);
    EXPECT_FALSE(Walker().proneRisen);
}

}  // namespace
