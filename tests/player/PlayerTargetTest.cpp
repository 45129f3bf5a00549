#include <gtest/gtest.h>

#include "ai/core/AIHooks.h"
#include "ai/core/ControllerScript.h"
#include "ai/senses/TargetScript.h"
#include "tests/player/PlayerTestWorld.h"

namespace {

class PlayerTargetTest : public PlayerTestWorld {};

// Bots and the Sniper's retaliating soldiers find the player only through the registry, so the rig's
// body must be registered there with the player's side, while the camera only makes the shared target.
TEST_F(PlayerTargetTest, TheRigsBodyIsARegisteredTargetOfThePlayersTeamInEveryRegisteringMode) {
    for (int mode : {LevelSelectionNew::SNIPER, LevelSelectionNew::MULTIPLAYER, LevelSelectionNew::BR}) {
        Load(mode);
        auto* controller = CombatAI::ControllerScript::currentController.get();
        ASSERT_NE(controller, nullptr) << "mode " << mode;
        int playerTargets = 0;
        for (const CombatAI::Target& target : controller->GetCurrentTargets()) {
            ASSERT_TRUE(target.transform) << "mode " << mode;
            if (&target.transform->gameObject() != &player->gameObject()) continue;
            ++playerTargets;
            EXPECT_EQ(target.teamID, PlayerRig::kPlayerTeam) << "mode " << mode;
        }
        EXPECT_EQ(playerTargets, 1) << "mode " << mode;
    }
}

// Damage dealt through the player's registered target reaches the player's own damage entry, and the
// soldiers' senses stop once the campaign level is won.
TEST_F(PlayerTargetTest, TheAiReachesThePlayersDamageAndTheCampaignsWonFlag) {
    Load(LevelSelectionNew::SNIPER);
    auto* registration = player->GetComponent<CombatAI::TargetScript>();
    ASSERT_NE(registration, nullptr);
    const float before = player->hitPoints;
    registration->ApplyDamage(10.0f);
    EXPECT_FLOAT_EQ(player->hitPoints, before - 10.0f);

    EXPECT_FALSE(CombatAI::AIHooks::LevelCompleted());
    ASSERT_TRUE(GameManager::Instance);
    GameManager::Instance->isLevelCompleted = true;
    EXPECT_TRUE(CombatAI::AIHooks::LevelCompleted());
}

}  // namespace
