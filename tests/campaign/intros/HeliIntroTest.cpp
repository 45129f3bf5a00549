// The helicopter intro in the "Game" scene: the first Assault level holds play back while the soldier
// rides in on the rope, jumps and lands, then the level opens; a later play starts with the level.
#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"

#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "campaign/GameManager.h"
#include "campaign/cutscenes/DetectCollision.h"
#include "menu/LevelSelectionNew.h"
#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "scenes/GameScene.h"
#include "scenes/PlayerRig.h"
#include "tests/support/TestWorld.h"

namespace {

// Plays the intro in the real scene and watches it from outside, through object activity, the fade
// image and the DetectCollision zones. Below and Named find objects even while they are inactive,
// which matters because the intro works by switching whole branches on and off. One test checks
// the hand-over to play and that a second play skips the intro; the other samples every frame and
// checks the order of the steps.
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

// A missing zone or component counts as not fired, so a renamed object shows up as a failed
// expectation and not as a null access.
bool ZoneFired(const char* role) {
    GameObject* zone = Named(role);
    DetectCollision* detect = zone ? zone->GetComponent<DetectCollision>() : nullptr;
    return detect && detect->isHere;
}

// HasSeenScene is deliberately not written here, so whether the intro plays depends on what the
// world's store already holds.
void LoadAssault(TestWorld& world, int level) {
    PlayerRig::Register();
    GameScene::Register();
    LevelSelectionNew::modeSelection = LevelSelectionNew::ASSAULT;
    PlayerPrefs::SetInt("currentLevel", level);
    ASSERT_TRUE(world.LoadScene(GameScene::kScene));
}

TEST(HeliIntroTest, TheFirstLevelWaitsForTheSoldierToLandThenOpensAndALaterPlaySkipsTheIntro) {
    // A file store is used because the seen flag has to outlive the Restart below.
    TestWorld world(TestWorld::StoreKind::File);
    LoadAssault(world, 1);
    GameObject* heli = Named("Heli Scene");
    GameObject* gameplay = Named("Gameplay");
    ASSERT_NE(heli, nullptr);
    ASSERT_NE(gameplay, nullptr);
    EXPECT_TRUE(heli->activeSelf());
    EXPECT_FALSE(gameplay->activeSelf());
    EXPECT_EQ(world.Find("MainLoading"), nullptr) << "the loading screen waits for the intro";
    const GameObject* helicopter =
        heli->transform().Find("Helicopter") ? &heli->transform().Find("Helicopter")->gameObject() : nullptr;
    ASSERT_NE(helicopter, nullptr);
    const AudioSource* rotor = helicopter->GetComponent<AudioSource>();
    ASSERT_NE(rotor, nullptr);
    EXPECT_TRUE(rotor->clip()) << "the rotor is heard";

    const double start = Time::timeAsDouble;
    // The wait allows 20 seconds, but the checks below accept only a run of 5 to 15, so an intro
    // ended too early or too late fails even though play did open.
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

    // The same level is loaded again with nothing changed but the stored flag, so the flag is what
    // makes the intro stay off. Objects are looked up by name again because the earlier pointers
    // belong to the previous scene.
    world.Restart();
    LoadAssault(world, 1);
    EXPECT_FALSE(Named("Heli Scene")->activeSelf());
    EXPECT_TRUE(Named("Gameplay")->activeSelf());
    EXPECT_NE(world.Find("MainLoading"), nullptr);
}

TEST(HeliIntroTest, TheIntrosMomentsComeInTheirOrder) {
    TestWorld world;
    LoadAssault(world, 1);
    GameObject* rope = Named("Rope");
    GameObject* wide = Named("Intro Camera");
    GameObject* closeUp = Named("Close Up Camera");
    Image* cover = Named("Fade Overlay")->GetComponent<Image>();
    GameObject* gameplay = Named("Gameplay");
    ASSERT_TRUE(rope && wide && closeUp && cover && gameplay);
    EXPECT_EQ(cover->color().a, 1.0f) << "the intro opens on black";
    EXPECT_FALSE(rope->activeSelf());
    // The game time each step was first seen.
    std::map<std::string, double> seen;
    int frame = 0;
    // Only the first sighting is stored. Later frames in which the condition still holds do not
    // move the time.
    auto mark = [&](const char* name, bool now) {
        if (now && !seen.count(name)) seen[name] = Time::timeAsDouble;
    };
    // The frame limit of 1200 ends the loop if play never opens; the missing steps are then
    // reported below.
    while (!gameplay->activeSelf() && frame < 60 * 20) {
        world.RunFrames(1);
        ++frame;
        mark("hang", rope->activeSelf() && wide->activeSelf());
        mark("clear", cover->color().a < 0.05f);
        mark("swing", ZoneFired("Swing"));
        // The rope is also inactive before the soldier hangs on it, so letting go counts only once
        // "hang" has been seen.
        mark("let go", seen.count("hang") && !rope->activeSelf());
        mark("close up", closeUp->activeSelf());
        mark("ground", ZoneFired("Dirt"));
        // The cover starts fully black, so the closing black counts only after the picture has
        // cleared.
        mark("black", seen.count("clear") && cover->color().a > 0.95f);
        mark("play", gameplay->activeSelf());
    }
    const char* order[] = {"hang", "clear", "swing", "let go", "close up", "ground", "black", "play"};
    // Each step must be present before the times are compared, because indexing the map with a
    // missing name would insert a time of 0.
    for (const char* step : order)
        ASSERT_TRUE(seen.count(step)) << step;
    // Neighbours may share a time, since two steps can first be seen in the same frame.
    for (std::size_t i = 1; i < std::size(order); ++i)
        EXPECT_LE(seen[order[i - 1]], seen[order[i]]) << order[i - 1] << " before " << order[i];
    EXPECT_NEAR(seen["play"] - seen["ground"], 1.0, 0.1) << "play opens a second after the landing";
}

}  // namespace
