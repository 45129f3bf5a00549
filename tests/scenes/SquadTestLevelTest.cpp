#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ai/behaviours/Cover.h"
#include "ai/behaviours/Patrol.h"
#include "ai/core/BaseScript.h"
#include "ai/core/ControllerScript.h"
#include "ai/senses/TargetScript.h"
#include "menu/LevelSelectionNew.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "player/FPSPlayer.h"
#include "scenes/PlayerRig.h"
#include "scenes/SquadTestLevel.h"
#include "tests/support/TestWorld.h"

namespace {

using CombatAI::BaseScript;

float Flat(const Vector3& a, const Vector3& b) {
    return Vector3::Distance(Vector3(a.x, 0, a.z), Vector3(b.x, 0, b.z));
}

int TeamOf(const BaseScript& agent) {
    const auto* senses = agent.gameObject().GetComponent<CombatAI::TargetScript>();
    return senses ? senses->myTeamID : 0;
}

std::vector<BaseScript*> Squad(int team) {
    std::vector<BaseScript*> squad;
    for (BaseScript* agent : FindObjectsOfType<BaseScript>())
        if (TeamOf(*agent) == team) squad.push_back(agent);
    return squad;
}

// The far squad, alone on the level, patrols out of the player's sight, hears the player's shot, goes to
// look, sees the player, closes in and stops within its hold distance once it has a clear line.
TEST(SquadTestLevelTest, TheSquadPatrolsSeesThePlayerAndHoldsWithinItsDistance) {
    TestWorld world;
    PlayerRig::Register();
    SquadTestLevel::Register();
    LevelSelectionNew::modeSelection = LevelSelectionNew::MULTIPLAYER;
    SquadTestLevel::withEastSquad = false;
    ASSERT_TRUE(world.LoadScene(SquadTestLevel::kScene));
    world.RunFrames(2);
    std::vector<BaseScript*> squad = Squad(SquadTestLevel::kFarSquadTeam);
    ASSERT_EQ(squad.size(), std::size_t(SquadTestLevel::kSquadSize));
    std::vector<Vector3> starts;
    for (BaseScript* agent : squad)
        starts.push_back(agent->transform().position());

    // Walking their lines: each covers ground (at the 3 m/s idle pace) without seeing the player.
    std::vector<float> walked(squad.size(), 0.0f);
    std::vector<Vector3> last = starts;
    for (int step = 0; step < 24; ++step) {
        world.RunFor(0.25);
        for (std::size_t i = 0; i < squad.size(); ++i) {
            walked[i] += Flat(squad[i]->transform().position(), last[i]);
            last[i] = squad[i]->transform().position();
        }
    }
    for (std::size_t i = 0; i < squad.size(); ++i) {
        EXPECT_FALSE(squad[i]->engaging) << "the player is out of view";
        EXPECT_NE(dynamic_cast<CombatAI::Patrol*>(squad[i]->currentBehaviour.get()), nullptr);
        EXPECT_GT(walked[i], 12.0f) << "patrolling";
        EXPECT_LT(std::abs(squad[i]->transform().position().x), 9.0f) << "along its line";
    }

    // The player fires: the squad hears it, goes to look and sees the player.
    FPSPlayer* player = FindObjectOfType<FPSPlayer>();
    ASSERT_NE(player, nullptr);
    // The squad shoots at the player it closes in on: the player stands through it, unmoved by the hits.
    player->invulnerable = true;
    if (auto* rigidbody = player->GetComponent<Rigidbody>()) rigidbody->SetIsKinematic(true);
    const Transform& body = player->transform();
    CombatAI::ControllerScript::currentController->CreateSound(body.position(), 60.0f);
    ASSERT_TRUE(world.RunUntil(
        [&] {
            for (BaseScript* agent : squad)
                if (!agent->engaging) return false;
            return true;
        },
        15.0));
    for (BaseScript* agent : squad)
        EXPECT_NE(dynamic_cast<CombatAI::Cover*>(agent->currentBehaviour.get()), nullptr);

    // Each closes in and holds within 5 m with a clear line.
    const float hold = squad[0]->minDistToTargetIfNotInCover;
    ASSERT_TRUE(world.RunUntil(
        [&] {
            for (BaseScript* agent : squad) {
                const Vector3 here = agent->transform().position();
                if (Flat(here, body.position()) > hold) return false;
                if (Flat(agent->currentBehaviour->targetVector, here) > 0.1f) return false;
            }
            return true;
        },
        30.0));
    std::vector<Vector3> held;
    for (BaseScript* agent : squad)
        held.push_back(agent->transform().position());
    world.RunFor(2.0);
    for (std::size_t i = 0; i < squad.size(); ++i) {
        EXPECT_LT(Flat(squad[i]->transform().position(), held[i]), 0.5f) << "holds";
        EXPECT_GT(Flat(held[i], starts[i]), 15.0f) << "came across the level";
    }
}

}  // namespace
