// A cover layout played in a running level: the rig walks to each wave's cover, the waves come, and the
// enemies run to their posts and fire once the player stands still.
#include <gtest/gtest.h>

#include "autoplay/ScriptedPlayer.h"
#include "cover/CS_Enemy.h"
#include "cover/CS_Spawner.h"
#include "cover/Player.h"
#include "menu/LevelSelectionNew.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "player/FPSPlayer.h"
#include "player/InputControl.h"
#include "player/motor/FPSRigidBodyWalker.h"
#include "player/weapons/WeaponBehavior.h"
#include "scenes/LayoutScenes.h"
#include "scenes/PlayerRig.h"
#include "tests/support/TestWorld.h"

namespace {

using CoverStrike::CS_Enemy;
using CoverStrike::CS_Spawner;
using CoverStrike::Player;

// Loads a cover layout as a level with its player rig. The level, difficulty and mode are set and
// the templates registered before the load, because the scene's objects may read them as they
// wake.
struct CoverLevel {
    TestWorld world;
    InputSystem input;
    explicit CoverLevel(int layout) {
        PlayerPrefs::SetInt("CoverStrikeCurrentLevel", layout);
        PlayerPrefs::SetFloat("Difficulty", 7.0f);
        LevelSelectionNew::modeSelection = LevelSelectionNew::COVERSTRIKE;
        PlayerRig::Register();
        LayoutScenes::Register();
        // A fatal assertion cannot be used in a constructor, so a failed load only records a
        // failure and each test checks the player before using it.
        EXPECT_TRUE(world.LoadScene(LayoutScenes::SceneName(LevelSelectionNew::COVERSTRIKE, layout)));
    }
    // Only the living: a dead enemy can still be found in the scene.
    static std::vector<CS_Enemy*> Enemies() {
        std::vector<CS_Enemy*> out;
        for (CS_Enemy* e : FindObjectsOfType<CS_Enemy>())
            if (!e->isEnemyDead) out.push_back(e);
        return out;
    }
};

TEST(CoverLevelTest, TheRigWalksToTheFirstCoverAndTheWavesEnemiesRunToTheirPostsAndFire) {
    CoverLevel level(1);
    Player* player = Player::Instance.get();
    ASSERT_TRUE(player);
    ASSERT_EQ(player->waveObjects.size(), 3u);
    ASSERT_TRUE(player->target);
    EXPECT_EQ(player->target->gameObject().name, "Cover 01");
    EXPECT_TRUE(player->canMove);
    ASSERT_TRUE(level.world.RunUntil([&] { return !player->canMove; }, 20.0)) << "arrives at the cover";
    const Vector3 feet = player->transform().position();
    const Vector3 cover = player->target->position();
    // Heights are flattened to zero, so only the distance along the ground counts.
    EXPECT_LT(Vector3::Distance(Vector3(feet.x, 0, feet.z), Vector3(cover.x, 0, cover.z)), 0.6f);
    EXPECT_TRUE(player->controls->activeSelf()) << "the panel is back at the cover";

    ASSERT_TRUE(level.world.RunUntil([] { return !CoverLevel::Enemies().empty(); }, 2.0));
    CS_Enemy* first = CoverLevel::Enemies().front();
    ASSERT_TRUE(level.world.RunUntil([&] { return first->destinationReached; }, 30.0)) << "reaches its post";
    FPSPlayer* body = player->_fpsPlayer.get();
    ASSERT_TRUE(body);
    // Taken once the first enemy is at its post; any loss over the next six seconds is enough, as
    // the exact damage is not the point here.
    const float before = body->hitPoints;
    level.world.RunFor(6.0);
    EXPECT_LT(body->hitPoints, before) << "the enemies hit the player once he stands at his cover";
}

}  // namespace

namespace {

// The scripted player at a cover kills the first wave, and the second wave starts with him walking on.
TEST(CoverLevelTest, TheScriptedPlayerClearsTheFirstWaveAndTheRigMovesOnToTheNextCover) {
    CoverLevel level(1);
    ScriptedPlayer::Install();
    Player* player = Player::Instance.get();
    ASSERT_TRUE(player);
    // The index runs one ahead of the wave in play: it reads 2 when the second wave starts and the
    // rig heads for Cover 02.
    ASSERT_TRUE(level.world.RunUntil([&] { return player->waveObjectcurrentIndex == 2; }, 240.0))
        << "the second wave starts; enemies left: " << CoverLevel::Enemies().size();
    EXPECT_EQ(player->target->gameObject().name, "Cover 02");
    EXPECT_TRUE(player->canMove);
    EXPECT_GT(player->_fpsPlayer->hitPoints, 0.0f);
}

}  // namespace

namespace {

// Walking, the panel stays hidden and the rig stands whatever the input says; the view's pull toward the
// enemies grows by speed x lerpFactor each walking frame, from nothing.
TEST(CoverLevelTest, WhileWalkingThePanelStaysHiddenTheRigStandsAndTheViewTurnFirmsUpFrameByFrame) {
    CoverLevel level(1);
    Player* player = Player::Instance.get();
    ASSERT_TRUE(player);
    ASSERT_TRUE(level.world.RunUntil([&] { return !player->canMove; }, 20.0));
    level.world.RunFor(1.0);
    // The walk to the first cover has already run, so the test measures growth from this value
    // instead of expecting zero.
    const float before = player->lerpAmount;
    // Setting both indices to 1 makes StartNextWave begin the second wave without the first having
    // to be killed.
    player->waveObjectcurrentIndex = 1;
    player->waveStartPointcurrentIndex = 1;
    player->StartNextWave();
    int walked = 0;
    // The bound ends the loop if the rig never arrives.
    while (player->canMove && walked < 2000) {
        // Asks for a crouch before every frame, so a rig that obeyed the input while walking would
        // be caught at once.
        player->_fpsPlayer->InputComponent->coverCanCrouch = true;
        level.world.RunFrames(1);
        // On the arrival frame the panel comes back, so that frame is neither checked nor counted.
        if (!player->canMove) break;
        ++walked;
        ASSERT_FALSE(player->canCrouch) << "frame " << walked;
        ASSERT_FALSE(player->controls->activeSelf()) << "frame " << walked;
    }
    EXPECT_GT(walked, 30) << "a walk to the next line";
    // The extra one stands for the arrival frame left out of the count. After 100 walked frames
    // the growth should be 101 x 0.0025 = 0.2525, and the tolerance allows about one frame either
    // way.
    EXPECT_NEAR(player->lerpAmount - before, 0.0025f * static_cast<float>(walked + 1), 0.0026f);
    EXPECT_TRUE(player->controls->activeSelf());
    EXPECT_EQ(player->target->gameObject().name, "Cover 02");
}

}  // namespace
