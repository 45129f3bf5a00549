#include <gtest/gtest.h>

#include "ai/core/BaseScript.h"
#include "ai/core/ControllerScript.h"
#include "menu/LevelSelectionNew.h"
#include "platform/render/Picture.h"
#include "player/FPSPlayer.h"
#include "scenes/PlayerRig.h"
#include "scenes/SquadTestLevel.h"
#include "tests/scenes/OffscreenDrawTest.h"

namespace {

using SquadTestLevelDrawTest = OffscreenDrawTest;

// Pixels as dark as the soldiers' legs and guns: nothing else in the level is that dark.
int DarkPixels(const Picture& picture) {
    int dark = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const Color32 c = picture.At(x, y);
            if (c.r < 45 && c.g < 45 && c.b < 45) ++dark;
        }
    return dark;
}

// The soldiers that came for the player stand drawn in front of the camera.
TEST_F(SquadTestLevelDrawTest, TheSquadThatClosedInIsSeenThroughThePlayersCamera) {
    PlayerRig::Register();
    SquadTestLevel::Register();
    LevelSelectionNew::modeSelection = LevelSelectionNew::MULTIPLAYER;
    SquadTestLevel::withEastSquad = false;
    ASSERT_TRUE(world.LoadScene(SquadTestLevel::kScene));
    world.RunFor(2.4);  // past the fade-in from black
    Picture before;
    ASSERT_TRUE(render->ReadScreen(before));
    FPSPlayer* player = FindObjectOfType<FPSPlayer>();
    ASSERT_NE(player, nullptr);
    // The squad shoots at the player it closes in on: the player stands through it.
    player->invulnerable = true;
    CombatAI::ControllerScript::currentController->CreateSound(player->transform().position(), 60.0f);
    ASSERT_TRUE(world.RunUntil(
        [&] {
            for (const CombatAI::BaseScript* agent : FindObjectsOfType<CombatAI::BaseScript>())
                if (Vector3::Distance(agent->transform().position(), player->transform().position()) > 6.0f)
                    return false;
            return true;
        },
        30.0));
    world.RunFor(1.0);
    Picture after;
    ASSERT_TRUE(render->ReadScreen(after));
    EXPECT_GT(DarkPixels(after), DarkPixels(before) + 300);
    if (const char* dump = std::getenv("OS_DUMP_SQUAD")) {
        std::string error;
        before.WritePng(std::string(dump) + "-before.png", error);
        after.WritePng(std::string(dump) + "-after.png", error);
    }
}

}  // namespace
