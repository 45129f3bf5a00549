/*
 * Tests how a soldier picks one target among the enemies it knows, holds on to it and forgets it.
 * Each test sets up a floor, a controller in MULTIPLAYER mode and a few soldiers, then lets the
 * world's clock run so that noticing and choosing happen by themselves. Results are read through
 * two different questions: Knows asks whether an enemy is on the looker's list, Aims whether it is
 * the one chosen. The first 1.1 s are there for noticing the enemies; the later limits of 8.1 s
 * leave room for a target choice.
 */
#include <gtest/gtest.h>

#include "tests/ai/AiTestLevel.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace ai_test;
using CombatAI::TargetScript;

// The score is the squared distance divided by the priority. With equal priorities it is 100
// against 400 and the near soldier wins.
TEST(TargetChoiceTest, TheLowestDistanceOverPriorityWins) {
    struct Case {
        float nearPriority;
        float farPriority;
        bool choosesFar;
    };
    // Near is 10 m away (squared 100), far 20 m (squared 400).
    const Case cases[] = {
        {1, 1, false},
        {1, 8, true},   // 400 / 8 = 50
        {1, 4, false},  // 400 / 4 = 100: a tie keeps the first
        {4, 8, false},  // 100 / 4 = 25 against 50
    };
    for (const Case& c : cases) {
        // A new world for each case keeps the looker from carrying its aim over from the case
        // before.
        TestWorld world;
        Floor();
        Controller(LevelSelectionNew::MULTIPLAYER);
        TargetScript& looker = Soldier({.name = "Looker", .team = 1, .enemies = {2}});
        // 6² + 8² = 100 here and 12² + 16² = 400 for the far one. They stand on opposite sides of
        // the z axis, so neither hides the other from the looker.
        TargetScript& near = Soldier({.name = "Near",
                                      .team = 2,
                                      .position = Vector3(6, 0, 8),
                                      .yaw = 180,
                                      .priority = c.nearPriority});
        TargetScript& far = Soldier({.name = "Far",
                                     .team = 2,
                                     .position = Vector3(-12, 0, 16),
                                     .yaw = 180,
                                     .priority = c.farPriority});
        world.RunFor(1.1);
        // Both must be known first; otherwise a wrong aim could merely mean that one of them was
        // never noticed.
        ASSERT_TRUE(Knows(looker, near) && Knows(looker, far));
        EXPECT_EQ(Aims(looker, far), c.choosesFar) << c.nearPriority << " / " << c.farPriority;
        EXPECT_EQ(Aims(looker, near), !c.choosesFar) << c.nearPriority << " / " << c.farPriority;
    }
}

TEST(TargetChoiceTest, ATargetInSightBeatsANearerOneOutOfSightAtTheNextChoice) {
    TestWorld world;
    Floor();
    Controller(LevelSelectionNew::MULTIPLAYER);
    TargetScript& looker = Soldier({.name = "Looker", .team = 1, .enemies = {2}});
    TargetScript& near = Soldier({.name = "Near", .team = 2, .position = Vector3(-2, 0, 8), .yaw = 180});
    TargetScript& far = Soldier({.name = "Far", .team = 2, .position = Vector3(2, 0, 20), .yaw = 180});
    world.RunFor(1.1);
    ASSERT_TRUE(Aims(looker, near));

    // The wall is centred halfway along the line to the near soldier and spans x from -1.75 to
    // -0.25. The line to the far one crosses z = 4 at x = 0.4, so he stays in view.
    Wall(Vector3(-1, 1.5f, 4), Vector3(1.5f, 3, 0.3f));
    Physics::SyncTransforms();
    // Target choice comes every 7 s while engaging.
    ASSERT_TRUE(world.RunUntil([&] { return Aims(looker, far); }, 8.1));
    EXPECT_TRUE(Knows(looker, near));  // hidden, but it has not gone anywhere
}

// The limit applies to the distance moved, not the distance from the looker: after a move of 34 m
// the enemy is about 35.4 m away (34² + 10² = 1256) and is still known.
TEST(TargetChoiceTest, ATargetIsLostOnceItMovesMoreThan35MetresOutOfSight) {
    for (float moved : {34.0f, 36.0f}) {
        TestWorld world;
        Floor();
        Controller(LevelSelectionNew::MULTIPLAYER);
        TargetScript& looker = Soldier({.name = "Looker", .team = 1, .enemies = {2}});
        TargetScript& enemy =
            Soldier({.name = "Enemy", .team = 2, .position = Vector3(0, 0, 10), .yaw = 180});
        world.RunFor(1.1);
        ASSERT_TRUE(Knows(looker, enemy));

        // Off behind a long wall, out of the looker's sight.
        Wall(Vector3(5, 1.5f, 5), Vector3(0.3f, 3, 100));
        MoveTo(enemy, Vector3(moved, 0, 10));
        world.RunFor(8.1);  // one target choice at least
        const bool lost = moved > 35.0f;
        EXPECT_EQ(Knows(looker, enemy), !lost) << moved;
        // Losing the last target must also end the engagement, in the target script as well as in
        // its agent.
        EXPECT_EQ(looker.engaging, !lost) << moved;
        EXPECT_EQ(Agent(looker).engaging, !lost) << moved;
        EXPECT_EQ(looker.targetIDs.empty(), lost) << moved;
    }
}

TEST(TargetChoiceTest, ALostTargetIsNoticedAgainOnlyOnceEveryTargetIsLost) {
    TestWorld world;
    Floor();
    Controller(LevelSelectionNew::MULTIPLAYER);
    TargetScript& looker = Soldier({.name = "Looker", .team = 1, .enemies = {2}});
    TargetScript& stays = Soldier({.name = "Stays", .team = 2, .position = Vector3(-3, 0, 10), .yaw = 180});
    TargetScript& roams = Soldier({.name = "Roams", .team = 2, .position = Vector3(3, 0, 10), .yaw = 180});
    world.RunFor(1.1);
    ASSERT_TRUE(Knows(looker, stays) && Knows(looker, roams));

    // At x = 8 the wall leaves both starting places in view and hides only what goes beyond it.
    // The reference is kept so that the wall can be taken away later.
    GameObject& wall = Wall(Vector3(8, 1.5f, 0), Vector3(0.3f, 3, 100));
    MoveTo(roams, Vector3(50, 0, 10));
    world.RunFor(8.1);
    ASSERT_FALSE(Knows(looker, roams));
    MoveTo(roams, Vector3(3, 0, 12));  // back in plain view
    world.RunFor(2);
    EXPECT_FALSE(Knows(looker, roams));

    // Once the other one is lost too, the looker starts afresh and sees the first one again.
    Object::Destroy(wall);
    MoveTo(roams, Vector3(50, 0, 10));
    // This wall cuts off everything beyond z = 5. Stays then moves 37 m, from x = -3 to x = -40,
    // which is over the 35 m limit.
    Wall(Vector3(0, 1.5f, 5), Vector3(200, 3, 0.3f));
    MoveTo(stays, Vector3(-40, 0, 10));
    world.RunFor(8.1);
    ASSERT_FALSE(looker.engaging);
    ASSERT_TRUE(looker.targetIDs.empty());
    // z = 3 is on the looker's side of the new wall, so Roams can be seen again.
    MoveTo(roams, Vector3(3, 0, 3));
    world.RunFor(1);
    EXPECT_TRUE(Knows(looker, roams));
}

}  // namespace
