/*
 * Walks navigation agents through small levels built in code and checks what they report against
 * where they really are. A test hands a builder to Load, which fills in the agent pointers; the
 * test then calls SetDestination, runs frames and reads the agent back. remainingDistance is the
 * main signal: infinite while a path is missing or pending, above zero while walking, exactly zero
 * on arrival. The yard fixture supplies one shared layout, and the NavMeshCrowdTest cases build
 * their own. Expected times and distances are worked out from the level's coordinates and the
 * agent's speed and acceleration, so they must change together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/navigation/NavCrowd.h"
#include "platform/time/Time.h"
#include "tests/platform/navigation/NavTestScene.h"

using namespace navtest;

namespace {

// A 16 x 16 m yard split at z = 0 by a wall with a doorway from x = 1 to x = 3, a box obstacle in the
// south half, an island to the north beyond a 2 m gap, and a platform to the east (x 10 .. 14,
// z -3 .. 3) reached by a two-way link at z = 2.
class NavMeshAgentTest : public ::testing::Test {
protected:
    TestWorld world;
    // Null until LoadYard has run; the link test compares it with the link the agent reports.
    OffMeshLink* link = nullptr;
    // The two wall halves and the crate again, as centre and size: centre -3.5 with width 9 is the
    // wall from x = -8 to 1. These repeat LoadYard's numbers by hand, so moving a wall or the
    // crate there means moving it here too, or InsideSolid checks the wrong place.
    const std::vector<Bounds> solids{Bounds({-3.5f, 1.5f, 0}, {9, 3, 0.5f}),
                                     Bounds({5.5f, 1.5f, 0}, {5, 3, 0.5f}),
                                     Bounds({-2, 0.5f, -4}, {3, 1, 3})};

    // `add` runs last inside the level builder, after the ground, walls and link exist, so a
    // test's agents are created as part of the same load. Tests capture their agent pointers by
    // reference and can use them as soon as this returns.
    void LoadYard(const std::function<void()>& add) {
        Load(world, [&] {
            Level("yard.level");
            Floor(-8, 8, -8, 8);
            Wall(-8, 1, -0.25f, 0.25f);
            Wall(3, 8, -0.25f, 0.25f);
            Box("Crate", {-2, 0.5f, -4}, {3, 1, 3}, NavMeshArea::NotWalkable);
            Floor(-4, 4, 10, 14);  // island
            Floor(10, 14, -3, 3);  // platform
            link = &Link("Vault", {7.4f, 0, 2}, {10.6f, 0, 2});
            add();
        });
    }

    // Runs frames until the agent arrives (remainingDistance 0); false on timeout.
    bool WalkUntilArrived(NavMeshAgent& agent, double timeout) {
        // Comparing with exactly 0 is sound because arrival is reported as a true zero, and a
        // pending path reads as infinity, so the wait cannot end before the path is there.
        return world.RunUntil([&] { return agent.remainingDistance() == 0.0f; }, timeout);
    }

    // Tests the footprint only: the point takes each solid's own centre height, so the agent's y
    // plays no part. The margin is doubled because Expand adds to the whole size, half of it on
    // each side.
    bool InsideSolid(const Vector3& p, float margin) const {
        for (const Bounds& solid : solids) {
            Bounds grown = solid;
            grown.Expand(margin * 2.0f);
            if (grown.Contains({p.x, solid.center.y, p.z})) return true;
        }
        return false;
    }
};

// The straight line from z = -7 to z = 6 at x = -2 runs through both the crate (x -3.5 .. -0.5)
// and the western wall (x -8 .. 1), so arriving unclipped takes two detours.
TEST_F(NavMeshAgentTest, WalksRoundTheCrateAndThroughTheDoorwayToItsDestination) {
    NavMeshAgent* agent = nullptr;
    LoadYard([&] { agent = &Agent("Soldier", {-2, 0, -7}); });
    const Vector3 goal{-2, 0, 6};
    ASSERT_TRUE(agent->SetDestination(goal));
    bool clipped = false;
    bool arrived = world.RunUntil(
        [&] {
            // Latches over the whole walk, and runs before the arrival check so that the last
            // position is tested as well. A centre closer than half the radius to a solid counts
            // as cutting through.
            clipped |= InsideSolid(agent->transform().position(), agent->radius * 0.5f);
            return agent->remainingDistance() == 0.0f;
        },
        15.0);
    ASSERT_TRUE(arrived);
    EXPECT_FALSE(clipped) << "the agent cut through a wall or the crate";
    EXPECT_LT(Flat(agent->transform().position(), goal), 0.05f);
    EXPECT_NEAR(agent->transform().position().y, 0.0f, 0.05f) << "stands on the floor";
    EXPECT_EQ(agent->velocity(), Vector3::zero);
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::Complete);
    EXPECT_TRUE(agent->hasPath());
}

TEST_F(NavMeshAgentTest, PathIsPendingUntilTheNavigationPassOfTheFrameThatAskedForIt) {
    // Asks for a path from inside a frame, which a test body cannot do, and records what the agent
    // says at two points of that frame. Both flags start at the failing value, so a callback that
    // never runs fails the test.
    struct Driver : Behaviour {
        NavMeshAgent* agent = nullptr;
        bool pendingInUpdate = false, pendingInLateUpdate = true;
        bool asked = false;
        void Update() override {
            // Only the first Update asks; later ones leave the recorded flag alone.
            if (std::exchange(asked, true)) return;
            agent->SetDestination({-2, 0, 6});
            pendingInUpdate =
                agent->pathPending() && std::isinf(agent->remainingDistance()) && !agent->hasPath();
        }
        void LateUpdate() override { pendingInLateUpdate = agent->pathPending(); }
    };
    NavMeshAgent* agent = nullptr;
    Driver* driver = nullptr;
    LoadYard([&] {
        agent = &Agent("Soldier", {-2, 0, -7});
        driver = &agent->gameObject().AddComponent<Driver>();
        driver->agent = agent;
    });
    // The driver asks in its first Update, which comes with the frame run below, so nothing has
    // been requested at this point.
    EXPECT_FALSE(agent->hasPath());
    EXPECT_TRUE(std::isinf(agent->remainingDistance())) << "no path yet";
    world.RunFrames(1);
    EXPECT_TRUE(driver->pendingInUpdate);
    EXPECT_FALSE(driver->pendingInLateUpdate) << "the navigation pass runs between Update and LateUpdate";
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-2, 0, -7}, {-2, 0, 6}, path));
    // The reference path starts at the spawn point while the agent has already had one frame to
    // move; the tolerance covers that small step as well as the agent's estimate.
    EXPECT_NEAR(agent->remainingDistance(), path.Length(), 0.3f);
    EXPECT_TRUE(agent->hasPath());
    // Asking again for the same destination keeps the path; a new one makes it pending again.
    EXPECT_TRUE(agent->SetDestination({-2, 0, 6}));
    // No frame runs between these calls, so the pending flag shows the effect of SetDestination
    // itself.
    EXPECT_FALSE(agent->pathPending());
    EXPECT_TRUE(agent->SetDestination({-2, 0, 5}));
    EXPECT_TRUE(agent->pathPending());
}

// The parameter is the stopping distance in metres.
class ArrivalTest : public NavMeshAgentTest, public ::testing::WithParamInterface<float> {};

// The route from x = -6 to x = 5 at z = 4 is an open straight line in the north half, so the flat
// distance to the goal is also the path length. The checks below depend on that; an obstacle on
// this line would break them.
TEST_P(ArrivalTest, RemainingDistanceReachesZeroExactlyOnArrivalWithinTheStoppingDistance) {
    const float stop = GetParam();
    NavMeshAgent* agent = nullptr;
    LoadYard([&] {
        agent = &Agent("Soldier", {-6, 0, 4});
        agent->stoppingDistance = stop;
    });
    const Vector3 goal{5, 0, 4};
    ASSERT_TRUE(agent->SetDestination(goal));
    world.RunFrames(1);
    float previous = agent->remainingDistance();
    ASSERT_TRUE(std::isfinite(previous));
    // Starts at 1 to count the frame already run to get the path. The loop's limit of 600 is ten
    // seconds at 60 frames a second.
    int frames = 1;
    float lastSpeed = 0.0f;
    while (agent->remainingDistance() > 0.0f && frames < 600) {
        previous = agent->remainingDistance();
        // Sampled before each frame, so after the loop it holds the speed just before arrival, not
        // the zero that follows it.
        lastSpeed = agent->velocity().magnitude();
        EXPECT_GT(previous, stop) << "still walking within the stopping distance";
        EXPECT_NEAR(previous, Flat(agent->transform().position(), goal), 0.05f);
        world.RunFrames(1);
        ++frames;
    }
    ASSERT_EQ(agent->remainingDistance(), 0.0f);
    const float distance = Flat(agent->transform().position(), goal);
    // For a stopping distance of 1.5 the agent must rest between 1.4 and 1.53 m from the goal. For
    // 0 the lower bound is negative and only the upper one matters.
    EXPECT_LE(distance, stop + 0.03f);
    EXPECT_GE(distance, stop - 0.1f) << "stopped short of the stopping distance";
    // It brakes onto the stopping point at its own acceleration: no creeping up, no dead stop.
    EXPECT_LT(lastSpeed, agent->speed * 0.5f) << "stopped dead from full speed";
    // Speeding up from rest and braking to rest each cost speed / (2 * acceleration) seconds over
    // walking at full speed, together speed / acceleration. At 2 m/s and 4 m/s², for example, the
    // 9.5 m left with a stop of 1.5 would take 4.75 + 0.5 = 5.25 s. The formula holds only if the
    // walk is long enough to reach full speed.
    const float walk = 11.0f - stop;
    const float fullSpeedWalk = walk / agent->speed + agent->speed / agent->acceleration;
    EXPECT_LT(frames / 60.0f, fullSpeedWalk + 0.15f) << "crept up on the destination";
    const Vector3 stoppedAt = agent->transform().position();
    // Another second of frames shows that arrival lasts: no drifting on towards the goal and no
    // return to walking.
    world.RunFor(1.0);
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
    EXPECT_LT(Vector3::Distance(agent->transform().position(), stoppedAt), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(StoppingDistances, ArrivalTest, ::testing::Values(0.0f, 1.5f));

// Far from its end a route's length is not walked out every frame; what the agent reports must still
// stay within 30 cm of the path and never fall below the straight line, and on a zigzag with turns piled
// up inside the stopping distance, arrival must come where the path itself has that distance left.
TEST(NavMeshCrowdTest, RemainingDistanceStaysTrueOnAZigzagAndArrivalKeepsToThePath) {
    TestWorld world;
    NavMeshAgent* agent = nullptr;
    const float stop = 12.0f;
    Load(world, [&] {
        Level("zigzag.level");
        Floor(-1, 7, -1, 21);
        // Seven walls across, each open at the other end from the last.
        for (int k = 1; k <= 7; ++k) {
            // Walls stand at z = 2.5, 5 .. 17.5. Odd ones leave x 5 .. 7 open and even ones x -1
            // .. 1, so the route crosses the floor between each pair of walls.
            const float z = 2.5f * float(k);
            if (k % 2)
                Wall(-1, 5, z - 0.15f, z + 0.15f);
            else
                Wall(1, 7, z - 0.15f, z + 0.15f);
        }
        agent = &Agent("Soldier", {0, 0, 0});
        agent->stoppingDistance = stop;
    });
    const Vector3 goal{0, 0, 20};
    ASSERT_TRUE(agent->SetDestination(goal));
    NavMeshPath path;
    // Declared outside the loop, like `path`, because the checks after it need the values from the
    // arrival frame.
    float pathLeft = Mathf::Infinity;
    for (int frame = 0; frame < 2400; ++frame) {
        world.RunFrames(1);
        // A fresh path from the agent's current position is the yardstick for what the agent
        // reports in the same frame.
        ASSERT_TRUE(NavMesh::CalculatePath(agent->transform().position(), goal, path));
        pathLeft = path.Length();
        const float reported = agent->remainingDistance();
        // Must come before the comparisons: on arrival the agent reports 0 although some 12 m of
        // path remain. If the frames run out instead, the assertion after the loop fails.
        if (reported == 0.0f) break;
        EXPECT_GE(reported, Vector3::Distance(agent->transform().position(), goal) - 0.05f) << frame;
        EXPECT_NEAR(reported, pathLeft, 0.3f) << frame;
        EXPECT_GT(pathLeft, stop - 0.1f) << "still walking at frame " << frame;
    }
    ASSERT_EQ(agent->remainingDistance(), 0.0f);
    EXPECT_GE(path.corners().size(), 6u) << "more turns ahead than the crowd looks at";
    // Together with the next check this pins arrival to within 10 cm of 12 m along the path.
    // Measuring the straight line instead would stop the agent far too early, since the goal is
    // only 20 m away in a line from the start.
    EXPECT_LE(pathLeft, stop + 0.1f);
    EXPECT_GE(pathLeft, stop - 0.1f) << "arrived early";
}

TEST_F(NavMeshAgentTest, DestinationsOffTheMeshAreSnappedOrRefused) {
    NavMeshAgent* agent = nullptr;
    LoadYard([&] { agent = &Agent("Soldier", {0, 0, 4}); });
    ASSERT_TRUE(agent->SetDestination({0, 0, 8.6f})) << "1.1 m past the yard's edge snaps to it";
    // The floor ends at z = 8 but the mesh stops about half a metre short of it, which is where
    // the destination lands.
    EXPECT_NEAR(agent->destination().z, 7.5f, 0.2f);
    world.RunFrames(1);
    ASSERT_TRUE(agent->hasPath());
    // Holds the snapped point, not the one asked for; each refusal below must leave exactly this
    // value.
    const Vector3 kept = agent->destination();
    // One point lies beyond the island, one 6 m above the floor and one out past the platform, so
    // both sideways and vertical distance are covered.
    for (const Vector3& far : {Vector3(0, 0, 30), Vector3(0, 6, 4), Vector3(20, 0, -6)}) {
        EXPECT_FALSE(agent->SetDestination(far)) << far.x << "," << far.y << "," << far.z;
        EXPECT_EQ(agent->destination(), kept);
        EXPECT_TRUE(agent->hasPath()) << "a refused destination keeps the old path";
    }
    agent->SetEnabled(false);
    EXPECT_FALSE(agent->SetDestination({0, 0, 6})) << "a disabled agent takes no destination";
}

// Only a gap separates the yard (to z = 8) from the island (from z = 10), with no link across.
// Arrival here means the end of the partial path, so remainingDistance reaches 0 although the goal
// is still 4.5 m away.
TEST_F(NavMeshAgentTest, UnreachableDestinationEndsAtTheNearestPointOnAPartialPath) {
    NavMeshAgent* agent = nullptr;
    LoadYard([&] { agent = &Agent("Soldier", {0, 0, 4}); });
    ASSERT_TRUE(agent->SetDestination({0, 0, 12}));  // on the island
    ASSERT_TRUE(WalkUntilArrived(*agent, 10.0));
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::Partial);
    EXPECT_NEAR(agent->transform().position().z, 7.5f, 0.1f);
}

TEST_F(NavMeshAgentTest, SpeedAndAccelerationBoundTheWalk) {
    NavMeshAgent* agent = nullptr;
    LoadYard([&] {
        agent = &Agent("Soldier", {-6, 0, 4});
        agent->speed = 2.0f;
        agent->acceleration = 4.0f;
    });
    ASSERT_TRUE(agent->SetDestination({6, 0, 4}));
    const double start = Time::timeAsDouble;
    float fastest = 0.0f;
    ASSERT_TRUE(world.RunUntil(
        [&] {
            const float speed = agent->velocity().magnitude();
            const float elapsed = static_cast<float>(Time::timeAsDouble - start);
            // Starting from rest, speed can be at most acceleration times elapsed time: 1 m/s
            // after a quarter of a second here. Checked on every poll, with a little slack for
            // rounding.
            EXPECT_LE(speed, agent->acceleration * elapsed + 0.01f) << "faster than it can speed up";
            fastest = std::max(fastest, speed);
            return agent->remainingDistance() == 0.0f;
        },
        20.0));
    EXPECT_LE(fastest, 2.0f + 1e-3f);
    EXPECT_GT(fastest, 1.9f);
    // 12 m at 2 m/s takes at least 6 s; speeding up and braking only add to that.
    EXPECT_GE(Time::timeAsDouble - start, 12.0 / 2.0);
}

// Held mid-walk and again on the final approach (where the agent brakes by itself): it comes to rest
// at its acceleration, keeps its path, and walks on to the goal once released.
TEST_F(NavMeshAgentTest, StoppedAgentBrakesKeepsItsPathAndWalksOnWhenReleased) {
    NavMeshAgent* agent = nullptr;
    LoadYard([&] {
        agent = &Agent("Soldier", {-6, 0, 4});
        agent->speed = 2.0f;
        agent->acceleration = 4.0f;
    });
    const Vector3 goal{6, 0, 4};
    ASSERT_TRUE(agent->SetDestination(goal));
    // Braking from 2 m/s at 4 m/s² takes 0.5 s and v² / 2a = 0.5 m. A hold begun just under 0.6 m
    // out therefore still comes to rest short of the goal, which keeps the remaining distance
    // above 0 in the second round.
    for (float releaseAt : {7.0f, 0.6f}) {
        ASSERT_TRUE(world.RunUntil([&] { return agent->remainingDistance() < releaseAt; }, 20.0));
        agent->isStopped = true;
        // speed / acceleration is 0.5 s; the extra 0.1 s allows for whole frames.
        world.RunFor(2.0 / 4.0 + 0.1);
        EXPECT_LT(agent->velocity().magnitude(), 1e-3f) << "at rest after speed / acceleration";
        const Vector3 held = agent->transform().position();
        world.RunFor(1.0);
        EXPECT_LT(Flat(agent->transform().position(), held), 1e-3f);
        EXPECT_TRUE(agent->hasPath());
        EXPECT_GT(agent->remainingDistance(), 0.0f);
        agent->isStopped = false;
    }
    ASSERT_TRUE(WalkUntilArrived(*agent, 20.0));
    EXPECT_LT(Flat(agent->transform().position(), goal), 0.05f);
}

// Half a second at 90 degrees a second gives 45 degrees, and 1.5 s is more than the quarter turn
// needs. The two agents walk lanes 3 m apart, so neither is in the other's way.
TEST_F(NavMeshAgentTest, TurnsItsObjectTowardTravelAtItsAngularSpeed) {
    NavMeshAgent* turning = nullptr;
    NavMeshAgent* fixed = nullptr;
    LoadYard([&] {
        turning = &Agent("Turning", {-6, 0, 6});
        turning->angularSpeed = 90.0f;
        fixed = &Agent("Fixed", {-6, 0, 3});
        fixed->updateRotation = false;
    });
    // Both face +z and head for +x: a quarter turn to the right.
    ASSERT_TRUE(turning->SetDestination({6, 0, 6}));
    ASSERT_TRUE(fixed->SetDestination({6, 0, 3}));
    world.RunFor(0.5);
    const float turned = Quaternion::Angle(Quaternion::identity, turning->transform().rotation());
    EXPECT_LE(turned, 45.0f + 1.0f);
    EXPECT_GT(turned, 40.0f);
    world.RunFor(1.0);
    EXPECT_LT(Vector3::Angle(turning->transform().forward(), Vector3::right), 2.0f);
    EXPECT_EQ(fixed->transform().rotation(), Quaternion::identity);
}

TEST_F(NavMeshAgentTest, WithoutUpdatePositionTheObjectStaysWhileTheAgentMoves) {
    NavMeshAgent* agent = nullptr;
    LoadYard([&] {
        agent = &Agent("Soldier", {-6, 0, 4});
        agent->updatePosition = false;
    });
    const Vector3 start = agent->transform().position();
    ASSERT_TRUE(agent->SetDestination({6, 0, 4}));
    world.RunFor(1.0);
    EXPECT_EQ(agent->transform().position(), start);
    // nextPosition follows the agent's own walk, which goes on although the transform is left
    // alone.
    EXPECT_GT(agent->nextPosition().x, start.x + 2.0f);
}

TEST_F(NavMeshAgentTest, DisablingStopsTheAgentAndFreesItsCrowdSlot) {
    NavMeshAgent* walker = nullptr;
    NavMeshAgent* waiting = nullptr;
    LoadYard([&] {
        // Created first so that it holds a slot before the crowd fills up. With the walker there
        // are kMaxAgents + 1 agents, one more than fits.
        walker = &Agent("Walker", {5, 0, -6});
        // The rest of the crowd stands packed in the north half; the last one finds no slot.
        for (int i = 1; i <= NavCrowd::kMaxAgents; ++i)
            waiting = &Agent("Soldier", {-7.0f + 1.1f * (i % 14), 0, 1.0f + 0.7f * (i / 14)});
    });
    EXPECT_FALSE(waiting->isOnNavMesh()) << "the crowd is full";
    EXPECT_FALSE(waiting->SetDestination({0, 0, 4}));
    ASSERT_TRUE(walker->SetDestination({5, 0, -2}));
    world.RunFor(0.5);
    ASSERT_GT(walker->velocity().magnitude(), 0.5f);

    walker->SetEnabled(false);
    // Read before another frame runs: disabling takes effect at once.
    EXPECT_FALSE(walker->isOnNavMesh());
    EXPECT_EQ(walker->velocity(), Vector3::zero);
    EXPECT_FALSE(walker->hasPath());
    EXPECT_TRUE(std::isinf(walker->remainingDistance()));
    EXPECT_FALSE(walker->SetDestination({0, 0, 4}));
    const Vector3 stoppedAt = walker->transform().position();
    // Gives the waiting agent frames in which to take the slot, and shows that the disabled walker
    // does not coast on.
    world.RunFrames(2);
    EXPECT_EQ(walker->transform().position(), stoppedAt);
    EXPECT_TRUE(waiting->isOnNavMesh()) << "the freed slot went to the waiting agent";
    EXPECT_TRUE(waiting->SetDestination({0, 0, 4}));
}

// The agent had a destination when it was disabled; neither that path nor the old position may
// come back when it is enabled again.
TEST_F(NavMeshAgentTest, WarpWhileDisabledMovesTheObjectAndTheAgentStartsThereWhenEnabled) {
    NavMeshAgent* agent = nullptr;
    LoadYard([&] { agent = &Agent("Soldier", {-6, 0, 4}); });
    ASSERT_TRUE(agent->SetDestination({6, 0, 4}));
    world.RunFor(0.5);
    agent->SetEnabled(false);
    EXPECT_FALSE(agent->Warp({0, 0, 40})) << "no mesh near";
    // One metre above the floor, so the warp has to find the mesh below and drop the object onto
    // it.
    ASSERT_TRUE(agent->Warp({5, 1, -5}));
    EXPECT_LT(Flat(agent->transform().position(), {5, 0, -5}), 0.01f);
    EXPECT_NEAR(agent->transform().position().y, 0.0f, 0.05f) << "put down on the mesh";
    agent->SetEnabled(true);
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->hasPath());
    EXPECT_LT(Flat(agent->nextPosition(), {5, 0, -5}), 0.01f);
    ASSERT_TRUE(agent->SetDestination({5, 0, -7}));
    ASSERT_TRUE(WalkUntilArrived(*agent, 3.0));
    EXPECT_LT(Flat(agent->transform().position(), {5, 0, -7}), 0.05f);
}

TEST_F(NavMeshAgentTest, WarpWhileWalkingForgetsThePath) {
    NavMeshAgent* agent = nullptr;
    LoadYard([&] { agent = &Agent("Soldier", {-6, 0, 4}); });
    ASSERT_TRUE(agent->SetDestination({6, 0, 4}));
    world.RunFor(0.5);
    ASSERT_TRUE(agent->Warp({0, 0, 6}));
    EXPECT_FALSE(agent->hasPath());
    // Frames are needed here: a destination that survived the warp would pull the agent away from
    // z = 6 again.
    world.RunFor(0.5);
    EXPECT_LT(Flat(agent->transform().position(), {0, 0, 6}), 0.05f) << "it stays where it was put";
}

TEST_F(NavMeshAgentTest, ObjectMovedByHandCarriesTheAgentWhichKeepsItsDestination) {
    NavMeshAgent* agent = nullptr;
    LoadYard([&] { agent = &Agent("Soldier", {-6, 0, 4}); });
    ASSERT_TRUE(agent->SetDestination({6, 0, 4}));
    world.RunFor(0.5);
    // Unlike Warp, writing the transform keeps the destination. The wall now lies between agent
    // and goal, so it has to find a new route through the doorway.
    agent->transform().SetPosition({4, 0, -6});  // south of the wall now
    world.RunFrames(1);
    EXPECT_LT(Flat(agent->nextPosition(), {4, 0, -6}), 0.2f);
    ASSERT_TRUE(WalkUntilArrived(*agent, 10.0));
    EXPECT_LT(Flat(agent->transform().position(), {6, 0, 4}), 0.05f);
}

// The floor ends at x = 8 and the platform begins at x = 10, so the link is the only way across
// and must appear in the path.
TEST_F(NavMeshAgentTest, LinkHaltsTheAgentAtItsStartUntilCompleted) {
    NavMeshAgent* agent = nullptr;
    LoadYard([&] { agent = &Agent("Soldier", {0, 0, 5}); });
    const Vector3 goal{12, 0, 2};
    ASSERT_TRUE(agent->SetDestination(goal));
    world.RunFrames(1);
    OffMeshLinkData next = agent->nextOffMeshLinkData();
    ASSERT_TRUE(next.valid);
    EXPECT_EQ(next.offMeshLink, link);
    EXPECT_FALSE(agent->currentOffMeshLinkData().valid);
    ASSERT_TRUE(world.RunUntil([&] { return agent->isOnOffMeshLink(); }, 10.0));

    // Kept as a value because completing the link clears the agent's current link, and the end
    // point is needed again for the way back.
    const OffMeshLinkData current = agent->currentOffMeshLinkData();
    ASSERT_TRUE(current.valid);
    EXPECT_EQ(current.offMeshLink, link);
    EXPECT_LT(Flat(current.startPos, {7.4f, 0, 2}), 0.05f);
    EXPECT_LT(Flat(current.endPos, {10.6f, 0, 2}), 0.1f) << "the authored end, put down on the mesh";
    const Vector3 haltedAt = agent->transform().position();
    EXPECT_LT(Flat(haltedAt, current.startPos), 0.03f);
    EXPECT_EQ(agent->velocity(), Vector3::zero);
    // The 3.2 m across the link count as path: with about 1.4 m from its end to the goal, some 4.6
    // m remain.
    EXPECT_NEAR(agent->remainingDistance(), 3.2f + Flat(current.endPos, goal), 0.1f);
    world.RunFor(3.0);
    EXPECT_TRUE(agent->isOnOffMeshLink()) << "it waits for the game";
    EXPECT_EQ(agent->transform().position(), haltedAt);

    // Moves the object to the far end immediately, without a frame; the walk to the goal then
    // resumes on the old destination.
    agent->CompleteOffMeshLink();
    EXPECT_FALSE(agent->isOnOffMeshLink());
    EXPECT_LT(Flat(agent->transform().position(), current.endPos), 0.01f);
    ASSERT_TRUE(WalkUntilArrived(*agent, 5.0));
    EXPECT_LT(Flat(agent->transform().position(), goal), 0.05f);

    // The link works both ways.
    ASSERT_TRUE(agent->SetDestination({0, 0, 5}));
    ASSERT_TRUE(world.RunUntil([&] { return agent->isOnOffMeshLink(); }, 5.0));
    // Going back, the link's ends swap roles: the agent halts at what was the end point the first
    // time.
    EXPECT_LT(Flat(agent->transform().position(), current.endPos), 0.03f);
    agent->CompleteOffMeshLink();
    ASSERT_TRUE(WalkUntilArrived(*agent, 10.0));
    EXPECT_LT(Flat(agent->transform().position(), {0, 0, 5}), 0.05f);
}

TEST_F(NavMeshAgentTest, AgentOffTheMeshJoinsItOnceMovedOntoIt) {
    NavMeshAgent* agent = nullptr;
    LoadYard([&] { agent = &Agent("Paratrooper", {0, 30, 4}); });
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->SetDestination({0, 0, 6}));
    world.RunFrames(2);
    EXPECT_FALSE(agent->isOnNavMesh());
    // Half a metre above the floor is near enough to join. It takes a frame for the agent to
    // notice the move, and joining puts the object down on the mesh.
    agent->transform().SetPosition({0, 0.5f, 4});  // landed
    world.RunFrames(1);
    ASSERT_TRUE(agent->isOnNavMesh());
    EXPECT_NEAR(agent->transform().position().y, 0.0f, 0.05f);
    EXPECT_TRUE(agent->SetDestination({0, 0, 6}));
}

TEST(NavMeshCrowdTest, MeshMadeActiveByCodeCarriesTheAgentsUntilTheNextLoad) {
    TestWorld world;
    NavMeshAgent* agent = nullptr;
    SceneManager::RegisterScene("Bare", [&] { agent = &Agent("Soldier", {2, 0, 2}); });
    world.Boot("Bare");
    EXPECT_FALSE(agent->isOnNavMesh()) << "the scene has no mesh";
    // A slab centred at y = -0.25 and 0.5 m thick, so its top is at 0 under the agent. The agent
    // must be on it straight away, with no frame in between.
    NavMesh::SetActiveMesh(NavMesh::Build({NavMeshBuildSource::Box({0, -0.25f, 0}, {10, 0.5f, 10})}, {}, {}));
    EXPECT_TRUE(agent->isOnNavMesh());
    ASSERT_TRUE(agent->SetDestination({-2, 0, -2}));
    ASSERT_TRUE(world.RunUntil([&] { return agent->remainingDistance() == 0.0f; }, 5.0));
    ASSERT_TRUE(world.LoadScene("Bare"));
    EXPECT_FALSE(NavMesh::ActiveMesh());
}

// Each agent's goal is the other's start, on the same line, so they meet head-on and both have to
// give way within a corridor 3 m wide.
TEST(NavMeshCrowdTest, TwoAgentsPassEachOtherWithoutOverlapping) {
    TestWorld world;
    NavMeshAgent* east = nullptr;
    NavMeshAgent* west = nullptr;
    Load(world, [&] {
        Level("corridor.level");
        Floor(-10, 10, -1.5f, 1.5f);
        east = &Agent("Eastbound", {-8, 0, 0});
        west = &Agent("Westbound", {8, 0, 0});
    });
    ASSERT_TRUE(east->SetDestination({8, 0, 0}));
    ASSERT_TRUE(west->SetDestination({-8, 0, 0}));
    float closest = Mathf::Infinity;
    ASSERT_TRUE(world.RunUntil(
        [&] {
            // Keeps the smallest gap seen over the whole run, since an overlap in the middle would
            // not show at the end.
            closest = std::min(closest, Flat(east->transform().position(), west->transform().position()));
            return east->remainingDistance() == 0.0f && west->remainingDistance() == 0.0f;
        },
        20.0));
    EXPECT_GE(closest, (east->radius + west->radius) * 0.95f);
    EXPECT_LT(Flat(east->transform().position(), {8, 0, 0}), 0.05f);
    EXPECT_LT(Flat(west->transform().position(), {-8, 0, 0}), 0.05f);
}

TEST(NavMeshCrowdTest, AgentsStandStillWhileTimeIsStopped) {
    TestWorld world;
    NavMeshAgent* agent = nullptr;
    Load(world, [&] {
        Level("corridor.level");
        Floor(-10, 10, -1.5f, 1.5f);
        agent = &Agent("Soldier", {-8, 0, 0});
    });
    ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
    world.RunFor(0.5);
    // Time::timeScale is static, so it has to go back to 1 before the test ends. The check in
    // between uses EXPECT, which carries on after a failure and so still reaches the reset.
    Time::timeScale = 0.0f;
    const Vector3 at = agent->transform().position();
    world.RunFor(1.0);
    EXPECT_EQ(agent->transform().position(), at);
    Time::timeScale = 1.0f;
    // No new SetDestination: the walk picks up by itself once time runs again.
    world.RunFor(0.5);
    EXPECT_GT(agent->transform().position().x, at.x + 0.5f);
}

}  // namespace
