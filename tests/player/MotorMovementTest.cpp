// The motor on the real physics of the world-objects level: drops, stamina, stances, speeds, frame rates.
#include <algorithm>
#include <cmath>

#include "platform/app/Application.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "tests/player/MotorTestWorld.h"

namespace {
// Leaves out the vertical part, so falling, jumping or climbing does not count as ground speed or
// distance.
float Horizontal(const Vector3& v) {
    return std::sqrt(v.x * v.x + v.z * v.z);
}
}  // namespace

class MotorMovementTest : public MotorTestWorld {};

// Checks the starting state the other tests build on: feet at height zero, on the ground and not
// in a jump.
TEST_F(MotorMovementTest, StandsOnTheGroundAtTheSpawn) {
    Load();
    EXPECT_TRUE(Walker().grounded);
    EXPECT_NEAR(Walker().FeetHeight(), 0.0f, 0.05f);
    EXPECT_FALSE(Walker().jumping);
}

TEST_F(MotorMovementTest, DropDamageFollowsTheTable) {
    struct Case {
        float drop;
        float damage;
    };
    // Below the 5.5 m threshold nothing; above it 2 per metre of the whole drop.
    for (const Case c : {Case{3.0f, 0.0f}, Case{5.0f, 0.0f}, Case{6.0f, 12.0f}, Case{8.0f, 16.0f}}) {
        SCOPED_TRACE(c.drop);
        Load();
        // The body's position is about 1 m above its feet, so adding 1 makes the drop the height
        // of the feet. A 6 m drop starts at y = 7 and costs 6 x 2 = 12 points.
        Place({4.0f, 1.0f + c.drop, 4.0f});
        world.RunFrames(2);
        // The motor must have noticed the fall first, or the wait for the ground would end at once
        // on the old grounded state.
        ASSERT_FALSE(Walker().grounded);
        ASSERT_GT(world.RunUntil([&] { return Walker().grounded; }, 5.0), false);
        // Gives the landing time to reach the player's hit points.
        world.RunFrames(2);
        EXPECT_NEAR(100.0f - player->hitPoints, c.damage, 0.3f);
        // The distance must be back at zero after each landing, or it would add to the next fall.
        EXPECT_FLOAT_EQ(Walker().fallingDistance, 0.0f);
    }
}

TEST_F(MotorMovementTest, StaminaLastsFiveSecondsAndReturnsThreeSecondsAfterTheSprint) {
    Load();
    Walker().sprintRegenTime = 3.0f;
    Stick(0.0f, 1.0f);
    Drive(&MotorInput::sprintHold, true);
    world.RunFrames(3);
    ASSERT_TRUE(Walker().sprintActive);
    // The three frames already run are about 0.05 s of sprint, which the tolerance of 0.1 s takes
    // in.
    const double sprint = SecondsUntil([&] { return !Walker().sprintActive; }, 8.0);
    const float ran = Horizontal(Position());
    EXPECT_NEAR(sprint, 5.0, 0.1);
    EXPECT_FLOAT_EQ(Walker().staminaValue, 0.0f);
    // Still held: no sprint while out of breath, and no slow refill either.
    world.RunFor(2.8);
    EXPECT_FALSE(Walker().sprintActive);
    EXPECT_FLOAT_EQ(Walker().staminaValue, 0.0f);
    // Together 3.1 s, just past the 3 s set above. The sprint that resumes has had about 0.1 s to
    // use up stamina, so a value above 4.7 means the refill came in one go.
    world.RunFor(0.3);
    // Refilled at once, and the held button sprints again.
    EXPECT_GT(Walker().staminaValue, 4.7f);
    EXPECT_TRUE(Walker().sprintActive);
    (void)ran;
}

TEST_F(MotorMovementTest, CrouchAndProneKeepTheirDelays) {
    Load();
    Tap(&MotorInput::crouchHold);
    EXPECT_TRUE(Walker().crouched);
    // 0.57 s between crouch changes.
    Tap(&MotorInput::crouchHold);
    EXPECT_TRUE(Walker().crouched);
    // Longer than the 0.57 s delay, so the same tap that was just refused now stands the player
    // up.
    world.RunFor(0.6);
    Tap(&MotorInput::crouchHold);
    EXPECT_FALSE(Walker().crouched);

    Tap(&MotorInput::proneHold);
    EXPECT_TRUE(Walker().prone);
    EXPECT_FALSE(Walker().crouched);
    world.RunFor(0.5);
    Tap(&MotorInput::proneHold);
    EXPECT_TRUE(Walker().prone) << "within 0.8 s";
    // 0.9 s since going prone, but only 0.4 s since the refused tap. The next tap works, so a
    // refused tap does not start the delay again.
    world.RunFor(0.4);
    Tap(&MotorInput::proneHold);
    EXPECT_FALSE(Walker().prone);
}

