// The intro objects of "Game" once the helicopter intro is behind the player: the grenade fly-by armed
// on the first level whose soldiers throw and handed their first grenade, the night's pale moon, and
// the start camera's Sniper targets.
#include <gtest/gtest.h>

#include "ai/guns/GunHooks.h"
#include "campaign/intros/NightLighting.h"
#include "campaign/screens/SniperStartZoom.h"
#include "menu/LevelSelectionNew.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/store/PlayerPrefs.h"
#include "scenes/GameScene.h"
#include "scenes/PlayerRig.h"
#include "tests/support/TestWorld.h"

namespace {

// Loads "Game" for a chosen mode and level with the helicopter intro marked as seen, then checks
// what the scene sets up for that level. The preferences are written before LoadScene because the
// set-up made during loading is what most tests read straight afterwards. The dimming test skips
// the load and builds its own lights and camera, so that exact numbers can be checked.
void LoadGame(TestWorld& world, int mode, int level,
              std::initializer_list<std::pair<const char*, int>> keys) {
    PlayerRig::Register();
    GameScene::Register();
    LevelSelectionNew::modeSelection = mode;
    PlayerPrefs::SetInt(mode == LevelSelectionNew::SNIPER ? "sniperCurrentLevel" : "currentLevel", level);
    PlayerPrefs::SetInt("HasSeenScene", 1);
    for (const auto& [key, value] : keys)
        PlayerPrefs::SetInt(key, value);
    ASSERT_TRUE(world.LoadScene(GameScene::kScene));
}

TEST(GameIntroObjectsTest, TheFirstLevelWithGrenadeThrowersArmsTheFlyByAndHandsItTheirGrenade) {
    TestWorld world;
    LoadGame(world, LevelSelectionNew::ASSAULT, 4, {{"levelUnlocked-3", 1}});
    EXPECT_EQ(PlayerPrefs::GetInt("GrenadeCutScene"), 1);
    // The hook is a callable that may be empty, so it is checked before it is called.
    ASSERT_TRUE(CombatAI::GunHooks::startGrenadeCutScene);
    world.RunFor(1.0);
    auto& grenade = GameObject::Create("Grenade");
    // The first call starts the fly-by and returns true. The second, made while that one is still
    // running, returns false.
    EXPECT_TRUE(CombatAI::GunHooks::startGrenadeCutScene(grenade));
    GameObject* flyBy = world.Find("Grenade Cut Scene");
    ASSERT_NE(flyBy, nullptr);
    EXPECT_TRUE(flyBy->GetComponent<Camera>()->enabled());
    EXPECT_FALSE(CombatAI::GunHooks::startGrenadeCutScene(grenade)) << "one fly-by at a time";
}

TEST(GameIntroObjectsTest, ALevelBeforeTheThrowersLeavesTheFlyByUnarmed) {
    TestWorld world;
    LoadGame(world, LevelSelectionNew::ASSAULT, 2, {});
    // HasKey is asked rather than GetInt, because a key that was never written must not be
    // confused with one stored as 0.
    EXPECT_FALSE(PlayerPrefs::HasKey("GrenadeCutScene"));
}

TEST(GameIntroObjectsTest, ALevelByNightHasAPaleMoonAndADarkSkyOverTheLayoutsOwnAmbientLight) {
    TestWorld world;
    LoadGame(world, LevelSelectionNew::ASSAULT, 3, {});
    world.RunFrames(1);
    // Ambient light and sun are read after the first frame and compared after three more. Dimming
    // repeated each frame would show as a lower value.
    const Color ambient = RenderSettings::ambientLight;
    float sun = 0.0f;
    for (Light* light : FindObjectsOfType<Light>())
        if (light->type == LightType::Directional) sun = light->intensity;
    world.RunFrames(3);
    EXPECT_EQ(RenderSettings::ambientLight, ambient);
    for (Light* light : FindObjectsOfType<Light>()) {
        if (light->type == LightType::Directional) {
            EXPECT_EQ(light->intensity, sun) << "dimmed once";
        }
    }
    EXPECT_NE(world.Find("Night"), nullptr);
    EXPECT_EQ(world.Find("Day"), nullptr);
}

TEST(GameIntroObjectsTest, NightDimsTheSunAndTheSkyOnce) {
    TestWorld world;
    auto& sunObject = GameObject::Create("Sun");
    auto& sun = sunObject.AddComponent<Light>();
    sun.intensity = 1.0f;
    auto& lamp = GameObject::Create("Lamp").AddComponent<Light>();
    // The lamp is made a point light so that it differs from the sun, which keeps the default
    // type. The dimming must pick out the sun alone.
    lamp.type = LightType::Point;
    lamp.intensity = 2.0f;
    auto& camera = GameObject::Create("Main Camera").AddComponent<Camera>();
    camera.backgroundColor = Color(0.5f, 0.6f, 0.8f, 1.0f);
    RenderSettings::ambientLight = Color(0.4f, 0.4f, 0.4f, 1.0f);
    GameObject::Create("Night").AddComponent<NightLighting>();
    // Several frames are run to prove the dimming happens once: a factor of 0.45 leaves the sun at
    // 0.45, while three rounds of it would leave about 0.09.
    world.RunFrames(3);
    EXPECT_NEAR(sun.intensity, 0.45f, 1e-5f);
    EXPECT_LT(sun.color.r, sun.color.b) << "a pale blue moon";
    EXPECT_EQ(lamp.intensity, 2.0f) << "lamps stay lit";
    // The sky takes the same factor: blue 0.8 times 0.45 is 0.36.
    EXPECT_NEAR(camera.backgroundColor.b, 0.36f, 1e-5f);
    EXPECT_EQ(RenderSettings::ambientLight, Color(0.4f, 0.4f, 0.4f, 1.0f));
}

TEST(GameIntroObjectsTest, TheStartCameraHasATargetForEverySniperLevelOnTheSoldiersSide) {
    TestWorld world;
    LoadGame(world, LevelSelectionNew::SNIPER, 2, {});
    auto* zoom = FindObjectOfType<SniperStartZoom>(true);
    ASSERT_NE(zoom, nullptr);
    // The size is checked first, since the loop below would pass on an empty list.
    ASSERT_EQ(zoom->targets.size(), 16u);
    for (const Ref<Transform>& target : zoom->targets) {
        ASSERT_TRUE(target);
        EXPECT_GT(target->position().z, 30.0f) << "far to the north of the lookout";
    }
}

}  // namespace
