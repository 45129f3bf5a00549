/*
 * Follows the player through whole stretches of play: the rig coming apart at level start, damage
 * and death in the campaign, death in three kinds of bot match, and a restart from the pause menu.
 * Damage enters by message or by direct call, and the tests read the outcome from the player, the
 * managers and the clock. Several results live in statics and singletons that outlast a single
 * load, so the bot-match test sets the ones it counts after loading each mode. The order of hits
 * matters, as each expected health value builds on the one before.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/HealthScript.h"
#include "botmatch/PlayZone.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/store/PlayerPrefs.h"
#include "player/camera/CameraControl.h"
#include "player/hud/LevelLoadFade.h"
#include "player/weapons/PlayerWeapons.h"
#include "player/weapons/WeaponPivot.h"
#include "tests/player/PlayerTestWorld.h"

namespace {

class PlayerRoadTest : public PlayerTestWorld {};

TEST_F(PlayerRoadTest, TheRigStandsAtTheSceneRootWithEveryPartFound) {
    Load(LevelSelectionNew::ASSAULT);
    world.RunFrames(1);
    // The rig is spawned inside a container; after this frame its parts must stand at the scene
    // root and the container must be gone.
    EXPECT_EQ(GameObject::Find("Player Rig(Clone)"), nullptr) << "the container is dissolved";
    GameObject* body = GameObject::Find("FPS Player");
    ASSERT_EQ(body, &player->gameObject());
    EXPECT_EQ(body->transform().parent(), nullptr);
    ASSERT_NE(Camera::main(), nullptr);
    EXPECT_NE(Camera::main()->gameObject().name.find("Camera"), std::string::npos);
    EXPECT_TRUE(player->IronsightsComponent && player->InputComponent && player->FPSWalkerComponent &&
                player->WorldRecenterComponent && player->MouseLookComponent &&
                player->CameraControlComponent && player->MainMenuComponent &&
                player->WeaponEffectsComponent && player->PlayerWeaponsComponent &&
                player->WeaponBehaviorComponent && player->WeaponPivotComponent && player->mainCamTransform);
    // Both components must point to the same weapon object, or moving it through one would leave
    // the other with a different one.
    EXPECT_EQ(player->weaponObj, player->CameraControlComponent->weaponObj);
    ASSERT_TRUE(player->otherfx && player->hitmarkfx);
    // Hit markers get an audio source apart from the other effects, and a spatialBlend of 0 makes
    // it play flat, without regard to distance.
    EXPECT_NE(player->otherfx.get(), player->hitmarkfx.get());
    EXPECT_EQ(player->hitmarkfx->spatialBlend, 0.0f);
    for (const auto& [a, b] : {std::pair{11, 12}, std::pair{12, 12}, std::pair{8, 2}, std::pair{8, 10}})
        EXPECT_TRUE(Physics::GetIgnoreLayerCollision(a, b)) << a << "," << b;
    EXPECT_EQ(GameManager::Instance->fpsPlayer.get(), player);

    const LevelLoadFade& fade = *player->levelLoadFadeObj->GetComponent<LevelLoadFade>();
    EXPECT_TRUE(fade.fadingIn);
    EXPECT_FLOAT_EQ(fade.fadeLength, 1.5f);
    // Longer than 0.8 s of black plus the 1.5 s fade, 2.3 s in all, after which the overlay
    // switches itself off.
    world.RunFor(2.4);
    EXPECT_FALSE(player->levelLoadFadeObj->activeSelf()) << "the level fades in from black";
    // The position is the body's centre, about 1 m above its feet, so a standing body reads close
    // to 1.
    EXPECT_LT(body->transform().position().y, 1.05f) << "the body stands on the floor";
    EXPECT_GT(body->transform().position().y, 0.95f);
}

TEST_F(PlayerRoadTest, ACampaignLevelTakesEveryDamageFormAndFailsThroughDie) {
    Load(LevelSelectionNew::ASSAULT);
    PlayerPrefs::SetInt("currentLevel", 4);
    GameObject& body = player->gameObject();
    // Damage sent by name with one number: 100 - 10 leaves 90.
    body.SendMessage("ApplyDamage", MessageArg(10.0f));
    EXPECT_FLOAT_EQ(player->hitPoints, 90.0f);
    auto& soldier = GameObject::Create("Soldier");
    soldier.transform().SetPosition(body.transform().position() + Vector3(0, 0, 5));
    // A message carries a single argument, so amount, attacker and flag travel in a list whose
    // order the receiver relies on. Health goes from 90 to 70.
    body.SendMessage("ApplyDamagePacked",
                     MessageArg(std::vector<MessageArg>{MessageArg(20.0f), MessageArg(&soldier.transform()),
                                                        MessageArg(false)}));
    EXPECT_FLOAT_EQ(player->hitPoints, 70.0f);
    player->ApplyDamage(30.0f, &soldier.transform(), false, nullptr);
    EXPECT_FLOAT_EQ(player->hitPoints, 40.0f);
    // Bullet time is turned on before the fatal hit so that the check for its end has something to
    // end.
    PressBulletTime();
    // 45 exceeds the 40 health left, so this hit is the one that kills.
    player->ApplyDamage(45.0f, &soldier.transform(), false, nullptr);
    EXPECT_LT(player->hitPoints, 1.0f);
    EXPECT_FALSE(player->bulletTimeActive) << "death ends bullet time";
    EXPECT_TRUE(Walker().cancelSprint);
    EXPECT_EQ(GameManager::Instance->objectiveStats[GameManager::isMinHealth], -5);
    EXPECT_EQ(GameObject::Find("Player Ragdoll(Clone)"), nullptr) << "no ragdoll in the campaign";
    world.RunFor(1.0);
    EXPECT_EQ(Time::timeScale, 1.0f) << "bullet time eases out after the death";
}

// Runs three modes in one test, each with a different cause of death, and expects the same ending:
// a ragdoll, a respawn in progress and a spell without damage.
TEST_F(PlayerRoadTest, EachBotMatchReachesDeathByItsOwnRoad) {
    struct Case {
        int mode;
        const char* road;
    };
    for (const Case& c :
         {Case{LevelSelectionNew::MULTIPLAYER, "bot bullet"},
          Case{LevelSelectionNew::FREEFORALL, "soldier blast"}, Case{LevelSelectionNew::BR, "zone"}}) {
        SCOPED_TRACE(c.road);
        Load(c.mode);
        MultiPlayerManager& manager = *MultiPlayerManager::Instance;
        manager.matchStarted = true;
        // These are statics that keep their value across loads; without the reset, a death from
        // the previous mode would add to this one's count.
        FPSPlayer::teamID = 1;
        FPSPlayer::death = 0;
        auto& bot = GameObject::Create("Bot").AddComponent<CombatAI::HealthScript>();
        bot.nameEnemies = "Cobra";
        // A kinematic body ignores gravity and forces, so the player stays exactly where the test
        // puts it.
        player->GetComponent<Rigidbody>()->SetIsKinematic(true);
        if (c.mode == LevelSelectionNew::MULTIPLAYER) {
            // Two hits of 120 make 240 in total, yet the bot's team must be credited with only one
            // kill.
            player->ApplyDamage(120.0f, &bot, 2, 0, "Cobra", 0, 0, 0, 1, nullptr, false);
            player->ApplyDamage(120.0f, &bot, 2, 0, "Cobra", 0, 0, 0, 1, nullptr, false);
            EXPECT_EQ(manager.team2Stats[0].kills, 1);
        } else if (c.mode == LevelSelectionNew::FREEFORALL) {
            player->ApplyDamage(250.0f, nullptr, false, &bot);
            EXPECT_EQ(manager.topFive[0].name, "Cobra");
        } else {
            PlayZone::ZoneRadius = 2500;
            // No hit is dealt here: the player is placed 40 units from the zone's centre and the
            // test waits, for up to 12 s, until the zone itself brings about the respawn.
            player->transform().SetPosition({PlayZone::kCentreX + 40.0f, 1.0f, PlayZone::kCentreZ});
            ASSERT_TRUE(world.RunUntil([&] { return player->isReSpawning; }, 12.0));
        }
        EXPECT_TRUE(player->isReSpawning);
        EXPECT_NE(GameObject::Find("Player Ragdoll(Clone)"), nullptr);
        // A death by the zone leaves this counter at zero, while a death caused by a bot raises it
        // to one.
        EXPECT_EQ(FPSPlayer::death, c.mode == LevelSelectionNew::BR ? 0 : 1);
        // Damage is switched off during the respawn, which keeps the player from being killed
        // again at once; six seconds later it must be back on.
        EXPECT_FALSE(player->receiveDamage);
        world.RunFor(6.0);
        EXPECT_TRUE(player->receiveDamage);
    }
}

}  // namespace

namespace {

TEST_F(PlayerRoadTest, ARestartFromThePauseMenuStopsInputAndFadesOut) {
    Load(LevelSelectionNew::SNIPER);
    // Movement, firing and a stopped clock are set up first, as in a game paused in mid-action, so
    // that the checks below show the restart clearing each of them.
    Walker().inputY = 1.0f;
    Weapon().shooting = true;
    Time::timeScale = 0.0f;
    player->gameObject().SendMessage("RestartMap");
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_TRUE(player->restarting);
    EXPECT_EQ(Walker().inputY, 0.0f);
    EXPECT_TRUE(Walker().cancelSprint);
    EXPECT_FALSE(Weapon().shooting);
    const LevelLoadFade& fade = *player->levelLoadFadeObj->GetComponent<LevelLoadFade>();
    // This fade runs the opposite way from the one at level start, towards black, and has its own
    // length of 1.2 s instead of 1.5 s.
    EXPECT_FALSE(fade.fadingIn);
    EXPECT_FLOAT_EQ(fade.fadeLength, 1.2f);
    EXPECT_TRUE(player->levelLoadFadeObj->activeSelf());
    // While the restart runs, bullet time no longer moves the clock.
    PressBulletTime();
    world.RunFrames(10);
    EXPECT_EQ(Time::timeScale, 1.0f);
}

}  // namespace
