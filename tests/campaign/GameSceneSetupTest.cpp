// The "Game" scene sets up the level the menu chose: the kept layout, the spawn point, the quota.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ai/core/BaseScript.h"
#include "campaign/GameManager.h"
#include "campaign/layouts/LayoutLoader.h"
#include "campaign/levels/LayoutSeam.h"
#include "campaign/levels/LevelRecords.h"
#include "menu/LevelSelectionNew.h"
#include "platform/render/Light.h"
#include "platform/store/PlayerPrefs.h"
#include "player/FPSPlayer.h"
#include "scenes/GameScene.h"
#include "scenes/PlayerRig.h"
#include "tests/support/TestWorld.h"

namespace {

// A stored level and the level expected from it. Layouts are numbered from 1, and keptLayout can
// differ from shownLevel: level 31 may be played on layout 7 and still be shown as 31.
struct SetupCase {
    const char* name;
    int mode;
    int storedLevel;
    int storedLayout;  // "LevelIndex"; 0 leaves it unset
    int keptLayout;
    int shownLevel;
    bool warns;
};

class GameSceneSetupTest : public ::testing::TestWithParam<SetupCase> {};

// Modes other than sniper and cover strike fall through to the assault list.
const std::vector<Ref<GameObject>>& LayoutsOf(const GameManager& manager, int mode) {
    if (mode == LevelSelectionNew::SNIPER) return manager.sniperLevels;
    if (mode == LevelSelectionNew::COVERSTRIKE) return manager.coverStrikeLevels;
    return manager.assaultLevels;
}

// Loads the real scene for a stored level, then checks in turn the one layout kept, the kill
// quota, the level label, the warnings, the player's position and the removal of the other modes'
// roots.
TEST_P(GameSceneSetupTest, KeepsTheChosenLayoutPlacesThePlayerAndSetsTheQuota) {
    const SetupCase& c = GetParam();
    TestWorld world;
    PlayerRig::Register();
    GameScene::Register();
    LevelSelectionNew::modeSelection = c.mode;
    // Each mode stores its level under its own key, so writing to the wrong one would leave the
    // scene on another level.
    const char* key = c.mode == LevelSelectionNew::SNIPER        ? "sniperCurrentLevel"
                      : c.mode == LevelSelectionNew::COVERSTRIKE ? "CoverStrikeCurrentLevel"
                                                                 : "currentLevel";
    PlayerPrefs::SetInt(key, c.storedLevel);
    if (c.storedLayout != 0) PlayerPrefs::SetInt("LevelIndex", c.storedLayout);
    ASSERT_TRUE(world.LoadScene(GameScene::kScene));
    GameManager* manager = GameManager::Instance.get();
    ASSERT_NE(manager, nullptr);

    const std::vector<Ref<GameObject>> layouts = LayoutsOf(*manager, c.mode);
    ASSERT_FALSE(layouts.empty());
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        const bool kept = static_cast<int>(i) == c.keptLayout - 1;
        // Layouts that are not kept may already be gone, leaving an empty reference; only the kept
        // one has to exist.
        ASSERT_TRUE(layouts[i] || !kept);
        if (kept) {
            EXPECT_TRUE(layouts[i]->activeInHierarchy()) << "layout " << c.keptLayout;
            EXPECT_GT(layouts[i]->transform().childCount(), 0) << "the kept layout is built";
        } else if (layouts[i]) {
            EXPECT_FALSE(layouts[i]->activeInHierarchy()) << "layout " << i + 1 << " stays out";
        }
    }
    const auto* records = LevelRecords::Authored().ForMode(c.mode);
    ASSERT_NE(records, nullptr);
    // The quota follows the layout played, not the level shown: level 31 on layout 7 takes record
    // 6, counted from 0.
    EXPECT_EQ(manager->totalEnemies, (*records)[static_cast<std::size_t>(c.keptLayout - 1)].minKills);
    EXPECT_EQ(manager->currentLevelText->text(), "Level: " + std::to_string(c.shownLevel));
    // Compared both ways: a fallback must log one of the two warnings, and an ordinary level must
    // log neither.
    EXPECT_EQ(world.Logged(LogLevel::Warning, "layout 1") || world.Logged(LogLevel::Warning, "playing level"),
              c.warns);

    GameObject* spawn = GameObject::FindWithTag("PlayerSpawnPoint");
    ASSERT_NE(spawn, nullptr);
    const Vector3 at = manager->fpsPlayer->transform().position();
    // Only the ground position is compared, to within 0.05, so a difference in height does not
    // fail the test.
    EXPECT_NEAR(at.x, spawn->transform().position().x, 0.05f);
    EXPECT_NEAR(at.z, spawn->transform().position().z, 0.05f);

