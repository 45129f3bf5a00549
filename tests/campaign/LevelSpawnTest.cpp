// The player of a campaign level stands on the floor at the spawn point, also when the level is loaded
// straight after another one (the complete screen's Next), and stays standing there.
#include <gtest/gtest.h>

#include "campaign/GameManager.h"
#include "menu/LevelSelectionNew.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/store/PlayerPrefs.h"
#include "player/FPSPlayer.h"
#include "scenes/GameScene.h"
#include "scenes/PlayerRig.h"
#include "tests/support/TestWorld.h"

namespace {

// Height of the body's centre above the spawn point, once the level has settled.
float StandingHeight(TestWorld& world) {
    GameManager* manager = GameManager::Instance.get();
    if (!manager || !manager->fpsPlayer) return -100.0f;
    world.RunFor(2.0);
    const GameObject* spawn = GameObject::FindWithTag("PlayerSpawnPoint");
    if (!spawn) return -100.0f;
    return manager->fpsPlayer->transform().position().y - spawn->transform().position().y;
}

float HalfBody(const GameManager& manager) {
    const auto* capsule = manager.fpsPlayer->GetComponent<CapsuleCollider>();
    return capsule ? capsule->height() * 0.5f : 0.0f;
}

TEST(LevelSpawnTest, EachLevelOfTheRoadStandsItsPlayerOnTheFloor) {
    TestWorld world;
    PlayerRig::Register();
    GameScene::Register();
    LevelSelectionNew::modeSelection = LevelSelectionNew::ASSAULT;
    // The layouts of the first levels, one after the other in the same run as Next plays them.
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        PlayerPrefs::SetInt("currentLevel", level);
        ASSERT_TRUE(world.LoadScene(GameScene::kScene));
        const float height = StandingHeight(world);
        ASSERT_NE(GameManager::Instance.get(), nullptr);
        EXPECT_NEAR(height, HalfBody(*GameManager::Instance), 0.15f) << "the body stands on the floor";
    }
}

}  // namespace