TEST_F(MotorMovementTest, NoStandingUpIntoACeiling) {
    Load();
    Tap(&MotorInput::crouchHold);
    // Time for the capsule to shrink below the beam's height, and for the crouch delay to pass, so
    // that only the beam can refuse the next tap.
    world.RunFor(1.0);
    ASSERT_LT(Walker().CapsuleHeight(), 1.3f);
    // A beam 1.5 m above the feet: room to crouch, not to stand.
    const Vector3 p = Position();
    auto& beam = CreatePrimitiveObject(PrimitiveType::Box, Color::white, "Beam");
    // The box is 0.5 m high and placed by its centre: 1.75 m puts its underside at 1.5 m and its
    // top at 2 m.
    beam.transform().SetPosition({p.x, 1.5f + 0.25f, p.z});
    beam.transform().SetLocalScale({3.0f, 0.5f, 3.0f});
    beam.AddComponent<BoxCollider>();
    world.RunFrames(2);
    Tap(&MotorInput::crouchHold);
    EXPECT_TRUE(Walker().crouched);
    Tap(&MotorInput::jumpPress);
    EXPECT_TRUE(Walker().crouched) << "a jump press stands up only with room";
    EXPECT_FALSE(Walker().jumping);
    Object::Destroy(beam);
    // Covers the crouch delay again and lets the destroyed beam leave the scene.
    world.RunFor(0.6);
    Tap(&MotorInput::crouchHold);
    EXPECT_FALSE(Walker().crouched);
}

TEST_F(MotorMovementTest, JumpIsRefusedForASecondAfterALanding) {
    Load();
    Tap(&MotorInput::jumpPress);
    ASSERT_TRUE(Walker().jumping);
    EXPECT_GT(Body().velocity().y, 5.0f);
    ASSERT_TRUE(world.RunUntil([&] { return !Walker().jumping && Walker().grounded; }, 3.0));
    world.RunFor(0.3);
    // Guards the test itself: if too much time had passed since the landing, the refusal below
    // would prove nothing.
    ASSERT_LT(Time::time, Walker().landStartTime + 0.9f);
    Tap(&MotorInput::jumpPress);
    EXPECT_FALSE(Walker().jumping) << "within a second of the landing";
    // Kept as a copy because the motor owns the field and may write it again while the world runs.
    const float landed = Walker().landStartTime;
    ASSERT_TRUE(world.RunUntil([&] { return Time::time >= landed + 1.0f; }, 2.0));
    Tap(&MotorInput::jumpPress);
    EXPECT_TRUE(Walker().jumping);
}

