// The grenade fly-by: in frozen time the camera flies to the grenade, pauses, flies back to the player,
// play resumes as it arrives, and the player is safe until the HUD comes back five real seconds later.
#include <gtest/gtest.h>

#include "campaign/GameManager.h"
#include "campaign/cutscenes/GrenadeCutScene.h"
#include "menu/LevelSelectionNew.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "player/FPSPlayer.h"
#include "tests/support/TestWorld.h"

namespace {

// The player is split over two objects: the inactive hub carries the FPSPlayer whose invulnerable
// flag is checked, and the body tagged Player is the place the camera flies back to. Leaving the
// body inactive takes away the return point but keeps the health.
struct FlyByWorld {
    TestWorld world;
    GameManager* manager = nullptr;
    FPSPlayer* player = nullptr;
    GameObject* body = nullptr;
    GameObject* grenade = nullptr;
    GameObject* panel = nullptr;
    GameObject* crosshair = nullptr;
    GrenadeCutScene* flyBy = nullptr;
    Camera* camera = nullptr;

    explicit FlyByWorld(float grenadeDistance, bool withPlayer = true) {
        manager = &GameObject::Create("GameManager").AddComponent<GameManager>();
        manager->gamePlayPanel = &GameObject::Create("GamePlayPanel");
        // The player's health is what counts here; his frame work stays off.
        auto& hub = GameObject::Create("FPS Player Hub");
        hub.SetActive(false);
        player = &hub.AddComponent<FPSPlayer>();
        manager->fpsPlayer = player;
        body = &GameObject::Create("FPS Player");
        body->tag = "Player";
        body->transform().SetPosition({0.0f, 1.7f, 0.0f});
        body->SetActive(withPlayer);
        auto& view = GameObject::Create("Main Camera");
        view.tag = "MainCamera";
        view.transform().SetPosition({0.0f, 1.7f, 0.0f});
        view.AddComponent<Camera>();
        grenade = &GameObject::Create("Grenade");
        grenade->transform().SetPosition({0.0f, 1.7f, grenadeDistance});
        panel = &GameObject::Create("GrenadeCutScenePanel");
        panel->SetActive(false);
        crosshair = &GameObject::Create("Crosshair");
        auto& holder = GameObject::Create("Grenade Cut Scene");
        camera = &holder.AddComponent<Camera>();
        // Camera and script both start disabled. Taking a grenade enables them, and the end of the
        // fly-by disables them again.
        camera->SetEnabled(false);
        flyBy = &holder.AddComponent<GrenadeCutScene>();
        flyBy->SetEnabled(false);
        flyBy->speed = 4.0f;
        flyBy->grenadeCutScenePanel = panel;
        flyBy->crosshair = crosshair;
    }

    // What the grenade does: hands itself over, and play stops when it was taken.
    bool Throw() {
        // Time is frozen only after a grenade was taken. A refused one must leave the time scale
        // alone, or play could stop with no fly-by under way to start it again.
        const bool taken = flyBy->TakeGrenade(*grenade);
        if (taken) Time::timeScale = 0.0f;
        return taken;
    }

