// The helicopter intro in the "Game" scene: the first Assault level holds play back while the soldier
// rides in on the rope, jumps and lands, then the level opens; a later play starts with the level.
#include <gtest/gtest.h>

#include <vector>

#include "campaign/GameManager.h"
#include "campaign/cutscenes/DetectCollision.h"
#include "menu/LevelSelectionNew.h"
#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "scenes/GameScene.h"
#include "scenes/PlayerRig.h"
#include "tests/support/TestWorld.h"

namespace {

GameObject* Below(Transform& parent, std::string_view name) {
    if (parent.gameObject().name == name) return &parent.gameObject();
    for (int i = 0; i < parent.childCount(); ++i)
        if (GameObject* found = Below(*parent.GetChild(i), name)) return found;
    return nullptr;
}

// Shown or hidden, anywhere in the scene.
GameObject* Named(std::string_view name) {
    std::vector<GameObject*> roots;
    SceneManager::GetActiveScene().GetRootGameObjects(roots);
    for (GameObject* root : roots)
        if (GameObject* found = Below(root->transform(), name)) return found;
    return nullptr;
}

bool ZoneFired(const char* role) {
    GameObject* zone = Named(role);
    DetectCollision* detect = zone ? zone->GetComponent<DetectCollision>() : nullptr;
    return detect && detect->isHere;
}

void LoadAssault(TestWorld& world, int level) {
    PlayerRig::Register();
    GameScene::Register();
    LevelSelectionNew::modeSelection = LevelSelectionNew::ASSAULT;
    PlayerPrefs::SetInt("currentLevel", level);
    ASSERT_TRUE(world.LoadScene(GameScene::kScene));
}

TEST(HeliIntroTest, TheFirstLevelWaitsForTheSoldierToLandThenOpensAndALaterPlaySkipsTheIntro) {
    TestWorld world(TestWorld::StoreKind::File);
    LoadAssault(world, 1);
    GameObject* heli = Named("Heli Scene");
    GameObject* gameplay = Named("Gameplay");
    ASSERT_NE(heli, nullptr);
    ASSERT_NE(gameplay, nullptr);
    EXPECT_TRUE(heli->activeSelf());
    EXPECT_FALSE(gameplay->activeSelf());
    EXPECT_EQ(world.Find("MainLoading"), nullptr) << "the loading screen waits for the intro";

    const double start = Time::timeAsDouble;
    ASSERT_TRUE(world.RunUntil([&] { return gameplay->activeSelf(); }, 20.0));
    const double took = Time::timeAsDouble - start;
    EXPECT_TRUE(ZoneFired("Swing"));
    EXPECT_TRUE(ZoneFired("SwitchCam"));
    EXPECT_TRUE(ZoneFired("Dirt"));
    EXPECT_LT(took, 15.0) << "the soldier landed; the helicopter's run did not have to end it";
    EXPECT_GT(took, 5.0);
    EXPECT_FALSE(heli->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("HasSeenScene"), 1);
    EXPECT_NE(world.Find("MainLoading"), nullptr) << "then the level opens as usual";
    world.RunFor(0.5);
    EXPECT_NE(world.Find("FPS Player"), nullptr);

    world.Restart();
    LoadAssault(world, 1);
    EXPECT_FALSE(Named("Heli Scene")->activeSelf());
    EXPECT_TRUE(Named("Gameplay")->activeSelf());
    EXPECT_NE(world.Find("MainLoading"), nullptr);
}

}  // namespace