TEST_F(MotorMovementTest, SpeedFactorsShapeTheSteadySpeed) {
    struct Case {
        const char* name;
        float x, y;
        bool crouch, prone, sprint;
        float speed;
    };
    // The factors multiply the walking speed of 4: backward 2.4, strafe 3.2, crouched 2.2, prone
    // 1.8. A diagonal stays at 4 instead of the 5.66 that two full axes would add up to. The
    // closest two speeds are 0.4 apart, so the 0.15 tolerance keeps them distinct.
    const Case cases[] = {
        {"walk", 0.0f, 1.0f, false, false, false, 4.0f},
        {"backward", 0.0f, -1.0f, false, false, false, 4.0f * 0.6f},
        {"strafe", 1.0f, 0.0f, false, false, false, 4.0f * 0.8f},
        {"diagonal", 1.0f, 1.0f, false, false, false, 4.0f},
        {"crouched", 0.0f, 1.0f, true, false, false, 4.0f * 0.55f},
        {"prone", 0.0f, 1.0f, false, true, false, 4.0f * 0.45f},
        {"sprint", 0.0f, 1.0f, false, false, true, 9.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load();
        Place({4.0f, 1.0f, 4.0f});
        // The stance is taken before the stick moves, so the whole run is spent in it.
        if (c.crouch) Tap(&MotorInput::crouchHold);
        if (c.prone) Tap(&MotorInput::proneHold);
        Drive(&MotorInput::sprintHold, c.sprint);
        Stick(c.x, c.y);
        // Long enough to get up to speed; only the steady value is compared.
        world.RunFor(1.5);
        EXPECT_NEAR(Horizontal(Body().velocity()), c.speed, 0.15f);
    }
}

TEST_F(MotorMovementTest, StepsAreClimbedAndSteepRampsAreNot) {
    Load();
    // Walk north up the 0.3 m risers.
    Place(WorldObjectsLevel::kSteps + Vector3(0.0f, 1.0f, -2.0f));
    Stick(0.0f, 1.0f);
    float highest = 0.0f;
    // The condition also records the highest point on every frame, since the player may be lower
    // again by the time it has passed the steps. Its result is not needed: a player who never gets
    // up fails the height check.
    world.RunUntil(
        [&] {
            highest = std::max(highest, Walker().FeetHeight());
            return Position().z > WorldObjectsLevel::kSteps.z + 1.5f;
        },
        4.0);
    // Four risers of 0.3 m make 1.2 m, so this height cannot be reached with three.
    EXPECT_GT(highest, 1.15f) << "on the top riser";
    // 55 degrees: the climb stalls and the body slides back.
    Place({12.0f, 1.0f, -21.0f});
    // The stick is still pushed forward from the steps, so the player keeps walking at the ramp
    // for the full three seconds.
    world.RunFor(3.0);
    EXPECT_LT(Walker().FeetHeight(), 1.0f);
}

namespace {
// The height is signed: negative when the run ends lower than it began.
struct Covered {
    float metres;
    float height;
};
}  // namespace

class MotorFrameRateTest : public MotorTestWorld {
protected:
    // Metres covered (horizontally, and up) in 2 s of holding the controls, at `fps`.
    Covered Cover(int fps, const Vector3& from, bool sprint, bool crouch) {
        // Set before loading, so that the scene runs at this rate from its first frame.
        Application::targetFrameRate = fps;
        Load();
        Place(from);
        world.RunFor(0.3);
        if (crouch) Tap(&MotorInput::crouchHold);
        Drive(&MotorInput::sprintHold, sprint);
        Stick(0.0f, 1.0f);
        // The start-up is left out of the measurement, so that only steady movement is compared.
        world.RunFor(0.5);
        const Vector3 start = Position();
        world.RunFor(2.0);
        const Vector3 end = Position();
        return {Horizontal(end - start), end.y - start.y};
    }
};

TEST_F(MotorFrameRateTest, SameDistancesAtThirtyAndSixtyFramesASecond) {
    struct Case {
        const char* name;
        Vector3 from;
        bool sprint, crouch;
    };
    const Case cases[] = {
        {"walk", {4.0f, 1.0f, 4.0f}, false, false},
        {"sprint", {4.0f, 1.0f, -4.0f}, true, false},
        {"crouch", {4.0f, 1.0f, 4.0f}, false, true},
        {"ladder", WorldObjectsLevel::kLadderFoot + Vector3(0.0f, 1.0f, 0.0f), false, false},
        {"swim", WorldObjectsLevel::kPoolCentre + Vector3(0.0f, -1.2f, -3.0f), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Covered slow = Cover(30, c.from, c.sprint, c.crouch);
        const Covered fast = Cover(60, c.from, c.sprint, c.crouch);
        // Without this a player stuck at both frame rates would pass, because zero equals zero.
        EXPECT_GT(slow.metres + std::fabs(slow.height), 0.3f);
        // The margin is 3 percent plus 5 cm. Walking 8 m in the two seconds allows 0.29 m. The
        // fixed part keeps the margin usable when hardly any distance is covered, as with the
        // ground distance on a ladder.
        EXPECT_NEAR(slow.metres, fast.metres, 0.03f * fast.metres + 0.05f);
        EXPECT_NEAR(slow.height, fast.height, 0.03f * std::fabs(fast.height) + 0.05f);
    }
}

TEST_F(MotorMovementTest, LeaningStopsShortOfAWallAndNotWhileSprinting) {
    Load();
    Place({4.0f, 1.0f, 4.0f});
    world.RunFor(0.3);
    Drive(&MotorInput::leanRightHold, true);
    world.RunFor(0.5);
    // leanAmt is the lean aimed for and is exact at once; leanPos eases towards it and is compared
    // with a tolerance.
    EXPECT_FLOAT_EQ(Walker().leanAmt, 0.75f);
    EXPECT_NEAR(Walker().leanPos, 0.75f, 0.02f);
    // A wall 0.5 m to the right of the shoulder line.
    auto& wall = CreatePrimitiveObject(PrimitiveType::Box, Color::white, "Lean Wall");
    // The wall is 1 m thick and centred at x = 5, so its near face is at 4.5, half a metre from
    // the player at 4. The lean must shrink to less than that without vanishing.
    wall.transform().SetPosition({4.0f + 0.5f + 0.5f, 1.5f, 4.0f});
    wall.transform().SetLocalScale({1.0f, 3.0f, 3.0f});
    wall.AddComponent<BoxCollider>();
    world.RunFor(0.5);
    EXPECT_LT(Walker().leanAmt, 0.5f);
    EXPECT_GT(Walker().leanAmt, 0.0f);
    // The right button is still held, so the two leans meet here.
    Drive(&MotorInput::leanLeftHold, true);
    world.RunFrames(3);
    EXPECT_FLOAT_EQ(Walker().leanAmt, 0.0f) << "both buttons: no lean";
}

TEST_F(MotorMovementTest, TheLedgeTriggerPullsThePlayerUpAndSwitchesItselfOff) {
    Load();
    GameObject* edge = GameObject::Find("Edge Climb");
    ASSERT_NE(edge, nullptr);
    // Facing the 1.6 m ledge from the south, pushing into it.
    Place({16.0f, 1.0f, -7.6f});
    Stick(0.0f, 1.0f);
    // Starting and finishing the climb are awaited separately; waiting only for the end would
    // succeed before the climb had begun.
    ASSERT_TRUE(world.RunUntil([&] { return Walker().climbing; }, 2.0));
    ASSERT_TRUE(world.RunUntil([&] { return !Walker().climbing; }, 6.0));
    // Let go of the stick so the player stays on the ledge and does not walk on across it.
    Stick(0.0f, 0.0f);
    world.RunFor(1.0);
    EXPECT_GT(Walker().FeetHeight(), 1.5f) << "on top of the ledge";
    // The trigger's collider is off after use, so it cannot pull the player up again.
    EXPECT_FALSE(edge->GetComponent<Collider>()->enabled());
}
