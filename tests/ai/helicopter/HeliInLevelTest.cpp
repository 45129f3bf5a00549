// The helicopter in the "Game" scene: switched on over its layouts only, placed by its layout, and its
// death counted once in the level's objectives.
#include <gtest/gtest.h>

#include "ai/helicopter/Heli.h"
#include "ai/helicopter/Heli_Health.h"
#include "campaign/GameManager.h"
#include "menu/LevelSelectionNew.h"
#include "platform/store/PlayerPrefs.h"
#include "scenes/GameScene.h"
#include "scenes/PlayerRig.h"
#include "tests/support/TestWorld.h"

namespace {

class HeliInLevelTest : public ::testing::Test {
protected:
    TestWorld world;

    // Mode and stored level are set before the scene loads, so that they are in place when its
    // objects wake. Levels count from 1. The manager returned belongs to the scene just loaded, so
    // a reference from an earlier call must not be kept.
    GameManager& Play(int level) {
        PlayerRig::Register();
        GameScene::Register();
        LevelSelectionNew::modeSelection = LevelSelectionNew::ASSAULT;
        PlayerPrefs::SetInt("currentLevel", level);
        EXPECT_TRUE(world.LoadScene(GameScene::kScene));
        return *GameManager::Instance;
    }
};

TEST_F(HeliInLevelTest, ItFliesOverItsLayoutsOnlyFromItsLayoutsPlace) {
    struct Case {
        int level;
        bool flies;
    };
    // Mixes levels that have a helicopter with neighbours that do not, and loads the scene anew
    // for each, so a state left from level 10 would show up in level 1.
    for (const Case c : {Case{10, true}, Case{1, false}, Case{30, true}, Case{11, false}}) {
        GameManager& manager = Play(c.level);
        ASSERT_TRUE(manager._heliObject) << "level " << c.level;
        EXPECT_EQ(manager._heliObject->activeSelf(), c.flies) << "level " << c.level;
        EXPECT_EQ(manager._heliObject->transform().parent(), nullptr) << "authored at the scene's root";
        if (c.flies) {
            const Heli& heli = *manager._heliObject->GetComponent<Heli>();
            // Only levels 10 and 30 reach this branch, so one choice between two places is enough.
            // The position has half a metre of room for movement since loading, while the offset
            // must match exactly.
            const Vector3 start = c.level == 10 ? heli.Level10Pos : heli.Level30Pos;
            const Vector3 offset = c.level == 10 ? heli.Level10Offset : heli.Level30Offset;
            EXPECT_LT(Vector3::Distance(manager._heliObject->transform().position(), start), 0.5f) << c.level;
            EXPECT_EQ(heli.offset, offset) << c.level;
        }
    }
}

TEST_F(HeliInLevelTest, ShotDownItCountsTheChopperObjectiveOnceAndTheLayoutStays) {
    GameManager& manager = Play(16);
    Heli_Health* health = Heli_Health::instance.get();
    ASSERT_NE(health, nullptr);
    // Taken before the shooting, so the layout can still be checked afterwards; level 16 is index
    // 15.
    Ref<GameObject> layout = manager.assaultLevels[15];
    // Eight hits of 30 in one frame: the first seven can drain up to 210 health, and a hit after
    // the drain is what kills. The pointer stays usable through the loop because removal waits for
    // the frame.
    for (int i = 0; i < 8; ++i)
        health->Damage(30.0f);
    world.RunFrames(2);
    EXPECT_EQ(manager.objectiveStats[AssaultLevels::isDestroyChopper], 1);
    EXPECT_FALSE(manager._heliObject);
    ASSERT_TRUE(layout);
    EXPECT_TRUE(layout->activeInHierarchy());
}

}  // namespace
