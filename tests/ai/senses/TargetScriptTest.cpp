/*
 * Tests how a target passes damage on and how it leaves play. A soldier's damage arrives as a
 * "Damage" message at a component on his own object, while the player's is taken by the hook in
 * AIHooks. Leaving play is checked from the enemy's side and in the controller's list of current
 * targets.
 */
#include "ai/senses/TargetScript.h"

#include <gtest/gtest.h>

#include "ai/core/AIHooks.h"
#include "tests/ai/AiTestLevel.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace ai_test;
using CombatAI::TargetScript;

// Stands in for an agent's health: takes the "Damage" message.
class DamageTaker : public Behaviour {
public:
    float taken = 0.0f;
    void Damage(float amount) { taken += amount; }
    // Adds "Damage" to the entries of the base class, so a sender can reach the method by name
    // without knowing this type. The table is static and is built once, on the first call.
    const MessageTable& Messages() const override {
        static const MessageTable table(Behaviour::Messages(),
                                        {MessageEntry::Of("Damage", &DamageTaker::Damage)});
        return table;
    }
};

TEST(TargetScriptTest, DamageGoesToTheHolderAndToThePlayerThroughItsHook) {
    TestWorld world;
    Floor();
    Controller(LevelSelectionNew::MULTIPLAYER);
    TargetScript& player = PlayerRig(1, Vector3(0, 0, 0));
    TargetScript& soldier = Soldier({.name = "Soldier", .team = 2, .position = Vector3(0, 0, 30)});
    auto& health = soldier.gameObject().AddComponent<DamageTaker>();
    float playerTook = 0.0f;
    // Returning true tells the caller that the damage has been dealt with. The soldier gets false,
    // and his 12 points still reach the DamageTaker.
    CombatAI::AIHooks::applyPlayerDamage = [&](GameObject& holder, float damage) {
        if (holder.name != "FPS Player") return false;
        playerTook += damage;
        return true;
    };
    soldier.ApplyDamage(12.0f);
    player.ApplyDamage(30.0f);  // no "Damage" receiver on the rig: nothing is logged
    EXPECT_FLOAT_EQ(health.taken, 12.0f);
    EXPECT_FLOAT_EQ(playerTook, 30.0f);
    EXPECT_FALSE(world.Logged(LogLevel::Error, "Damage"));
}

TEST(TargetScriptTest, ATargetTakenOutOfPlayLeavesEveryEnemyList) {
    TestWorld world;
    Floor();
    Controller(LevelSelectionNew::MULTIPLAYER);
    TargetScript& looker = Soldier({.name = "Looker", .team = 1, .enemies = {2}});
    TargetScript& enemy =
        Soldier({.name = "Enemy", .team = 2, .enemies = {1}, .position = Vector3(0, 0, 10)});
    ASSERT_TRUE(Knows(looker, enemy));
    enemy.RemoveThisTargetFromPLay();
    // The list is already empty when the call returns; no frame has to pass.
    EXPECT_TRUE(looker.enemyTargets.empty());
    EXPECT_FALSE(looker.engaging);
    // Destroying it later does not take anyone else with it.
    Object::Destroy(enemy.gameObject());
    world.RunFrames(1);
    // Of the two soldiers only the looker is left in the controller's list.
    EXPECT_EQ(CombatAI::ControllerScript::currentController->GetCurrentTargets().size(), 1u);
}

}  // namespace