    // One frame per removal: the other modes' roots go, and nothing of them is left to draw.
    world.RunFrames(6);
    EXPECT_EQ(static_cast<bool>(manager->AssaultLevelsParent), c.mode == LevelSelectionNew::ASSAULT);
    EXPECT_EQ(static_cast<bool>(manager->SniperLevelsParent), c.mode == LevelSelectionNew::SNIPER);
    EXPECT_EQ(static_cast<bool>(manager->CoverStrikeLevelsParent), c.mode == LevelSelectionNew::COVERSTRIKE);
}

// Up to level 30 assault uses the layout of the same number and ignores a stored draw, as with
// level 30 and draw 4. Above that the draw decides, and without one layout 1 is used with a
// warning, while the label still says 40. Level 0 is played and shown as 1. Sniper 17 is pulled
// back to 16 in both layout and label.
INSTANTIATE_TEST_SUITE_P(
    ByModeAndLevel, GameSceneSetupTest,
    ::testing::Values(
        SetupCase{"AssaultFirst", LevelSelectionNew::ASSAULT, 1, 0, 1, 1, false},
        SetupCase{"AssaultLastLayout", LevelSelectionNew::ASSAULT, 30, 4, 30, 30, false},
        SetupCase{"AssaultAboveTheLayoutsReplaysTheDrawnOne", LevelSelectionNew::ASSAULT, 31, 7, 7, 31,
                  false},
        SetupCase{"AssaultAboveTheLayoutsWithNoDrawFallsBackToTheFirst", LevelSelectionNew::ASSAULT, 40, 0, 1,
                  40, true},
        SetupCase{"AssaultLevelZeroPlaysTheFirst", LevelSelectionNew::ASSAULT, 0, 0, 1, 1, true},
        SetupCase{"SniperFourth", LevelSelectionNew::SNIPER, 4, 0, 4, 4, false},
        SetupCase{"SniperPastItsLevelsPlaysTheLast", LevelSelectionNew::SNIPER, 17, 0, 16, 16, true},
        SetupCase{"CoverLast", LevelSelectionNew::COVERSTRIKE, 10, 0, 10, 10, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The kept layout is built while the scene is live: its light and fog must still be the scene's.
TEST(GameSceneLookTest, TheLevelTakesItsLayoutsAmbientLightAndFog) {
    TestWorld world;
    PlayerRig::Register();
    GameScene::Register();
    LevelSelectionNew::modeSelection = LevelSelectionNew::ASSAULT;
    PlayerPrefs::SetInt("currentLevel", 3);
    Layout layout;
    LayoutFacts facts;
    std::string error, warning;
    // Loads the same layout directly, so the expected light and fog come from its data and not
    // from numbers copied into the test.
    ASSERT_TRUE(LayoutLoader::Load(LevelSelectionNew::ASSAULT, 3, layout, facts, error, warning)) << error;
    // A layout without fog would make the fog checks below meaningless, so the test stops here if
    // layout 3 ever loses it.
    ASSERT_TRUE(layout.look.fog) << "a layout with fog shows the fault best";
    ASSERT_TRUE(world.LoadScene(GameScene::kScene));
    world.RunFrames(2);
    EXPECT_FLOAT_EQ(RenderSettings::ambientLight.r, layout.look.ambient.r);
    EXPECT_FLOAT_EQ(RenderSettings::ambientLight.b, layout.look.ambient.b);
    EXPECT_TRUE(RenderSettings::fog);
    EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance, layout.look.fogEnd);
}

TEST(GameSceneYardTest, TheStandInYardFieldsTheLevelsQuotaInsideItsWalls) {
    TestWorld world;
    PlayerRig::Register();
    // Replaces the layout builder with the yard. It has to be in place before the scene loads,
    // because the kept layout is built during the load.
    LayoutSeam::buildLayout = [](Scene&, int mode, int layout, GameObject& root) {
        return GameScene::BuildYard(mode, layout, root);
    };
    GameScene::Register();
    LevelSelectionNew::modeSelection = LevelSelectionNew::ASSAULT;
    PlayerPrefs::SetInt("currentLevel", 30);
    ASSERT_TRUE(world.LoadScene(GameScene::kScene));
    world.RunFrames(2);
    const auto soldiers = FindObjectsOfType<CombatAI::BaseScript>();
    // One soldier for each kill the level asks for; with fewer, the quota could not be met from
    // those on the field.
    ASSERT_EQ(static_cast<int>(soldiers.size()), GameManager::Instance->totalEnemies);
    for (const CombatAI::BaseScript* soldier : soldiers) {
        const Vector3 at = soldier->transform().position();
        // The yard is centred on the world origin, so the limit of 29 applies to both sides on x
        // and z.
        EXPECT_LT(std::abs(at.x), 29.0f);
        EXPECT_LT(std::abs(at.z), 29.0f);
    }
}

}  // namespace
