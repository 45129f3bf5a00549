// The helicopter intro plays on the first Assault level of an install, and the level begins directly
// once it has been seen; the other modes never show it.
#include <gtest/gtest.h>

#include "campaign/screens/CutSceneAssaultHandler.h"
#include "campaign/screens/SceneStart.h"
#include "menu/LevelSelectionNew.h"
#include "platform/core/GameObject.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "tests/support/TestWorld.h"

namespace {

// Plain handles into one built scene; the struct owns none of the objects.
struct StartObjects {
    GameObject* gameplay;
    GameObject* heli;
    SceneStart* start;
};

// Sets the mode and level first, then builds the scene around a SceneStart. Sniper has its own
// level key here; the other modes, the cover mode included, share currentLevel.
StartObjects BuildStart(int mode, int level) {
    LevelSelectionNew::modeSelection = mode;
    PlayerPrefs::SetInt(mode == LevelSelectionNew::SNIPER ? "sniperCurrentLevel" : "currentLevel", level);
    StartObjects made{&GameObject::Create("Gameplay"), &GameObject::Create("Heli Scene"), nullptr};
    // Both objects start hidden, so whichever one a test finds active was switched on by
    // SceneStart.
    made.gameplay->SetActive(false);
    made.heli->SetActive(false);
    auto& holder = GameObject::Create("Scene Start");
    // The holder stays inactive while the component is added and its two references are set.
    // SetActive(true) comes last because SceneStart makes its choice then: the tests read the
    // result at once, without running a frame.
    holder.SetActive(false);
    made.start = &holder.AddComponent<SceneStart>();
    made.start->Gameplay = made.gameplay;
    made.start->HeliScene = made.heli;
    holder.SetActive(true);
    return made;
}

TEST(SceneStartTest, TheFirstAssaultLevelShowsTheIntroAndItsEndOpensPlayForGood) {
    // The file store keeps the preferences across Restart below, which is what the second half of
    // the test relies on.
    TestWorld world(TestWorld::StoreKind::File);
    StartObjects first = BuildStart(LevelSelectionNew::ASSAULT, 1);
    EXPECT_TRUE(first.heli->activeSelf());
    EXPECT_FALSE(first.gameplay->activeSelf()) << "play waits for the intro";
    // Half speed beforehand, so the 1.0 checked below can only come from OnSceneEnd.
    Time::timeScale = 0.5f;
    first.start->OnSceneEnd();
    EXPECT_FALSE(first.heli->activeSelf());
    EXPECT_TRUE(first.gameplay->activeSelf());
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("HasSeenScene"), 1);

    // The next run of the game, on any Assault level, the first included.
    world.Restart();
    for (int level : {1, 2}) {
        StartObjects later = BuildStart(LevelSelectionNew::ASSAULT, level);
        EXPECT_FALSE(later.heli->activeSelf()) << "level " << level;
        EXPECT_TRUE(later.gameplay->activeSelf());
    }
}

TEST(SceneStartTest, SniperAndTheCoverModeNeverShowTheIntro) {
    for (int mode : {LevelSelectionNew::SNIPER, LevelSelectionNew::COVERSTRIKE}) {
        // A new world for each mode, so a key written in the first pass cannot decide the second.
        TestWorld world;
        StartObjects made = BuildStart(mode, 1);
        EXPECT_FALSE(made.heli->activeSelf()) << "mode " << mode;
        EXPECT_TRUE(made.gameplay->activeSelf());
        EXPECT_FALSE(PlayerPrefs::HasKey("HasSeenScene")) << "seeing no intro is not seeing it";
    }
}

TEST(SceneStartTest, SkippingTheDropIntroHidesItsObjectsAndShowsTheHud) {
    TestWorld world;
    auto& intro = GameObject::Create("Drop Intro");
    auto& map = GameObject::Create("Map");
    auto& health = GameObject::Create("Health Bar");
    // Hidden first, so SkipDropIntro has to be what shows them.
    map.SetActive(false);
    health.SetActive(false);
    auto& handler = GameObject::Create("Cut Scene Handler").AddComponent<CutSceneAssaultHandler>();
    EXPECT_EQ(CutSceneAssaultHandler::instance.get(), &handler);
    handler.cutSceneData = &intro;
    handler.map = &map;
    handler.healthBar = &health;
    handler.SkipDropIntro();
    EXPECT_FALSE(intro.activeSelf());
    EXPECT_TRUE(map.activeSelf());
    EXPECT_TRUE(health.activeSelf());
}

}  // namespace
