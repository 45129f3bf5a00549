/*
 * Follows one campaign manager through its HUD, its tutorial panel and its removal. The HUD takes
 * health from the assigned player and the gadget counts from the store, and changes when
 * UpdateText is called.
 */
#include <gtest/gtest.h>

#include "campaign/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "player/FPSPlayer.h"
#include "tests/support/TestWorld.h"

namespace {

TEST(GameManagerTest, TheHudShowsHealthOutOfAHundredAndTheGadgetCounts) {
    TestWorld world;
    auto& manager = GameObject::Create("GameManager").AddComponent<GameManager>();
    EXPECT_EQ(GameManager::Instance.get(), &manager);
    auto& player = GameObject::Create("FPS Player").AddComponent<FPSPlayer>();
    manager.fpsPlayer = &player;
    auto& hud = GameObject::Create("HUD");
    manager.playerHealthFillImage = &hud.AddComponent<Image>();
    manager.playerHealthText = &GameObject::Create("Health").AddComponent<Text>();
    manager.grenadeText = &GameObject::Create("Grenades").AddComponent<Text>();
    manager.adrenalineText = &GameObject::Create("Shots").AddComponent<Text>();
    PlayerPrefs::SetInt("Grenade", 3);
    PlayerPrefs::SetInt("Injection", 2);
    player.hitPoints = 57.9f;
    manager.UpdateText();
    // The bar keeps the fraction, 57.9 of 100 being 0.579, while the text cuts it off: 57%, not
    // 58%.
    EXPECT_FLOAT_EQ(manager.playerHealthFillImage->fillAmount(), 0.579f);
    EXPECT_EQ(manager.playerHealthText->text(), "57%");
    EXPECT_EQ(manager.grenadeText->text(), "3");
    EXPECT_EQ(manager.adrenalineText->text(), "2");

    manager.adrenalineTutorialPanel = &GameObject::Create("Tutorial");
    manager.ShowAdrenalineTutorial();
    // Stopped by hand, so the check that hiding restarts time does not depend on what showing the
    // panel did.
    Time::timeScale = 0.0f;
    manager.HideAdrenalineTutorial();
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(manager.adrenalineTutorialPanel->activeSelf());

    GameObject::Destroy(manager.gameObject());
    // Destruction takes effect with the frame; after that the static Instance must test as empty,
    // so the next level can set its own.
    world.RunFrames(1);
    EXPECT_FALSE(GameManager::Instance) << "a level's manager leaves with its scene";
}

}  // namespace
