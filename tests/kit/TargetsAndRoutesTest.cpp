/*
 * Drives characters that have no walker and checks their waypoint order, choice of target, sight,
 * turning, burst fire and answer to the player's use command. The fixture loads the level before
 * each test. A test then spawns its characters with their fields already tuned, mostly runs a
 * frame so they settle in, calls the method under test directly and reads the public fields it
 * leaves behind. Tests that loop over cases destroy their characters at the end of a pass, so none
 * of them can be found as a target in the next one.
 */
#include <vector>

#include "kit/NPCAttack.h"
#include "kit/WaypointGroup.h"
#include "platform/audio/AudioClip.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "player/motor/FPSRigidBodyWalker.h"
#include "player/weapons/hits/BreakableObject.h"
#include "tests/kit/KitTestWorld.h"

namespace {

class TargetsAndRoutesTest : public KitTestWorld {
protected:
    void SetUp() override { Load(); }
    FPSRigidBodyWalker& Walker() { return *player->FPSWalkerComponent; }
};

TEST_F(TargetsAndRoutesTest, APatrolWalksItsWaypointsBackAndForth) {
    // `visits` holds the expected indices, starting with waypoint 0. With three waypoints the walk
    // turns round at 2 and again at 0, without visiting an end twice in a row. A lone waypoint has
    // to give itself back each time instead of running out of range.
    struct Case {
        int waypoints;
        std::vector<int> visits;
    };
    const Case cases[] = {{3, {0, 1, 2, 1, 0, 1, 2}}, {2, {0, 1, 0, 1}}, {1, {0, 0, 0}}};
    for (const Case& c : cases) {
        GameObject& route = GameObject::Create("Route");
        for (int i = 0; i < c.waypoints; ++i)
            GameObject::Create("Waypoint").transform().SetParent(&route.transform());
        // Nothing hands the waypoints to the group, so it can only find them as children of its
        // object. They are parented first, to be there from the moment the component is added.
        auto& group = route.AddComponent<WaypointGroup>();
        AI& ai = Dummy();
        ai.waypointGroup = &group;
        std::vector<int> walked{0};
        // Each pick is fed the one before it. Waypoint 1 has to give 2 on the way out and 0 on the
        // way back, so the index alone can't decide the pick: the direction is remembered between
        // calls, and a fresh character and group start each case.
        while (walked.size() < c.visits.size())
            walked.push_back(ai.PickNextWaypoint(walked.back()));
        EXPECT_EQ(walked, c.visits) << c.waypoints;
        Object::DestroyImmediate(&ai.gameObject());
        Object::DestroyImmediate(&route);
    }
}

TEST_F(TargetsAndRoutesTest, FactionsPickThePlayerByHisStanceAndTheNearestHostileCharacter) {
    struct Case {
        const char* what;
        int faction;
        float playerDistance;
        bool crouched;
        bool prone;
        bool picksPlayer;
    };
    // The search range passed below is 30. Crouching cuts it to 0.4 x 30 = 12, so 10 is seen and
    // 13 is not; prone cuts it to 0.3 x 30 = 9, so 8.5 is seen and 10 is not. Faction 1 is the
    // player's own side, which leaves him alone even at 5.
    const Case cases[] = {
        {"standing, up to the range", 2, 29.0f, false, false, true},
        {"crouching within 0.4 of it", 2, 10.0f, true, false, true},
        {"crouching beyond", 2, 13.0f, true, false, false},
        {"prone within 0.3 of it", 3, 8.5f, false, true, true},
        {"prone at 10 is too far", 2, 10.0f, false, true, false},
        {"the player's own side never", 1, 5.0f, false, false, false},
    };
    for (const Case& c : cases) {
        // Both stance flags are written on every pass, so no stance carries over from the case
        // before.
        Walker().crouched = c.crouched;
        Walker().prone = c.prone;
        const Vector3 at = player->transform().position() + Vector3(0.0f, 0.0f, c.playerDistance);
        AI& ai = Dummy(at, [&c](AI& self) { self.factionNum = c.faction; });
        world.RunFrames(1);
        // The character may have chosen a target by itself during the frame. Dropping it makes the
        // result come from the explicit search alone.
        ai.DropTarget();
        registry->FindClosestTarget(&ai.gameObject(), ai, at, 30.0f, c.faction);
        EXPECT_EQ(ai.TargetIsPlayer(), c.picksPlayer) << c.what;
        Object::DestroyImmediate(&ai.gameObject());
    }
    Walker().crouched = Walker().prone = false;
}

TEST_F(TargetsAndRoutesTest, TheNearestHostileCharacterIsTakenOverTheFartherAndOverFriends) {
    // Seen from the guard, the friend is 1 away, `near` is 5 and `far` is 10, all within the range
    // of 30. Distance alone would pick the friend, and the order of creation would put `far`
    // before `near`.
    AI& guard = Dummy({0.0f, 0.0f, 10.0f}, [](AI& self) { self.factionNum = 1; });
    AI& friendly = Dummy({0.0f, 0.0f, 11.0f}, [](AI& self) { self.factionNum = 1; });
    AI& far = Dummy({0.0f, 0.0f, 20.0f}, [](AI& self) { self.factionNum = 2; });
    AI& near = Dummy({5.0f, 0.0f, 10.0f}, [](AI& self) { self.factionNum = 3; });
    world.RunFrames(1);
    registry->FindClosestTarget(&guard.gameObject(), guard, guard.transform().position(), 30.0f, 1);
    EXPECT_EQ(guard.TargetAIComponent.get(), &near);
    EXPECT_EQ(guard.targetEyeHeight, near.eyeHeight);
    (void)friendly, (void)far;
    // Sides are hostile when their numbers differ, and a side is never hostile to itself.
    EXPECT_TRUE(NPCRegistry::Hostile(1, 2));
    EXPECT_TRUE(NPCRegistry::Hostile(3, 3) == false);
    EXPECT_TRUE(NPCRegistry::Hostile(2, 3));
    EXPECT_FALSE(NPCRegistry::Hostile(2, 2));
}

TEST_F(TargetsAndRoutesTest, ACharacterIsBlindForItsFirstSecondOnTheLevel) {
    const Vector3 ahead = player->transform().position() + Vector3(0.0f, -1.0f, 8.0f);
    AI& ai = Dummy(ahead, [](AI& self) {
        self.factionNum = 2;
        self.eyeHeight = KitSceneCharacters::kEyeHeight;
    });
    // The character stands 8 along +z from the player, so a yaw of 180 turns it to look back at
    // him.
    ai.transform().SetRotation(Quaternion::Euler(0.0f, 180.0f, 0.0f));
    world.RunFrames(1);
    // Restarting the spawn time here makes the blind second begin now, whatever time the level has
    // already run. Between the two sight checks only the clock moves on, by 1.1 s.
    ai.spawnTime = Time::time;
    ai.TargetPlayer();
    ai.CanSeeTarget();
    EXPECT_FALSE(ai.targetVisible);
    world.RunFor(1.1);
    ai.CanSeeTarget();
    EXPECT_TRUE(ai.targetVisible);
}

TEST_F(TargetsAndRoutesTest, ACharacterTurnsToAPointStraightAlongAnAxisAndStopsTurningOnTheSpot) {
    struct Case {
        Vector3 point;
        float yaw;
    };
    // From the starting yaw of 90 the first point asks for a quarter turn and the second for a
    // half turn, to exactly behind. Both lie on an axis, where one component of the direction is
    // zero.
    for (const Case c : {Case{{0.0f, 0.0f, -10.0f}, 180.0f}, Case{{-10.0f, 0.0f, 0.0f}, 270.0f}}) {
        AI& ai = Dummy({0.0f, 0.0f, 0.0f});
        ai.transform().SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
        world.RunFrames(1);
        ai.StartRotateTowards(c.point, 20.0f, 2.0f, false);
        world.RunFor(1.0);
        // DeltaAngle measures the shortest way round the circle, so the tolerance of one degree
        // also holds where angles wrap.
        EXPECT_NEAR(Mathf::DeltaAngle(ai.transform().eulerAngles().y, c.yaw), 0.0f, 1.0f) << c.yaw;
        world.RunFor(1.5);
        EXPECT_FALSE(ai.turning) << "the turn ends with its time";
        Object::DestroyImmediate(&ai.gameObject());
    }
}

// Counts the shots that reach it.
class ShotCounter : public BreakableObject {
public:
    int shots = 0;
    std::vector<float> damages;
    // The shot is noted before the base class handles it, so the count doesn't depend on what the
    // damage does to the board.
    void ApplyDamage(float damage) override {
        ++shots;
        damages.push_back(damage);
        BreakableObject::ApplyDamage(damage);
    }
};

TEST_F(TargetsAndRoutesTest, EachShotOfABurstFiresOnceAndDealsOneToTwiceTheDamage) {
    GameObject& board = GameObject::Create("Board");
    // The gun at z 0, the board at z 5 and the mark at z 8 share x 10, so a straight shot at the
    // mark hits the board first.
    board.transform().SetPosition({10.0f, 1.6f, 5.0f});
    board.transform().SetLocalScale({3.0f, 3.0f, 0.2f});
    board.AddComponent<BoxCollider>();
    auto& counter = board.AddComponent<ShotCounter>();
    AI& ai = Dummy({10.0f, 0.0f, 0.0f}, [](AI& self) { self.eyeHeight = KitSceneCharacters::kEyeHeight; });
    auto& gun = ai.gameObject().AddComponent<NPCAttack>();
    // With no random extra shots and no spread, a burst is exactly three shots on the same line.
    // At 0.1 s apart they fit well within the second that the test waits.
    gun.burstShots = 3;
    gun.randomShots = 0;
    gun.damage = 10.0f;
    gun.inaccuracy = 0.0f;
    gun.fireRate = 0.1f;
    world.RunFrames(1);
    // A target the gun keeps firing at: a live character behind the board.
    AI& mark = Dummy({10.0f, 0.0f, 8.0f});
    world.RunFrames(1);
    ai.target = &mark.transform();
    ai.TargetAIComponent = &mark;
    ai.lastVisibleTargetPosition = {10.0f, 1.6f, 8.0f};
    Physics::SyncTransforms();
    gun.Fire();
    world.RunFor(1.0);
    EXPECT_EQ(counter.shots, 3);
    for (const float damage : counter.damages) {
        EXPECT_GE(damage, 10.0f);
        EXPECT_LE(damage, 20.0f);
    }
    EXPECT_TRUE(gun.doneShooting);
    gun.Fire();
    world.RunFor(1.0);
    EXPECT_EQ(counter.shots, 6) << "the next burst";
}

TEST_F(TargetsAndRoutesTest,
       UsingAGuardTogglesItsFollowingAtMostTwiceASecondAndAStreakOfPressesTellsTheJoke) {
    AI& guard = Dummy({3.0f, 0.0f, -10.0f}, [](AI& self) {
        self.factionNum = 1;
        self.followOnUse = true;
        self.jokeActivate = 5;
        self.jokeFx = AudioClip::Create("Joke", 22050, 1, 22050);
    });
    world.RunFrames(1);
    guard.CommandNPC();
    EXPECT_TRUE(guard.followPlayer);
    // The second press comes 0.2 s after the first and is ignored. The third comes 0.8 s after it,
    // past the half second that must lie between two changes.
    world.RunFor(0.2);
    guard.CommandNPC();
    EXPECT_TRUE(guard.followPlayer) << "too soon to change its mind";
    world.RunFor(0.6);
    // Moving the guard first tells the place where it was told to stay from the place where it
    // spawned.
    guard.transform().SetPosition({4.0f, 0.0f, -9.0f});
    guard.CommandNPC();
    EXPECT_FALSE(guard.followPlayer);
    EXPECT_EQ(guard.startPosition, Vector3(4.0f, 0.0f, -9.0f)) << "it stays where it was told";
    const float before = guard.jokePlaying;
    // Seven presses 0.2 s apart make a streak longer than the five set in `jokeActivate`.
    for (int press = 0; press < 7; ++press) {
        world.RunFor(0.2);
        guard.CommandNPC();
    }
    EXPECT_GT(guard.jokePlaying, before);
}

}  // namespace
