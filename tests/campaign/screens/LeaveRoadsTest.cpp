// The buttons that leave a level for the menu: each loads the menu with time and sound running and
// leaves the menu what it should open.
#include <gtest/gtest.h>

#include <functional>

#include "foundation/GameManagerStatic.h"
#include "platform/audio/AudioListener.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "tests/campaign/hud/GameSceneFixture.h"

namespace {

// A button that leaves the level and the check on what it left for the menu. menuWillOpen runs
// once the menu is the active scene, so it sees what survived the change of scene.
struct LeaveCase {
    const char* button;
    bool fromPause;
    std::function<bool()> menuWillOpen;
};

class LeaveRoadsTest : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(LeaveRoadsTest, LoadsTheMenuWithTimeAndSoundRunning) {
    const LeaveCase& c = GetParam();
    // The menu here creates a single object and nothing more, so nothing in it uses up the flags
    // that menuWillOpen reads.
    SceneManager::RegisterScene("MainMenu", [] { GameObject::Create("Menu Stand-in"); });
    GameSceneFixture level;
    level.world.RunFor(7.5);
    GameManager& m = *level.manager;
    // Any value but zero would do: it makes the reset by the Home buttons visible.
    PlayerPrefs::SetInt("MMPopupCount", 4);
    if (c.fromPause) {
        ASSERT_TRUE(level.world.Press("PauseButton"));
    } else {
        // The complete screen is put up by hand, along with buttons that normally depend on the
        // pop-up shown. Sound and time are stopped by hand too, so that running time afterwards is
        // the button's doing.
        m.ShowPanel(m.levelCompletePanel);
        for (const Ref<GameObject>* button :
             {&m.hud.loadoutButton, &m.hud.tryNewWeaponButton, &m.hud.tryNewModeButton})
            (*button)->SetActive(true);
        AudioListener::SetPause(true);
        Time::timeScale = 0.0f;
    }
    level.world.RunFrames(1);
    ASSERT_TRUE(level.world.Press(c.button));
    // Read before another frame runs, so the press itself must restart time and not the menu's
    // loading.
    EXPECT_EQ(Time::timeScale, 1.0f);
    level.world.RunFrames(2);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "MainMenu");
    EXPECT_TRUE(c.menuWillOpen());
    // Sound and the pop-up count are checked for the two buttons with Home in their names; the
    // other three are held to time, scene and their own flag.
    if (std::string_view(c.button).find("Home") != std::string_view::npos) {
        EXPECT_FALSE(AudioListener::pause());
        EXPECT_EQ(PlayerPrefs::GetInt("MMPopupCount"), 0);
    }
}

// GunsStoreFrom tells two of the roads apart: 0 after a Home button and 1 after Loadout, which
// also sets its own saved flag.
INSTANTIATE_TEST_SUITE_P(
    Buttons, LeaveRoadsTest,
    ::testing::Values(
        LeaveCase{"PauseHomeButton", true, [] { return GameManagerStatic::Instance().GunsStoreFrom == 0; }},
        LeaveCase{"LevelCompleteHomeButton", false,
                  [] { return GameManagerStatic::Instance().GunsStoreFrom == 0; }},
        LeaveCase{"LevelCompleteLoadoutButton", false,
                  [] {
                      return GameSceneFixture::Saved().gamePlayLoadoutButtonPressed == 1 &&
                             GameManagerStatic::Instance().GunsStoreFrom == 1;
                  }},
        LeaveCase{"TryNewWeaponButton", false, [] { return GameManager::purchaseButtonPresed; }},
        LeaveCase{"TryNewModeButton", false,
                  [] { return GameSceneFixture::Saved().nextButtonPressed == 1; }}),
    [](const auto& info) { return std::string(info.param.button); });

}  // namespace
