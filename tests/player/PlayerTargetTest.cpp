#include <gtest/gtest.h>

#include "ai/core/ControllerScript.h"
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

}  // namespace
