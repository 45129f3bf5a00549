/*
 * Checks the animation component from outside: a test sets the agent's flags, target or navigation
 * velocity, lets frames pass, and reads back the body's pose and the values and triggers recorded
 * by the animator. The first frame matters, because start-up detaches the body and fills in
 * defaults; state is therefore mostly set after it. Short runs catch the damped beginning of a
 * change and longer ones its settled end. The time scale and the performance switch are static and
 * are put back by the tests that change them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ai/core/ControllerScript.h"
#include "tests/ai/animation/SoldierBodyFixture.h"
#include "tests/support/TestWorld.h"

// The body of a soldier: it leaves the agent at start and follows it, feeds the walk from the agent's
// velocity, turns by the facing rules, and plays its one-shot moves.
namespace {

using namespace soldier_body;

TEST(AnimationScriptTest, TheBodyLeavesTheAgentAndFollowsItAtItsScaledOffset) {
    TestWorld world;
    // The body sits 0.5 above an agent scaled by 2, so the stored offset becomes 1. With the agent
    // moved to (5, 0, -1) the body must then stand at (5, 1, -1).
    Soldier s = MakeSoldier(Vector3(2, 0, 3), 0.0f, Vector3(0, 0.5f, 0), Vector3(2, 2, 2));
    world.RunFrames(1);
    EXPECT_EQ(s.body->parent(), nullptr);
    EXPECT_EQ(s.anim->bodyOffset, Vector3(0, 1, 0)) << "the offset takes the agent's scale";
    s.agent->transform().SetPosition(Vector3(5, 0, -1));
    world.RunFrames(1);
    EXPECT_EQ(s.body->position(), Vector3(5, 1, -1));
}

// Without a body to drive, the component has to switch itself off during start-up instead of
// failing in later frames.
TEST(AnimationScriptTest, ASoldierWithoutABodyHasNoAnimation) {
    TestWorld world;
    GameObject& root = GameObject::Create("Soldier");
    auto& anim = root.AddComponent<CombatAI::AnimationScript>();
    root.AddComponent<CombatAI::BaseScript>();
    world.RunFrames(2);
    EXPECT_FALSE(anim.enabled());
}

TEST(AnimationScriptTest, TheWalkComesFromTheMeasuredVelocityOverTheRunSpeed) {
    struct Case {
        Vector3 velocity;
        float forwards;
        float horizontal;
    };
    // The agent runs at 5 m/s; the body faces +z.
    const Case cases[] = {
        {Vector3(0, 0, 2.5f), 0.5f, 0.0f},
        {Vector3(0, 0, -5), -1.0f, 0.0f},
        {Vector3(2.5f, 0, 0), 0.0f, 0.5f},
        {Vector3(-1, 0, 1), 0.2f, -0.2f},
    };
    // Each velocity component is divided by the run speed of 5. For (-1, 0, 1) that gives 0.2
    // forwards and -0.2 horizontally, while the velocity ratio uses the full length: about 1.41 /
    // 5 = 0.28.
    for (const Case& c : cases) {
        TestWorld world;
        Soldier s = MakeSoldier();
        world.RunFrames(1);
        EXPECT_EQ(s.anim->maxMovementSpeed, s.agent->runSpeed) << "an unset top speed is the run speed";
        s.nav->velocity = c.velocity;
        world.RunFrames(1);
        // Damped: the first frame only starts the way.
        EXPECT_LT(std::abs(s.animator->Get("Forwards")), std::abs(c.forwards) + 1e-6f);
        // Long enough for the damping to settle to within the tolerance of 0.01.
        world.RunFor(1.5);
        EXPECT_NEAR(s.animator->Get("Forwards"), c.forwards, 0.01f) << c.velocity.x << "," << c.velocity.z;
        EXPECT_NEAR(s.animator->Get("Horizontal"), c.horizontal, 0.01f);
        EXPECT_NEAR(s.anim->currentVelocityRatio, c.velocity.magnitude() / 5.0f, 1e-4f);
    }
}

struct FacingCase {
    const char* what;
    /// Where the target stands, relative to the agent (which faces +z and walks forward at 2.5 m/s).
    Vector3 target;
    // Needed for the body to turn towards its target; without it the target's bearing is ignored.
    bool engaging;
    bool sprinting;
    /// Where the body ends up looking, and the sign of its walk.
    Vector3 facing;
    // Zero means that the walk values are not checked for this case, not that the walk must be
    // zero.
    float forwards;
};

// The targets ahead and behind stand about 17 degrees off the line of travel. As the error must
// stay below 2 degrees, the body has to align with the line itself and not with the target. Only
// the target abeam is faced directly.
TEST(AnimationScriptTest, FacingRulesByTargetBearing) {
    const FacingCase cases[] = {
        {"target ahead: face the way of travel", Vector3(3, 0, 10), true, false, Vector3(0, 0, 1), 0.5f},
        {"target abeam: turn to it", Vector3(10, 0, 0), true, false, Vector3(1, 0, 0), 0.0f},
        {"target behind: face it, walk backwards", Vector3(-3, 0, -10), true, false, Vector3(0, 0, -1),
         -0.5f},
        {"not engaging: face the way of travel", Vector3(10, 0, 0), false, false, Vector3(0, 0, 1), 0.0f},
        {"sprinting: face the way of travel", Vector3(10, 0, 0), true, true, Vector3(0, 0, 1), 0.0f},
    };
    for (const FacingCase& c : cases) {
        TestWorld world;
        Soldier s = MakeSoldier();
        GameObject& target = GameObject::Create("Target");
        target.transform().SetPosition(c.target);
        world.RunFrames(1);
        s.agent->engaging = c.engaging;
        s.agent->targetTransform = &target.transform();
        if (c.sprinting) s.anim->StartSprinting();
        s.nav->velocity = Vector3(0, 0, 2.5f);
        // Gives the gradual turn time to finish, even the half circle needed for the target
        // behind.
        world.RunFor(3.0);
        EXPECT_LT(FacingError(*s.body, c.facing), 2.0f) << c.what;
        // Only the along-the-line rule forces the walk to the speed, signed; else it comes from velocity
        // and the body's own facing.
        if (c.forwards != 0.0f) {
            // The walk is 2.5 / 5 = 0.5, positive when the body faces the way of travel and
            // negative when it walks backwards.
            EXPECT_NEAR(s.animator->Get("Forwards"), c.forwards, 0.02f) << c.what;
            EXPECT_NEAR(s.animator->Get("Horizontal"), 0.0f, 0.02f) << c.what;
        }
    }
}

TEST(AnimationScriptTest, CustomRotationAndTheTurnRate) {
    TestWorld world;
    Soldier s = MakeSoldier();
    world.RunFrames(1);
    s.anim->useCustomRotation = true;
    s.anim->directionToFace = Vector3(1, 0.7f, 0);  // only its horizontal part counts
    world.RunFrames(1);
    // The body starts 90 degrees away from the wanted direction. One frame must take off
    // something, but less than 10 degrees.
    const float afterOne = FacingError(*s.body, Vector3(1, 0, 0));
    EXPECT_GT(afterOne, 80.0f) << "the body turns by a share of the angle, not at once";
    EXPECT_LT(afterOne, 90.0f);
    world.RunFor(2.0);
    EXPECT_LT(FacingError(*s.body, Vector3(1, 0, 0)), 1.0f);
    s.anim->StopRot();
    // The new direction is opposite to the current one, so any turning that was still active would
    // show clearly within the second.
    s.anim->directionToFace = Vector3(-1, 0, 0);
    world.RunFor(1.0);
    EXPECT_LT(FacingError(*s.body, Vector3(1, 0, 0)), 1.0f) << "rotation off holds the body";
}

TEST(AnimationScriptTest, PerformanceModeLeavesANearlyFacingBodyAlone) {
    for (const bool performance : {false, true}) {
        TestWorld world;
        Soldier s = MakeSoldier();
        world.RunFrames(1);
        // The switch is static and shared by all soldiers, so it is set only for this pass and
        // cleared at the end of the loop body.
        CombatAI::ControllerScript::pMode = performance;
        // An error of 8 degrees is small enough for performance mode to leave as it is; the normal
        // mode must correct it to under half a degree.
        s.body->SetEulerAngles(Vector3(0, 8, 0));
        world.RunFor(1.0);
        const float left = FacingError(*s.body, Vector3(0, 0, 1));
        if (performance)
            EXPECT_NEAR(left, 8.0f, 0.01f);
        else
            EXPECT_LT(left, 0.5f);
        CombatAI::ControllerScript::pMode = false;
    }
}

TEST(AnimationScriptTest, SprintAndOneShotTriggersNeedTheirParameter) {
    TestWorld world;
    Soldier s = MakeSoldier();
    for (const char* name : {"Sprinting", "Stagger", "Grenade", "DodgeLeft"})
        s.animator->Remove(name);
    world.RunFrames(1);
    s.anim->StartSprinting();
    EXPECT_TRUE(s.anim->isSprinting()) << "the flag changes even without the animator's bool";
    EXPECT_EQ(s.animator->bools.count(Animator::StringToHash("Sprinting")), 0u);
    // A planted walk value: a stagger that is carried out sets it to zero, so 0.7 surviving proves
    // that the refused one returned before touching the walk.
    s.animator->floats[Animator::StringToHash("Forwards")] = 0.7f;
    s.anim->PlayStaggerAnimation();
    s.anim->PlayGrenadeAnimation();
    // False asks for the left dodge, whose parameter was removed, and true for the right one,
    // which still exists and must fire.
    s.anim->PlayDodgingAnimation(false);
    s.anim->PlayDodgingAnimation(true);
    EXPECT_EQ(s.animator->Count("Stagger") + s.animator->Count("Grenade") + s.animator->Count("DodgeLeft"),
              0);
    EXPECT_EQ(s.animator->Count("DodgeRight"), 1);
    EXPECT_EQ(s.animator->Get("Forwards"), 0.7f) << "a refused stagger leaves the walk";
}

TEST(AnimationScriptTest, SprintBoolIsSentOnlyOnChangeAndStaggerStopsTheWalk) {
    TestWorld world;
    Soldier s = MakeSoldier();
    world.RunFrames(1);
    // Start-up may already have sent bools, so the test counts from here: two starts may add one
    // write, and two stops one more.
    const int before = s.animator->boolSets;
    s.anim->StartSprinting();
    s.anim->StartSprinting();
    EXPECT_EQ(s.animator->boolSets - before, 1);
    EXPECT_TRUE(s.animator->Flag("Sprinting"));
    s.anim->StopSprinting();
    s.anim->StopSprinting();
    EXPECT_EQ(s.animator->boolSets - before, 2);
    EXPECT_FALSE(s.animator->Flag("Sprinting"));
    // Unlike StartSprinting, which is only checked for its own bool, this must leave both Engaging
    // and Sprinting set.
    s.anim->ForceSprinting();
    EXPECT_TRUE(s.animator->Flag("Engaging"));
    EXPECT_TRUE(s.animator->Flag("Sprinting"));

    s.animator->floats[Animator::StringToHash("Forwards")] = 0.7f;
    s.animator->floats[Animator::StringToHash("Horizontal")] = -0.3f;
    // No frame runs between this call and the checks, so the walk must be zeroed directly and not
    // damped down.
    s.anim->PlayStaggerAnimation();
    EXPECT_EQ(s.animator->Count("Stagger"), 1);
    EXPECT_EQ(s.animator->Get("Forwards"), 0.0f);
    EXPECT_EQ(s.animator->Get("Horizontal"), 0.0f);
}

TEST(AnimationScriptTest, AStaggeredBodyRidesItsClipAndTheAgentStandsUpThere) {
    TestWorld world;
    Soldier s = MakeSoldier();
    world.RunFrames(1);
    s.animator->rootMotionMove = Animator::StringToHash("Stagger");
    // Thirty frames of -0.02 carry the body to -0.6 on z. The agent stays at the origin until
    // PlaceAgentAtBody moves it to where the clip ended.
    s.animator->rootMotionPerFrame = Vector3(0, 0, -0.02f);
    s.agent->isStaggered = true;
    s.anim->PlayStaggerAnimation();
    world.RunFrames(30);
    EXPECT_NEAR(s.body->position().z, -0.6f, 1e-4f) << "the body does not follow the agent meanwhile";
    EXPECT_EQ(s.agent->transform().position(), Vector3::zero);
    s.anim->PlaceAgentAtBody();
    EXPECT_NEAR(s.agent->transform().position().z, -0.6f, 1e-4f);
}

TEST(AnimationScriptTest, ClosingThePanelStopsEveryEnabledWalkAMomentLater) {
    TestWorld world;
    Soldier walking = MakeSoldier();
    Soldier sleeping = MakeSoldier(Vector3(5, 0, 0));
    world.RunFrames(1);
    for (Soldier* s : {&walking, &sleeping}) {
        s->nav->velocity = Vector3(0, 0, 5);
        // A soldier stood still by a link move keeps what it had, so the reset shows.
        s->anim->onLink = true;
        // Planted at full walk on both soldiers, so a later zero can only come from the reset.
        s->animator->floats[Animator::StringToHash("Forwards")] = 1.0f;
    }
    sleeping.anim->SetEnabled(false);
    CombatAI::AnimationScript::ResetEveryWalk();
    // The reset is delayed: nothing may change after 0.25 seconds, and it must have happened by
    // 0.35.
    world.RunFor(0.25);
    EXPECT_EQ(walking.animator->Get("Forwards"), 1.0f);
    world.RunFor(0.1);
    EXPECT_EQ(walking.animator->Get("Forwards"), 0.0f);
    EXPECT_EQ(sleeping.animator->Get("Forwards"), 1.0f) << "a disabled soldier is not listening";
}

TEST(AnimationScriptTest, MeleeStrikesOnceFacingTheTargetThenHandsTheAgentBack) {
    TestWorld world;
    Soldier s = MakeSoldier();
    GameObject& target = GameObject::Create("Target");
    // The body has to turn half a circle first, which keeps the strike waiting long enough to be
    // observed.
    target.transform().SetPosition(Vector3(0, 0, -2));  // behind the body
    world.RunFrames(1);
    s.agent->targetTransform = &target.transform();
    s.agent->isMeleeing = true;
    s.anim->StartCoroutine("StartMelee", s.anim->StartMelee());
    world.RunFrames(2);
    EXPECT_EQ(s.animator->Count("Melee"), 0) << "no strike while turned away";
    // The strike may come as soon as the error is within maxAngleDeviation; an exact facing is not
    // required.
    ASSERT_TRUE(world.RunUntil([&] { return s.animator->Count("Melee") == 1; }, 3.0));
    EXPECT_LE(FacingError(*s.body, Vector3(0, 0, -1)), s.anim->maxAngleDeviation);
    const double struck = s.animator->FiredAt("Melee");
    ASSERT_TRUE(world.RunUntil([&] { return !s.agent->isMeleeing; }, 5.0));
    // The agent is released one animation length after the strike, not after the start of the
    // turn, so the time is measured from the trigger.
    EXPECT_NEAR(Time::timeAsDouble - struck, s.anim->meleeAnimationLength, 0.05);
    EXPECT_EQ(s.animator->Count("Melee"), 1);
    EXPECT_FALSE(s.anim->useCustomRotation);
}

TEST(AnimationScriptTest, ATimeScaleOfZeroFreezesTheBody) {
    TestWorld world;
    Soldier s = MakeSoldier();
    world.RunFrames(1);
    s.anim->useCustomRotation = true;
    s.anim->directionToFace = Vector3(1, 0, 0);
    s.nav->velocity = Vector3(0, 0, 5);
    // Frames still run at this scale, but with no game time passing. The position must be held as
    // well as the turn and the walk, although the agent has moved 3 metres.
    Time::timeScale = 0.0f;
    s.agent->transform().SetPosition(Vector3(3, 0, 0));
    world.RunFrames(10);
    EXPECT_EQ(s.body->position(), Vector3::zero);
    EXPECT_EQ(s.animator->Get("Forwards"), 0.0f);
    EXPECT_LT(FacingError(*s.body, Vector3(0, 0, 1)), 1e-3f);
    Time::timeScale = 1.0f;
}

}  // namespace
