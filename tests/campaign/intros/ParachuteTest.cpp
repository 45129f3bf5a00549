// The intro's parachutist (his chute opens by his events, his hands reach for it and hold the risers,
// his last events end the intro) and the drifting decorative chutes.
#include <gtest/gtest.h>

#include "campaign/intros/ParachuteController.h"
#include "campaign/intros/ParachuteSprite.h"
#include "campaign/screens/SceneStart.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/store/PlayerPrefs.h"
#include "tests/support/TestWorld.h"

namespace {

// Builds a parachutist by hand and calls his animation events and IK passes directly, so each pass
// can be counted without an animation clip. The controller moves from gliding to openingPara, then
// trooping, then landing, and its closing events reach the game through SceneStart, which turns
// Gameplay on and stores the seen flag. The decorative chutes are separate: they run on world time
// and remove themselves.
struct Parachutist {
    GameObject* body;
    ParachuteController* control;
    Animator* animator;
    GameObject* gameplay;
};

Parachutist MakeParachutist() {
    Parachutist made{};
    made.gameplay = &GameObject::Create("Gameplay");
    // Gameplay starts switched off, so finding it active later proves that an event switched it
    // on.
    made.gameplay->SetActive(false);
    auto& start = GameObject::Create("Scene Start").AddComponent<SceneStart>();
    start.Gameplay = made.gameplay;
    made.body = &GameObject::Create("Parachutist");
    made.animator = &made.body->AddComponent<Animator>();
    made.control = &made.body->AddComponent<ParachuteController>();
    made.control->sceneScript = &start;
    // The controller needs four targets for the hands and the look direction; one plain object is
    // made for each.
    for (auto* target : {&made.control->paraTarget, &made.control->leftHandTarget,
                         &made.control->rightHandTarget, &made.control->lookTarget})
        *target = &GameObject::Create("Target").transform();
    return made;
}

TEST(ParachuteTest, TheRightHandReachesForTheChuteOverThirteenPassesThenBothHandsHoldTheRisers) {
    TestWorld world;
    Parachutist p = MakeParachutist();
    world.RunFrames(1);
    EXPECT_EQ(p.control->animator.get(), p.animator);
    // Before the opening event a pass must leave the hand's weight at 0.
    p.control->OnAnimatorIK(0);
    EXPECT_EQ(p.animator->GetIKPositionWeight(AvatarIKGoal::RightHand), 0.0f) << "no reach while gliding";
    p.control->OpeningParachute();
    EXPECT_EQ(p.control->currentState, ParachuteController::state::openingPara);
    // Each pass adds 0.075 to the weight, so the thirteenth reaches 0.975 and the state is still
    // openingPara.
    for (int pass = 1; pass <= 13; ++pass) {
        p.control->OnAnimatorIK(0);
        EXPECT_NEAR(p.animator->GetIKPositionWeight(AvatarIKGoal::RightHand), 0.075f * float(pass), 1e-4f);
        EXPECT_EQ(p.control->currentState, ParachuteController::state::openingPara) << "pass " << pass;
    }
    // Another step would bring the weight to 1.05, past full reach. The fourteenth pass instead
    // changes the state to trooping and resets targetWeight to 0; the full weights on the hands
    // are checked after the pass that follows.
    p.control->OnAnimatorIK(0);
    EXPECT_EQ(p.control->currentState, ParachuteController::state::trooping);
    EXPECT_EQ(p.control->targetWeight, 0.0f);
    p.control->OnAnimatorIK(0);
    EXPECT_EQ(p.animator->GetIKPositionWeight(AvatarIKGoal::LeftHand), 1.0f);
    EXPECT_EQ(p.animator->GetIKRotationWeight(AvatarIKGoal::RightHand), 1.0f);
    p.control->StartLanding();
    EXPECT_EQ(p.control->currentState, ParachuteController::state::landing);
}

TEST(ParachuteTest, EitherClosingEventEndsTheIntro) {
    for (bool delayed : {false, true}) {
        // Each round gets a new world and parachutist, so the second event cannot pass on what the
        // first one left behind.
        TestWorld world;
        Parachutist p = MakeParachutist();
        delayed ? p.control->DelayedStart() : p.control->StartGame();
        EXPECT_TRUE(p.gameplay->activeSelf());
        EXPECT_EQ(PlayerPrefs::GetInt("HasSeenScene"), 1);
    }
}

// The controller is given no scene script and no targets either, so the calls below also cover
// those references being unset.
TEST(ParachuteTest, WithoutAnAnimatorThePassesAndEventsChangeNothingButTheState) {
    TestWorld world;
    auto& body = GameObject::Create("Parachutist");
    auto& control = body.AddComponent<ParachuteController>();
    world.RunFrames(1);
    control.OpeningParachute();
    control.OnAnimatorIK(0);
    control.OpenParachute();
    control.ChangeSpeed();
    control.StartGame();
    EXPECT_EQ(control.targetWeight, 0.0f);
}

TEST(ParachuteTest, ADecorativeChuteDriftsForwardTurningAndIsGoneWithinFiveAndAHalfSeconds) {
    TestWorld world;
    auto& chute = GameObject::Create("Chute");
    auto& sprite = chute.AddComponent<ParachuteSprite>();
    // The Ref turns false once the object is destroyed, so it can be tested at the end, when the
    // plain reference must no longer be used.
    Ref<GameObject> alive = &chute;
    world.RunFrames(1);
    // Speed and turn rate differ from chute to chute, so the test checks their ranges and not
    // exact values.
    EXPECT_GE(sprite.speed, 0.35f);
    EXPECT_LE(sprite.speed, 0.5f);
    EXPECT_GE(sprite.rotSpeed, -3.5f);
    EXPECT_LE(sprite.rotSpeed, 3.5f);
    const float z = chute.transform().position().z;
    world.RunFor(1.0);
    EXPECT_GT(chute.transform().position().z, z);
    // The chute turns while it drifts, so x would leave 0 if it moved along its own forward
    // direction.
    EXPECT_NEAR(chute.transform().position().x, 0.0f, 1e-4f) << "along the world's forward axis";
    // This brings the chute's age to about 2.9 seconds, just short of three. The 2.7 that follow
    // make about 5.6, past the latest end of 5.5.
    world.RunFor(1.9);
    EXPECT_TRUE(alive) << "not before three seconds";
    world.RunFor(2.7);
    EXPECT_FALSE(alive);
}

}  // namespace
