/*
 * Drives AnimationScript::Parkour on a fixture soldier and reads the result from three places: the
 * recorder's trigger log, the body transform and the onLink flag. The tests run a frame after
 * MakeSoldier so the components have started, call Parkour, then step the world. The move's
 * trigger marks the end of the approach, and onLink going false marks the landing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/ai/animation/SoldierBodyFixture.h"
#include "tests/support/TestWorld.h"

// Crossing a navigation link: the body glides to the link's start, turns along it, plays the vault or
// leap for its length, and the agent lands where the body came down.
namespace {

using namespace soldier_body;

// The name is both the move given to Parkour and the trigger looked up in the recorder. Length is
// the seconds from that trigger to the landing, and angle is the facing error in degrees within
// which the move may start.
struct MoveCase {
    const char* name;
    float length;
    float angle;
};

const MoveCase kMoves[] = {{"Vault", 1.5f, 10.0f}, {"Leap", 1.5f, 15.0f}, {"Climb", 3.0f, 15.0f}};

TEST(LinkMoveTest, EachMovePlaysForItsLengthAfterTheGlideAndTheTurn) {
    for (const MoveCase& m : kMoves) {
        TestWorld world;
        Soldier s = MakeSoldier();
        world.RunFrames(1);
        const double start = Time::timeAsDouble;
        // The link starts 1 m ahead; the agent runs at 5 m/s, so the glide takes 0.2 s.
        s.anim->Parkour(Vector3(0, 0, 4), m.name, Vector3(0, 3, 1));
        EXPECT_TRUE(s.anim->onLink);
        ASSERT_TRUE(world.RunUntil([&] { return s.animator->Count(m.name) == 1; }, 2.0)) << m.name;
        const double fired = s.animator->FiredAt(m.name);
        // The start at (0, 3, 1) is 1 m away on the ground, and its height of 3 must not count: 1
        // / 5 = 0.2 s. The upper bound leaves 0.15 s for the turn and frame rounding.
        EXPECT_GE(fired - start, 0.2) << m.name << ": not before the glide is over";
        EXPECT_LT(fired - start, 0.35) << m.name;
        EXPECT_NEAR(s.body->position().z, 1.0f, 1e-4f) << "the glide ends at the link's start";
        EXPECT_NEAR(s.body->position().y, 0.0f, 1e-4f) << "at the agent's own height";
        EXPECT_FALSE(s.anim->currentlyRotating) << "the move plays unturned";
        ASSERT_TRUE(world.RunUntil([&] { return !s.anim->onLink; }, 4.0)) << m.name;
        EXPECT_NEAR(Time::timeAsDouble - fired, m.length, 0.05) << m.name;
        EXPECT_TRUE(s.anim->currentlyRotating);
        EXPECT_FALSE(s.anim->useCustomRotation);
        EXPECT_EQ(s.nav->linksCompleted, 1);
    }
}

TEST(LinkMoveTest, TheMoveWaitsUntilTheBodyFacesTheLinkWithinItsAngle) {
    for (const MoveCase& m : kMoves) {
        TestWorld world;
        Soldier s = MakeSoldier();
        world.RunFrames(1);
        s.anim->turnSpeed = 0.0f;  // the body stays 12 degrees off the link
        s.body->SetEulerAngles(Vector3(0, 12, 0));
        s.anim->Parkour(Vector3(0, 0, 4), m.name, Vector3::zero);
        world.RunFor(4.0);
        // The 12 degree error lies between the limits: Vault (10) must not fire, while Leap and
        // Climb (15) must.
        EXPECT_EQ(s.animator->Count(m.name), m.angle > 12.0f ? 1 : 0) << m.name;
    }
}

TEST(LinkMoveTest, ALinkStartingUnderfootNeedsNoGlide) {
    TestWorld world;
    Soldier s = MakeSoldier(Vector3(4, 0, 4));
    world.RunFrames(1);
    s.anim->Parkour(Vector3(0, 0, 1), "Vault", Vector3(4, 0, 4));
    world.RunFrames(3);
    const Vector3 at = s.body->position();
    // The glide distance is zero here, so a division by it would show up as a non-finite position.
    EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
    EXPECT_EQ(at, Vector3(4, 0, 4));
    EXPECT_TRUE(world.RunUntil([&] { return s.animator->Count("Vault") == 1; }, 1.0));
}

TEST(LinkMoveTest, NoVaultWhileTheGunFiresOrReloads) {
    TestWorld world;
    Soldier s = MakeSoldier();
    world.RunFrames(1);
    bool busy = true;
    int aimingOff = 0;
    int aimingOn = 0;
    // The callback reads busy by reference, so clearing the local later ends the reload without
    // touching the gun again.
    s.anim->gun.reloading = [&busy] { return busy; };
    s.anim->gun.setAiming = [&](bool on) { ++(on ? aimingOn : aimingOff); };
    s.anim->Parkour(Vector3(0, 0, 1), "Vault", Vector3::zero);
    EXPECT_EQ(aimingOff, 1) << "the gun stops aiming for the crossing";
    world.RunFor(1.0);
    EXPECT_EQ(s.animator->Count("Vault"), 0);
    busy = false;
    world.RunFrames(2);
    EXPECT_EQ(s.animator->Count("Vault"), 1);
    ASSERT_TRUE(world.RunUntil([&] { return !s.anim->onLink; }, 3.0));
    EXPECT_EQ(aimingOn, 1);
}

TEST(LinkMoveTest, TheClipCarriesTheBodyOverAndTheAgentLandsThere) {
    TestWorld world;
    Soldier s = MakeSoldier(Vector3::zero, 0.0f, Vector3(0, 0.25f, 0));
    world.RunFrames(1);
    s.animator->rootMotionMove = Animator::StringToHash("Leap");
    s.animator->rootMotionPerFrame = Vector3(0, 0, 0.05f);
    s.anim->Parkour(Vector3(0, 0, 3), "Leap", Vector3::zero);
    ASSERT_TRUE(world.RunUntil([&] { return s.animator->Count("Leap") == 1; }, 1.0));
    EXPECT_EQ(s.agent->transform().position(), Vector3::zero) << "the agent waits at the link's start";
    ASSERT_TRUE(world.RunUntil([&] { return !s.anim->onLink; }, 3.0));
    // Over 2 m at 0.05 m a frame means that more than 40 frames of root motion reached the body.
    const float travelled = s.body->position().z;
    EXPECT_GT(travelled, 2.0f) << "the body moved by its clip";
    EXPECT_NEAR(s.agent->transform().position().z, travelled, 1e-4f);
    EXPECT_NEAR(s.agent->transform().position().y, 0.0f, 1e-4f) << "the body's offset is taken off";
    // The recorder keeps returning root motion once Leap has fired, so these frames also show that
    // it is ignored after the landing.
    world.RunFrames(2);
    EXPECT_NEAR(s.body->position().z, travelled, 1e-4f) << "no jump back when following resumes";
}

}  // namespace
