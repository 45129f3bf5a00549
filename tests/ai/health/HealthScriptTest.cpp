/*
 * Checks how an agent's health answers damage: the split with its shields, their regeneration,
 * waking, death, blasts and staggering. Each test starts in a fresh assault level with agents from
 * the shared fixture. Damage changes health and shields within the call, so those values are
 * compared at once; regeneration and the end of an agent whose health was set below zero need the
 * world to run first.
 */
#include "tests/ai/health/HealthFixture.h"

namespace {

using CombatAI::HealthScript;
using CombatAI::HitBox;
using namespace health_test;

class HealthScriptTest : public HealthWorld {
protected:
    void SetUp() override { Play(LevelSelectionNew::ASSAULT); }
};

// One row: the shield setup, the hit, then the health and shields expected afterwards. The agent
// starts at the fixture's 100 health.
struct ShieldCase {
    bool block;
    float shields;
    float damage;
    float health;
    float shieldsLeft;
};

TEST_F(HealthScriptTest, ShieldsTakeTheirShareOrBlockWhatTheyCan) {
    const ShieldCase cases[] = {
        // Not blocking: the health always takes the whole hit, the shields wear down beside it.
        {false, 25.0f, 10.0f, 90.0f, 15.0f},
        {false, 25.0f, 40.0f, 60.0f, 0.0f},
        {false, 0.0f, 10.0f, 90.0f, 0.0f},
        // Blocking: the shields first, only the rest reaches the health.
        {true, 25.0f, 10.0f, 100.0f, 15.0f},
        {true, 25.0f, 25.0f, 100.0f, 0.0f},
        {true, 25.0f, 40.0f, 85.0f, 0.0f},
    };
    for (const ShieldCase& c : cases) {
        // A new agent for each row, so no damage carries over.
        HealthScript& agent = Agent({.shields = c.shields});
        agent.shieldsBlockDamage = c.block;
        // Blocking with 25 shields, a hit of 40 leaves 15 for the health: 100 - 15 = 85. The
        // shields stop at 0 and do not go to -15.
        agent.Damage(c.damage);
        EXPECT_EQ(agent.health, c.health) << c.block << " " << c.shields << " " << c.damage;
        EXPECT_EQ(agent.shields, c.shieldsLeft) << c.block << " " << c.shields << " " << c.damage;
    }
}

TEST_F(HealthScriptTest, BrokenShieldsComeBackAfterTheDelayAndTheAgentMayFireFromCoverAgain) {
    HealthScript& agent = Agent({.withCore = true, .shields = 25.0f});
    CombatAI::BaseScript& core = *agent.myAIBaseScript;
    EXPECT_EQ(agent.maxShields, 25.0f);  // the shields it woke with are its whole
    // 5 more than the shields hold, so they break, and breaking them is what forbids firing from
    // cover.
    agent.Damage(30.0f);
    EXPECT_EQ(agent.shields, 0.0f);
    EXPECT_FALSE(core.shouldFireFromCover);
    world.RunFor(4.8);
    EXPECT_EQ(agent.shields, 0.0f);  // no regeneration while the delay runs
    // Now 6.0 s after the hit the shields are partly back, so the delay ends between 4.8 and 6.0
    // s.
    world.RunFor(1.2);
    EXPECT_GT(agent.shields, 0.0f);
    EXPECT_LT(agent.shields, 25.0f);
    EXPECT_FALSE(core.shouldFireFromCover);
    // 8.5 s in all. The permission to fire returns with whole shields, not with the first bit of
    // them.
    world.RunFor(2.5);
    EXPECT_EQ(agent.shields, 25.0f);
    EXPECT_TRUE(core.shouldFireFromCover);
    // A hit within the shields does not stop the agent from firing from cover.
    agent.Damage(10.0f);
    EXPECT_TRUE(core.shouldFireFromCover);
}

TEST_F(HealthScriptTest, WakeReadsTheNameAndKeepsAThinShieldForNegativeSettings) {
    // Both values read 0.1, so the maximum is taken after the negative setting has been raised.
    HealthScript& ally = Agent({.name = "Ally Rifleman", .shields = -3.0f});
    EXPECT_TRUE(ally.isAllied);
    EXPECT_EQ(ally.shields, 0.1f);
    EXPECT_EQ(ally.maxShields, 0.1f);
    EXPECT_FALSE(Agent({.name = "Rifleman"}).isAllied);
}

TEST_F(HealthScriptTest, TheDeadTakeNoMoreDamage) {
    HealthScript& agent = Agent({.health = 20.0f});
    agent.Damage(25.0f);
    ASSERT_TRUE(agent.dead);
    // Read back instead of assumed, so the test does not depend on whether a fatal hit leaves 0 or
    // -5.
    const float left = agent.health;
    agent.Damage(10.0f);
    agent.Damage(10.0f, RaycastHit{});
    agent.SingleHitBoxDamage(10.0f);
    EXPECT_EQ(agent.health, left);
}

TEST_F(HealthScriptTest, HealthTakenBelowZeroElsewhereEndsTheAgentNextFrame) {
    HealthScript& agent = Agent();
    agent.gameObject().tag = "Enemy";
    // Written past Damage, so only the agent's own frame update can notice it; until then it stays
    // active.
    agent.health = -1.0f;
    EXPECT_TRUE(agent.gameObject().activeSelf());
    world.RunFrames(1);
    EXPECT_FALSE(agent.gameObject().activeSelf());
    EXPECT_EQ(agent.gameObject().tag, "Untagged");
}

TEST_F(HealthScriptTest, ABlastCaughtByManyPartsHurtsOnceAFrame) {
    HealthScript& agent = Agent();
    HitBox& head = Part(agent, "Head", 3.0f);
    HitBox& chest = Part(agent, "Chest");
    HitBox& leg = Part(agent, "Leg", 0.5f);
    // Had each part counted, three blasts of 20 would leave 40, and with their factors (60 + 20 +
    // 10) only 10.
    for (HitBox* part : {&head, &chest, &leg})
        part->SingleHitBoxDamage(20.0f);
    EXPECT_EQ(agent.health, 80.0f);  // unmultiplied, once
    // The limit lasts one frame, so the next blast counts again: 80 - 20 = 60.
    world.RunFrames(1);
    chest.SingleHitBoxDamage(20.0f);
    EXPECT_EQ(agent.health, 60.0f);
    // A part that is not limited passes every blast on.
    leg.canDoSingleHealthBoxDamage = false;
    // Both fall in the frame of the chest's blast and still count, without the leg's factor: 60 -
    // 5 - 5 = 50.
    leg.SingleHitBoxDamage(5.0f);
    leg.SingleHitBoxDamage(5.0f);
    EXPECT_EQ(agent.health, 50.0f);
}

TEST_F(HealthScriptTest, OnlyAHitAboveTheThresholdStaggersALivingAgentThatMay) {
    struct StaggerCase {
        bool canStagger;
        float damage;
        bool staggered;
    };
    // A hit of 1 stays within the threshold. A hit of 200 is far above it but kills the agent, and
    // the dead do not stagger.
    const StaggerCase cases[] = {
        {true, 5.0f, true}, {false, 5.0f, false}, {true, 1.0f, false}, {true, 200.0f, false}};
    for (const StaggerCase& c : cases) {
        // The core is needed because the staggered state is kept there, not on the health.
        HealthScript& agent = Agent({.withCore = true});
        agent.canStagger = c.canStagger;
        agent.staggerOdds = 1.1f;  // every chance taken
        agent.timeTillNextStagger = -1.0f;
        agent.Damage(c.damage);
        EXPECT_EQ(agent.myAIBaseScript->isStaggered, c.staggered) << c.canStagger << " " << c.damage;
    }
}

}  // namespace
