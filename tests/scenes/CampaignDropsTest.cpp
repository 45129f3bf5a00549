// What a fallen soldier of a campaign level leaves, with the Game scene's real templates, HUD and player.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ai/HealthScript.h"
#include "ai/extras/GamePlayPickups.h"
#include "campaign/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Templates.h"
#include "platform/ui/Button.h"
#include "player/FPSPlayer.h"
#include "player/weapons/WeaponPickup.h"
#include "tests/campaign/hud/GameSceneFixture.h"

namespace {

CombatAI::HealthScript* AnySoldier() {
    for (CombatAI::HealthScript* soldier : FindObjectsOfType<CombatAI::HealthScript>())
        if (soldier->gameObject().activeInHierarchy() && soldier->health > 0.0f) return soldier;
    return nullptr;
}

// Puts the player's body at `point` and lets physics see him there.
void StandAt(FPSPlayer& player, const Vector3& point) {
    player.transform().SetPosition(point + Vector3(0.0f, 1.0f, 0.0f));
    Physics::SyncTransforms();
}

// Once the fight's HUD shows (the level's opening over), a pistol dropped a step in front of the player.
void StandByDroppedPistol(GameSceneFixture& game, GameObject*& gun) {
    ASSERT_TRUE(game.world.RunUntil([&] { return game.manager->gamePlayPanel->activeInHierarchy(); }, 15.0));
    const FPSPlayer& player = *game.manager->fpsPlayer;
    const Vector3 feet = player.transform().position() - Vector3(0.0f, 1.0f, 0.0f);
    gun = Instantiate("Dropped Gun 0", feet + Vector3(0.0f, 0.3f, 1.0f), Quaternion::identity);
    ASSERT_NE(gun, nullptr);
    game.world.RunFor(0.5);
}

// From the fifth level on nine soldiers in ten leave a health pack or a grenade, and every one his gun.
TEST(CampaignDropsTest, AFallenSoldierLeavesHisGunAndOftenAPackWhereHeFell) {
    GameSceneFixture game(LevelSelectionNew::ASSAULT, 5);
    game.world.RunFor(1.0);
    int packs = 0;
    int guns = 0;
    for (int kill = 0; kill < 4; ++kill) {
        CombatAI::HealthScript* soldier = AnySoldier();
        ASSERT_NE(soldier, nullptr);
        soldier->Damage(1000.0f);
        game.world.RunFrames(2);
    }
    for (const CombatAI::GamePlayPickups* pack : FindObjectsOfType<CombatAI::GamePlayPickups>()) {
        (void)pack;
        ++packs;
    }
    for (const WeaponPickup* gun : FindObjectsOfType<WeaponPickup>(true))
        if (gun->gameObject().name.rfind("Dropped Gun", 0) == 0) ++guns;
    EXPECT_EQ(guns, 4);
    EXPECT_GE(packs, 1) << "four kills at nine in ten leave at least one pack";
}

// A health pack heals the player who walks into it by 25, once, and goes.
TEST(CampaignDropsTest, AHealthPackHealsThePlayerWhoWalksIntoItOnce) {
    GameSceneFixture game;
    FPSPlayer& player = *game.manager->fpsPlayer;
    const Vector3 feet = player.transform().position() - Vector3(0.0f, 1.0f, 0.0f);
    GameObject* pack = Instantiate("Health Drop", feet + Vector3(0.0f, 0.23f, 3.0f), Quaternion::identity);
    ASSERT_NE(pack, nullptr);
    player.hitPoints = 50.0f;
    game.world.RunFrames(2);
    EXPECT_FLOAT_EQ(player.hitPoints, 50.0f) << "three metres away";
    StandAt(player, feet + Vector3(0.0f, 0.0f, 3.0f));
    game.world.RunFor(0.5);
    EXPECT_FLOAT_EQ(player.hitPoints, 75.0f);
    EXPECT_TRUE(FindObjectsOfType<CombatAI::GamePlayPickups>().empty());
}

// Standing by a dropped gun shows the HUD's pickup button with its kind lit; pressing it takes the gun.
TEST(CampaignDropsTest, StandingByADroppedGunShowsThePickupButtonThatTakesIt) {
    GameSceneFixture game;
    GameObject* gun = nullptr;
    ASSERT_NO_FATAL_FAILURE(StandByDroppedPistol(game, gun));
    GameObject* button = game.manager->AssaultPickupBtn.get();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->activeInHierarchy());
    EXPECT_TRUE(button->transform().GetChild(0)->gameObject().activeSelf()) << "a pistol lies there";
    button->GetComponent<Button>()->onClick.Invoke();
    game.world.RunFrames(2);
    EXPECT_FALSE(button->activeInHierarchy());
}

// A dropped gun left lying goes after its 30 s.
TEST(CampaignDropsTest, AGunLeftLyingGoesAfterAWhile) {
    GameSceneFixture game;
    ASSERT_TRUE(game.world.RunUntil([&] { return game.manager->gamePlayPanel->activeInHierarchy(); }, 15.0));
    const Vector3 feet = game.manager->fpsPlayer->transform().position() - Vector3(0.0f, 1.0f, 0.0f);
    const Ref<GameObject> lying =
        Instantiate("Dropped Gun 2", feet + Vector3(3.0f, 0.3f, 3.0f), Quaternion::identity);
    ASSERT_TRUE(lying);
    game.world.RunFor(29.0);
    EXPECT_TRUE(lying);
    game.world.RunFor(2.0);
    EXPECT_FALSE(lying);
}

// The level's manager goes first when its scene is unloaded round a player standing by a dropped gun:
// the gun's going away then has no button to hide, and nothing fails.
TEST(CampaignDropsTest, AGunGoingAwayAfterTheLevelsManagerFailsNothing) {
    GameSceneFixture game;
    GameObject* gun = nullptr;
    ASSERT_NO_FATAL_FAILURE(StandByDroppedPistol(game, gun));
    ASSERT_TRUE(game.manager->AssaultPickupBtn->activeInHierarchy());
    int errors = 0;
    const int sink = Debug::AddSink([&](const LogLine& line) { errors += line.level == LogLevel::Error; });
    Object::DestroyImmediate(game.manager->gameObject());
    Object::DestroyImmediate(*gun);
    game.world.RunFrames(2);
    Debug::RemoveSink(sink);
    EXPECT_EQ(errors, 0);
}

}  // namespace