    float ToGrenade() const {
        return (flyBy->transform().position() - grenade->transform().position()).magnitude();
    }
};

// The stages are checked in order: taking the grenade, the flight out, the pause, the flight back,
// and the five seconds of safety after play resumes. Later waits are measured from the moment the
// earlier stage ended, so the steps cannot be reordered.
TEST(GrenadeCutSceneTest, FliesThereAndBackInFrozenTimeAndKeepsThePlayerSafeUntilTheHudReturns) {
    FlyByWorld scene(10.0f);
    ASSERT_TRUE(scene.Throw());
    EXPECT_TRUE(scene.camera->enabled());
    EXPECT_TRUE(scene.player->invulnerable);
    EXPECT_TRUE(scene.panel->activeSelf());
    EXPECT_FALSE(scene.crosshair->activeSelf());
    EXPECT_FALSE(scene.manager->gamePlayPanel->activeSelf());
    EXPECT_FALSE(scene.Throw()) << "a second grenade does not freeze the fly-by again";

    // 8 m at 4 m/s of real time, though the game clock stands still.
    ASSERT_TRUE(
        scene.world.RunUntil([&] { return scene.flyBy->_state == GrenadeCutScene::State::Barckward; }, 2.2));
    // The lower bound rules out a jump to the grenade. Starting 10 m away and turning within 2 m
    // leaves 8 m, or 2.0 s, which lies between this 1.9 and the 2.2 s limit of the wait.
    EXPECT_GT(Time::realtimeSinceStartupAsDouble, 1.9);
    EXPECT_LT(scene.ToGrenade(), 2.0f);
    // The state turns to Barckward when the pause begins, not when the camera starts moving back.
    // The position is therefore compared exactly 0.4 s into that state, while the camera must
    // still stand still.
    const Vector3 atGrenade = scene.flyBy->transform().position();
    scene.world.RunFor(0.4);
    EXPECT_EQ(scene.flyBy->transform().position(), atGrenade) << "a pause at the grenade";
    EXPECT_EQ(Time::timeScale, 0.0f);
    const Vector3 look = scene.flyBy->transform().forward();
    // A dot product above 0.99 allows about 8 degrees between the view and the line to the
    // grenade.
    EXPECT_GT(Vector3::Dot(look, Vector3::forward), 0.99f) << "it keeps looking at the grenade";

    // From about z = 8 the camera has 6 m to go until it is within 2 m of the body. At 4 m/s that
    // is 1.5 s, so the limit leaves room for the rest of the pause.
    ASSERT_TRUE(
        scene.world.RunUntil([&] { return scene.flyBy->_state == GrenadeCutScene::State::Done; }, 3.0));
    EXPECT_LT((scene.flyBy->transform().position() - scene.body->transform().position()).magnitude(), 2.0f);
    EXPECT_EQ(Time::timeScale, 1.0f) << "play goes on as the camera is back";
    EXPECT_GT(Vector3::Dot(scene.flyBy->transform().forward(), Vector3::forward), 0.99f);

    // The two runs bracket the five seconds counted from Done: at 4.8 s the protection and the
    // panel must still be there, at 5.2 s both must be gone.
    scene.world.RunFor(4.8);
    EXPECT_TRUE(scene.player->invulnerable);
    EXPECT_TRUE(scene.panel->activeSelf());
    scene.world.RunFor(0.4);
    EXPECT_FALSE(scene.player->invulnerable);
    EXPECT_FALSE(scene.panel->activeSelf());
    EXPECT_TRUE(scene.crosshair->activeSelf());
    EXPECT_TRUE(scene.manager->gamePlayPanel->activeSelf());
    EXPECT_FALSE(scene.camera->enabled());
    EXPECT_FALSE(scene.flyBy->enabled());
}

// At 1.5 m the camera is already inside the 2 m turning distance, so the state changes on the
// first frame without a flight out.
TEST(GrenadeCutSceneTest, ACameraStartingNearTheGrenadeTurnsBackOnItsFirstFrame) {
    FlyByWorld scene(1.5f);
    ASSERT_TRUE(scene.Throw());
    scene.world.RunFrames(1);
    EXPECT_EQ(scene.flyBy->_state, GrenadeCutScene::State::Barckward);
    EXPECT_TRUE(scene.flyBy->moveForward);
}

// The grenade is 1 m away, so the pause begins at once. Time is still frozen after 0.3 s, and by
// 0.7 s the fly-by has gone to Done without a flight back.
TEST(GrenadeCutSceneTest, WithoutAPlayerToFlyBackToPlayGoesOnAfterThePause) {
    FlyByWorld scene(1.0f, false);
    ASSERT_TRUE(scene.Throw());
    scene.world.RunFor(0.3);
    EXPECT_EQ(Time::timeScale, 0.0f);
    scene.world.RunFor(0.4);
    EXPECT_EQ(scene.flyBy->_state, GrenadeCutScene::State::Done);
    EXPECT_EQ(Time::timeScale, 1.0f) << "the game is not left frozen";
}

// Done is not the end of the script: it stays enabled for the five seconds until the HUD returns,
// and the grenade is destroyed within them. The lost target must neither turn the camera nor stop
// the protection from being lifted.
TEST(GrenadeCutSceneTest, TheGrenadeBurstingAfterPlayResumesLeavesTheCameraLookingWhereItWas) {
    FlyByWorld scene(3.0f);
    ASSERT_TRUE(scene.Throw());
    ASSERT_TRUE(
        scene.world.RunUntil([&] { return scene.flyBy->_state == GrenadeCutScene::State::Done; }, 5.0));
    const Quaternion before = scene.flyBy->transform().rotation();
    GameObject::Destroy(*scene.grenade);
    scene.world.RunFor(5.5);
    EXPECT_EQ(scene.flyBy->transform().rotation(), before);
    EXPECT_FALSE(scene.player->invulnerable);
}

TEST(GrenadeCutSceneTest, ASecondFlyByInTheSameLevelFliesBothWaysAgain) {
    FlyByWorld scene(4.0f);
    ASSERT_TRUE(scene.Throw());
    // The script disabling itself marks the real end, after the HUD has returned, and a new
    // grenade is taken from then on. Waiting for Done would be about five seconds too early.
    ASSERT_TRUE(scene.world.RunUntil([&] { return !scene.flyBy->enabled(); }, 12.0));
    scene.flyBy->transform().SetPosition({0.0f, 1.7f, 0.0f});
    ASSERT_TRUE(scene.Throw());
    ASSERT_TRUE(
        scene.world.RunUntil([&] { return scene.flyBy->_state == GrenadeCutScene::State::Done; }, 5.0));
    // A state left at Done by the first flight could end the wait above at once, but time would
    // then still be frozen. This check tells a real second flight from such a leftover.
    EXPECT_EQ(Time::timeScale, 1.0f);
}

struct ArmingCase {
    const char* name;
    int mode;
    int thirdLevelDone;
    int keyBefore;  // -1: never written
    int keyAfter;   // -1: still not written
};

class GrenadeFlyByArmingTest : public ::testing::TestWithParam<ArmingCase> {};

// The stored key has three meanings: absent means not armed yet, 1 armed and 0 already played.
// Arming needs Assault mode, the third level done and an absent key, so a stored 0 is not turned
// back into 1.
TEST_P(GrenadeFlyByArmingTest, IsArmedOnTheFirstAssaultLevelWithGrenadeThrowersOnly) {
    const ArmingCase& c = GetParam();
    TestWorld world;
    LevelSelectionNew::modeSelection = c.mode;
    PlayerPrefs::SetInt("levelUnlocked-3", c.thirdLevelDone);
    if (c.keyBefore >= 0) PlayerPrefs::SetInt("GrenadeCutScene", c.keyBefore);
    GrenadeCutScene::ArmForThisLevel();
    // HasKey is asked because an absent key and a stored 0 are different outcomes here.
    if (c.keyAfter < 0)
        EXPECT_FALSE(PlayerPrefs::HasKey("GrenadeCutScene"));
    else
        EXPECT_EQ(PlayerPrefs::GetInt("GrenadeCutScene"), c.keyAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, GrenadeFlyByArmingTest,
    ::testing::Values(ArmingCase{"BeforeTheSoldiersThrow", LevelSelectionNew::ASSAULT, 0, -1, -1},
                      ArmingCase{"TheFirstLevelTheyThrowOn", LevelSelectionNew::ASSAULT, 1, -1, 1},
                      ArmingCase{"AfterTheFlyByPlayed", LevelSelectionNew::ASSAULT, 1, 0, 0},
                      ArmingCase{"ArmedButNotYetSeen", LevelSelectionNew::ASSAULT, 1, 1, 1},
                      ArmingCase{"Sniper", LevelSelectionNew::SNIPER, 1, -1, -1},
                      ArmingCase{"CoverMode", LevelSelectionNew::COVERSTRIKE, 1, -1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
