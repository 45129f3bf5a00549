// The level-start camera by mode: no start camera for a new Assault player, the objectives for a moment
// once the fifth level is done and in the cover mode, and the Sniper look at the target with its
// fly-back to the player.
#include <gtest/gtest.h>

#include "campaign/GameManager.h"
#include "campaign/screens/SniperStartZoom.h"
#include "menu/LevelSelectionNew.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "player/camera/SmoothMouseLook.h"
#include "tests/support/TestWorld.h"

namespace {

// Builds the smallest scene the start camera needs. The world is a member, so it exists before the
// constructor body writes preferences or creates objects; the raw pointers own nothing.
struct StartCameraWorld {
    TestWorld world;
    GameManager* manager = nullptr;
    SniperStartZoom* zoom = nullptr;
    Camera* ownCamera = nullptr;
    GameObject* closeButton = nullptr;
    GameObject* hud = nullptr;
    GameObject* target = nullptr;

    // The mode and the keys are written before any component is added, so code that runs when a
    // component wakes already sees them. An empty list stands for a new player.
    StartCameraWorld(int mode, std::initializer_list<std::pair<const char*, int>> keys) {
        LevelSelectionNew::modeSelection = mode;
        for (const auto& [key, value] : keys)
            PlayerPrefs::SetInt(key, value);
        auto& holder = GameObject::Create("GameManager");
        manager = &holder.AddComponent<GameManager>();
        auto& panel = GameObject::Create("ObjectivesPanel");
        // The order counts: the close button is created third and is fetched below as child 2, not
        // by its name.
        for (const char* name : {"Title", "Rows", "ObjectivesCloseButton"})
            GameObject::Create(name).transform().SetParent(&panel.transform(), false);
        closeButton = &panel.transform().GetChild(2)->gameObject();
        panel.SetActive(false);
        manager->ObjectivesPanel = &panel;
        auto& row = GameObject::Create("Objective3");
        row.SetActive(false);
        // Four slots so that index 3 exists; the other three stay empty. The kills condition set
        // below is the one objective, and the objectives test expects row 3 to light up for it.
        manager->objectivesInfo.assign(4, Ref<GameObject>());
        manager->objectivesInfo[3] = &row;
        manager->activeObjectives.Conditions = {{AssaultLevels::isMinKills, 5.0f, 1.0f, false}};
        hud = &GameObject::Create("GamePlayPanel");
        manager->gamePlayPanel = hud;
        auto& main = GameObject::Create("Main Camera");
        main.transform().SetPosition({0.0f, 9.7f, -63.0f});
        manager->mainCamera = &main.AddComponent<Camera>();
        manager->mainCamera->backgroundColor = Color(0.55f, 0.7f, 0.9f, 1.0f);
        // Off at first, so a test that finds it enabled knows that the end of the start sequence
        // switched it on.
        manager->mainCamera->SetEnabled(false);
        // The look is turned, not run.
        auto& look = GameObject::Create("FPS Camera");
        look.transform().SetPosition({0.0f, 9.7f, -63.0f});
        look.SetActive(false);
        manager->fpsCamera = &look.AddComponent<SmoothMouseLook>();
        // The target is 2 to the side, 8.4 below and 107 ahead of the main camera, so the way back
        // is about 107.4 units long.
        target = &GameObject::Create("Sniper Target 3");
        target->transform().SetPosition({2.0f, 1.3f, 44.0f});
        auto& start = GameObject::Create("Start Camera");
        // The camera goes on the same object as SniperStartZoom and before it; no field set here
        // hands it over, yet the tests expect the zoom to switch it off.
        ownCamera = &start.AddComponent<Camera>();
        zoom = &start.AddComponent<SniperStartZoom>();
        zoom->gameUI = hud;
        // Sixteen slots, one per level, with a level's target at its number less one. Only slot 2
        // is filled, so level 3 has a target and the other levels have none.
        zoom->targets.assign(16, Ref<Transform>());
        zoom->targets[2] = &target->transform();
    }
};

TEST(SniperStartZoomTest, ANewAssaultPlayerGetsNoStartCameraAndTheMainCameraAtOnce) {
    StartCameraWorld scene(LevelSelectionNew::ASSAULT, {});
    // The two steps stand on either side of the half second: 0.45 s is before the start, 0.55 s in
    // all is after it. With nothing to show, the sequence is over as soon as it starts, so the
    // panel stays shut and time keeps running.
    scene.world.RunFor(0.45);
    EXPECT_TRUE(scene.zoom->enabled()) << "the start waits half a second";
    scene.world.RunFor(0.1);
    EXPECT_FALSE(scene.zoom->enabled());
    EXPECT_FALSE(scene.ownCamera->enabled());
    EXPECT_EQ(scene.ownCamera->depth, 50.0f);
    EXPECT_TRUE(scene.manager->mainCamera->enabled());
    EXPECT_EQ(scene.manager->mainCamera->farClipPlane, 250.0f);
    EXPECT_FALSE(scene.manager->ObjectivesPanel->activeSelf());
    EXPECT_TRUE(scene.hud->activeSelf());
    EXPECT_EQ(Time::timeScale, 1.0f);
}

// One run of the shared test; name becomes the suffix of the test's name, so it must be unique and
// free of spaces.
struct ObjectivesCase {
    const char* name;
    int mode;
    bool listsTheObjectives;
};

class StartObjectivesTest : public ::testing::TestWithParam<ObjectivesCase> {};

TEST_P(StartObjectivesTest, ShowsTheObjectivesForAMomentThenLeavesThePanelWaitingWithItsCloseButton) {
    const ObjectivesCase& c = GetParam();
    // The key marks the fifth level as unlocked. It is what separates the Assault case from the
    // new player above, who gets no start camera at all.
    StartCameraWorld scene(c.mode, {{"levelUnlocked-5", 1}});
    // The cover mode's panel is shown by the manager's own step; here it is up from the start.
    if (!c.listsTheObjectives) scene.manager->ObjectivesPanel->SetActive(true);
    scene.world.RunFor(0.6);
    EXPECT_FALSE(scene.hud->activeSelf()) << "the HUD goes while the start camera runs";
    EXPECT_TRUE(scene.zoom->enabled());
    // Checked for Assault only: in the cover mode the test itself switched the panel on, so
    // finding it active would prove nothing about the zoom.
    if (c.listsTheObjectives) {
        EXPECT_TRUE(scene.manager->ObjectivesPanel->activeSelf());
        EXPECT_FALSE(scene.closeButton->activeSelf()) << "the objectives cannot be closed yet";
        EXPECT_TRUE(scene.manager->objectivesInfo[3]->activeSelf());
    }
    // 2.3 s have now been run in all. The start camera was still on at 0.6 s, so its end lies
    // between the two checks, and that end must bring back the close button, since the panel now
    // has to be closed by the player.
    scene.world.RunFor(1.7);
    EXPECT_FALSE(scene.zoom->enabled());
    EXPECT_FALSE(scene.ownCamera->enabled());
    EXPECT_TRUE(scene.closeButton->activeSelf());
    EXPECT_TRUE(scene.manager->mainCamera->enabled());
    EXPECT_EQ(scene.manager->mainCamera->farClipPlane, 250.0f);
    EXPECT_EQ(Time::timeScale, 0.0f) << "the objectives panel waits for the player";
}

INSTANTIATE_TEST_SUITE_P(
    Modes, StartObjectivesTest,
    ::testing::Values(ObjectivesCase{"AssaultAfterTheFifthLevel", LevelSelectionNew::ASSAULT, true},
                      ObjectivesCase{"CoverMode", LevelSelectionNew::COVERSTRIKE, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SniperStartZoomTest, TheSniperCameraStartsAtTheTargetAndFliesBackToThePlayer) {
    // Level 3 uses targets[2], the one slot the scene fills.
    StartCameraWorld scene(LevelSelectionNew::SNIPER, {{"sniperCurrentLevel", 3}});
    scene.world.RunFor(0.65);
    EXPECT_FALSE(scene.hud->activeSelf());
    // 1.15 s in all: the start has run, and the camera still rests on the target before it moves.
    scene.world.RunFor(0.5);
    const Vector3 targetAt = scene.target->transform().position();
    EXPECT_LT((scene.zoom->transform().position() - targetAt).magnitude(), 1e-3f);
    const Vector3 aim = scene.manager->fpsCamera->transform().forward();
    const Vector3 toTarget = (targetAt - scene.manager->fpsCamera->transform().position()).normalized();
    // A dot product of two unit vectors above 0.999 means that they are less than about 2.6
    // degrees apart.
    EXPECT_GT(Vector3::Dot(aim, toTarget), 0.999f) << "the player's look is turned at the target";
    EXPECT_EQ(scene.ownCamera->backgroundColor, scene.manager->mainCamera->backgroundColor)
        << "the sky of the view it flies back into";
    scene.world.RunFor(1.0);
    EXPECT_TRUE(scene.zoom->move);
    const Vector3 mainAt = scene.manager->mainCamera->transform().position();
    // The full length of the flight, about 107.4 units. One more second must cover over 0.4 of it,
    // about 43 units, while the camera is still on its way.
    const float whole = (mainAt - targetAt).magnitude();
    scene.world.RunFor(1.0);
    const float first = (scene.zoom->transform().position() - targetAt).magnitude();
    EXPECT_GT(first, 0.4f * whole) << "fast at first";
    EXPECT_TRUE(scene.zoom->enabled());
    // About 3.9 s in all; the last stretch at 0.085 of the way per second at least.
    const bool ended = scene.world.RunUntil([&] { return !scene.zoom->enabled(); }, 4.0);
    // The checks below describe the state after landing, so they mean nothing if the flight has
    // not ended in time.
    ASSERT_TRUE(ended);
    EXPECT_FALSE(scene.ownCamera->enabled());
    EXPECT_TRUE(scene.manager->mainCamera->enabled());
    // After the fly-back the far plane is 1000; the starts without a flight leave it at 250.
    EXPECT_EQ(scene.manager->mainCamera->farClipPlane, 1000.0f);
    EXPECT_TRUE(scene.hud->activeSelf());
    EXPECT_EQ(Time::timeScale, 0.0f) << "then the objectives panel waits";
}

TEST(SniperStartZoomTest, ASniperLevelWithoutATargetGoesStraightToTheObjectives) {
    // Three ways to have no target: level 0 gives slot -1, before the list; level 9 gives slot 8,
    // which is empty; level 17 gives slot 16, one past the last.
    for (int level : {0, 9, 17}) {
        StartCameraWorld scene(LevelSelectionNew::SNIPER, {{"sniperCurrentLevel", level}});
        scene.world.RunFor(0.7);
        EXPECT_FALSE(scene.zoom->enabled()) << "level " << level;
        EXPECT_FALSE(scene.zoom->move);
        EXPECT_TRUE(scene.manager->mainCamera->enabled());
        EXPECT_EQ(scene.manager->mainCamera->farClipPlane, 250.0f);
    }
}

TEST(SniperStartZoomTest, SwitchingTheCameraOffBeforeItsStartCancelsTheStart) {
    StartCameraWorld scene(LevelSelectionNew::SNIPER, {{"sniperCurrentLevel", 3}});
    // One frame lets the component begin its half-second wait; switching it off then drops that
    // wait, and switching it on again must not bring it back.
    scene.world.RunFrames(1);
    scene.zoom->SetEnabled(false);
    scene.zoom->SetEnabled(true);
    scene.world.RunFor(2.0);
    // Level 3 has a target, and a start that is not cancelled has hidden the HUD by 0.65 s. A HUD
    // still showing after two seconds therefore means that no start took place.
    EXPECT_TRUE(scene.hud->activeSelf()) << "the start never ran";
    EXPECT_FALSE(scene.zoom->move);
}

}  // namespace
