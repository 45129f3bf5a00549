/*
 * Loads the campaign's game scene under two memory sizes and checks whether the environment
 * effects object survives.
 */
#include <gtest/gtest.h>

#include "campaign/levels/CampaignMode.h"
#include "foundation/SaveManager.h"
#include "menu/LevelSelectionNew.h"
#include "platform/core/GameObject.h"
#include "platform/device/Device.h"
#include "platform/store/PlayerPrefs.h"
#include "scenes/GameScene.h"
#include "scenes/PlayerRig.h"
#include "tests/support/TestWorld.h"

namespace {

// The level's environment effects stay on phones with more than 3000 MB and are removed on the others.
TEST(GameEnvironmentTest, TheEffectsStayOnlyOnPhonesWithMemoryToSpare) {
    // The two sizes sit on either side of the limit, so a comparison that let 3000 through would
    // fail the first pass. Each pass builds its own TestWorld, and the size is set before the load
    // so the scene already sees it.
    for (const int memory : {3000, 3001}) {
        SCOPED_TRACE(memory);
        TestWorld world;
        Device::systemMemorySize = memory;
        PlayerRig::Register();
        GameScene::Register();
        SaveManager::Bootstrap();
        LevelSelectionNew::modeSelection = LevelSelectionNew::ASSAULT;
        PlayerPrefs::SetInt(CampaignMode::CurrentLevelKey(LevelSelectionNew::ASSAULT), 1);
        PlayerPrefs::SetInt("HasSeenScene", 1);
        ASSERT_TRUE(world.LoadScene(GameScene::kScene));
        world.RunFrames(2);
        GameObject* effects = GameObject::Find("Environment Effects");
        if (memory > 3000) {
            ASSERT_NE(effects, nullptr);
            EXPECT_TRUE(effects->activeSelf());
        } else {
            EXPECT_EQ(effects, nullptr);
        }
    }
}

}  // namespace
