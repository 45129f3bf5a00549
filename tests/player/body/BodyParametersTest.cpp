/*
 * Feeds hand-made motion and weapon states to BodyParameters frame by frame, without a scene or a
 * player. Each test keeps its own clock and advances it by the same step it passes on, and that
 * clock has to run on through the whole test because actions are recognised by start times on it.
 * Settled values are read after enough frames for the easing to finish, while triggers that last
 * one frame are counted as the frames go by.
 */
#include <gtest/gtest.h>

#include "player/body/BodyParameters.h"

namespace {

constexpr float kFrame = 1.0f / 30.0f;

// Runs `seconds` of frames of the same motion and weapon, from `start`.
void Steps(BodyParameters& body, const BodyMotion& motion, const BodyWeapon& weapon, float& now,
           float seconds) {
    // The clock is the caller's, so successive calls continue one timeline. A length between two
    // frames is rounded up: 0.05 s runs two steps.
    for (float t = 0.0f; t < seconds; t += kFrame) {
        now += kFrame;
        body.Step(motion, weapon, now, kFrame);
    }
}

// Sets just the stick and the moving flag; everything else keeps its default, so a test adds the
// one flag its case is about.
BodyMotion Moving(float x, float y) {
    BodyMotion motion;
    motion.inputX = x;
    motion.inputY = y;
    motion.moving = true;
    return motion;
}

TEST(BodyParametersTest, TheLegsFollowTheMotion) {
    struct Case {
        const char* what;
        BodyMotion motion;
        int state;
        int direction;
        float speed;
    };
    BodyMotion sprint = Moving(0, 1);
    sprint.sprinting = true;
    BodyMotion crouchWalk = Moving(-1, 0);
    crouchWalk.crouched = true;
    BodyMotion crouched;
    crouched.crouched = true;
    BodyMotion crawl = Moving(0, -1);
    crawl.prone = true;
    BodyMotion air = Moving(0, 1);
    air.grounded = false;
    BodyMotion diving;
    // Rising or diving has no stick input here, yet it must count as swimming forward at full
    // speed, unlike floating.
    diving.swimming = true;
    diving.swimUpOrDown = true;
    BodyMotion floating;
    floating.swimming = true;
    // The stronger axis decides the direction: (0.2, -0.8) is backward and (0.9, 0.3) is right.
    // Speed goes by the way of moving, not by how far the stick is pushed: 0.5 crouched or
    // crawling, 1 walking, 2 sprinting.
    const Case cases[] = {
        {"standing", BodyMotion{}, BodyParameters::Stand, BodyParameters::NoDir, 0.0f},
        {"walking on", Moving(0, 1), BodyParameters::Walk, BodyParameters::Forward, 1.0f},
        {"walking back", Moving(0.2f, -0.8f), BodyParameters::Walk, BodyParameters::Backward, 1.0f},
        {"strafing right", Moving(0.9f, 0.3f), BodyParameters::Walk, BodyParameters::Right, 1.0f},
        {"sprinting", sprint, BodyParameters::Sprint, BodyParameters::Forward, 2.0f},
        {"crouch-walking left", crouchWalk, BodyParameters::CrouchWalk, BodyParameters::Left, 0.5f},
        {"crouching", crouched, BodyParameters::Crouch, BodyParameters::NoDir, 0.0f},
        {"crawling back", crawl, BodyParameters::ProneMove, BodyParameters::Backward, 0.5f},
        {"in the air", air, BodyParameters::Air, BodyParameters::Forward, 1.0f},
        {"rising or diving swims forward", diving, BodyParameters::Swim, BodyParameters::Forward, 1.0f},
        {"floating", floating, BodyParameters::Swim, BodyParameters::NoDir, 0.0f},
    };
    for (const Case& c : cases) {
        // A new body for each case keeps easing and transitions from carrying over, and 2 s bring
        // the eased values within 0.01 of their goal.
        BodyParameters body;
        float now = 0.0f;
        Steps(body, c.motion, BodyWeapon{}, now, 2.0f);
        EXPECT_EQ(body.moveState, c.state) << c.what;
        EXPECT_EQ(body.moveDir, c.direction) << c.what;
        EXPECT_NEAR(body.forwardSpeed, c.speed, 0.01f) << c.what;
        EXPECT_NEAR(body.moveX, c.motion.inputX, 0.01f) << c.what;
        EXPECT_NEAR(body.swimBlend, c.motion.swimming ? 1.0f : 0.0f, 0.01f) << c.what;
    }
}

TEST(BodyParametersTest, MovementEasesInRatherThanJumping) {
    BodyParameters body;
    float now = 0.0f;
    // A single step from rest: the values must have begun to move but still be less than half a
    // unit along.
    body.Step(Moving(1, 1), BodyWeapon{}, now += kFrame, kFrame);
    EXPECT_GT(body.moveY, 0.0f);
    EXPECT_LT(body.moveY, 0.5f);
    EXPECT_GT(body.strafeAmt, 0.0f);
    EXPECT_LT(body.forwardSpeed, 0.5f);
}

TEST(BodyParametersTest, GoingProneAndGettingUpPlayTheirTransitionsForTheirLength) {
    BodyParameters body;
    float now = 0.0f;
    BodyMotion prone;
    prone.prone = true;
    // Standing for half a second first gives the body a posture to change from.
    Steps(body, BodyMotion{}, BodyWeapon{}, now, 0.5f);
    EXPECT_EQ(body.proneTransition, BodyParameters::NoTransition)
        << "no transition for how the player started";
    Steps(body, prone, BodyWeapon{}, now, 0.1f);
    EXPECT_EQ(body.proneTransition, BodyParameters::GoingProne);
    // With the 0.1 s already played, one more full length is certain to pass the end of the
    // transition.
    Steps(body, prone, BodyWeapon{}, now, body.proneTransitionLength);
    EXPECT_EQ(body.proneTransition, BodyParameters::NoTransition);
    Steps(body, BodyMotion{}, BodyWeapon{}, now, 0.1f);
    EXPECT_EQ(body.proneTransition, BodyParameters::GettingUp);
}

TEST(BodyParametersTest, TheArmsAndTriggersFollowTheWeapon) {
    struct Case {
        const char* what;
        BodyWeapon weapon;
        int arms;
        bool shotgun;
    };
    BodyWeapon rifle;
    rifle.present = true;
    // A weapon counts as empty hands until this is cleared, which is why the case with only the
    // present flag set expects unarmed arms.
    rifle.unarmed = false;
    BodyWeapon pistol = rifle;
    pistol.pistol = true;
    BodyWeapon shotgun = rifle;
    shotgun.shotgun = true;
    BodyWeapon knife = rifle;
    knife.melee = true;
    BodyWeapon hands;
    hands.present = true;
    const Case cases[] = {
        {"nothing in hand", BodyWeapon{}, BodyParameters::Unarmed, false},
        {"empty hands", hands, BodyParameters::Unarmed, false},
        {"rifle", rifle, BodyParameters::TwoHanded, false},
        {"pistol", pistol, BodyParameters::OneHanded, false},
        {"shotgun", shotgun, BodyParameters::TwoHanded, true},
        {"knife", knife, BodyParameters::Melee, false},
    };
    for (const Case& c : cases) {
        BodyParameters body;
        float now = 0.0f;
        Steps(body, BodyMotion{}, c.weapon, now, 0.5f);
        EXPECT_EQ(body.armsState, c.arms) << c.what;
        EXPECT_EQ(body.shotgunAnim, c.shotgun) << c.what;
        // The tolerance of 0.06 accepts armed weights from 0.89 to 1.01, so the weight need not
        // have settled exactly after half a second.
        EXPECT_NEAR(body.torsoLayerWeight, c.arms == BodyParameters::Unarmed ? 0.0f : 0.95f, 0.06f) << c.what;
    }
}

TEST(BodyParametersTest, ReloadFireAndPullTriggerOncePerActionAndTheShotIsTakenBackWhenOver) {
    BodyParameters body;
    BodyWeapon rifle;
    rifle.present = true;
    rifle.unarmed = false;
    rifle.fireRate = 0.1f;
    float now = 0.0f;
    int reloads = 0, fires = 0, resets = 0, pulls = 0;
    // Each trigger adds one for every frame it is up, so a total of 1 proves both that it fired
    // and that it lasted a single frame. The weapon is captured by reference, so changes made
    // between calls are seen.
    const auto frames = [&](float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) {
            now += kFrame;
            body.Step(BodyMotion{}, rifle, now, kFrame);
            reloads += body.reloadTrigger;
            fires += body.fireTrigger;
            resets += body.fireReset;
            pulls += body.pullTrigger;
        }
    };
    frames(0.2f);
    // A new start time is what marks a new reload; it then stays unchanged for a second and must
    // not trigger again.
    rifle.reloadStartTime = now;
    frames(1.0f);
    EXPECT_EQ(reloads, 1);
    EXPECT_FLOAT_EQ(body.reloadDurationAmt, body.reloadDurationRifle);
    rifle.shootStartTime = now;
    // Half a second is well past the fire rate of 0.1 s, so the shot begins and is also taken back
    // within this stretch.
    frames(0.5f);
    EXPECT_EQ(fires, 1);
    EXPECT_EQ(resets, 1);
    // The pull is held for many frames but counts once, when it begins; letting go adds nothing.
    rifle.pulling = true;
    frames(0.5f);
    rifle.pulling = false;
    frames(0.1f);
    EXPECT_EQ(pulls, 1);
}

TEST(BodyParametersTest, StandingStillLongEnoughPlaysTheIdleFlourish) {
    BodyParameters body;
    float now = 0.0f;
    int idles = 0;
    // Two and a half delays have room for a flourish after the first and the second, while the
    // third isn't due yet.
    for (float t = 0.0f; t < body.idleDelay * 2.5f; t += kFrame) {
        now += kFrame;
        body.Step(BodyMotion{}, BodyWeapon{}, now, kFrame);
        idles += body.idleTrigger;
    }
    EXPECT_EQ(idles, 2);
    Steps(body, Moving(0, 1), BodyWeapon{}, now, body.idleDelay * 2.0f);
    EXPECT_FALSE(body.idleTrigger);
}

}  // namespace
