// The settings panel of a running level: each control changes the game at once and writes the saved
// settings record.
#include <gtest/gtest.h>

#include <functional>

#include "foundation/AudioManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/time/Time.h"
#include "player/FPSPlayer.h"
#include "player/camera/SmoothMouseLook.h"
#include "player/motor/FPSRigidBodyWalker.h"
#include "player/weapons/WeaponBehavior.h"
#include "tests/campaign/hud/GameSceneFixture.h"

namespace {

// Works the settings controls and checks that each change reaches the live game object, the
// SaveManager state in memory and the stored record. Sliders are described by rows of SliderCase,
// where a member pointer picks the saved field and a function reads the live value, so one loop
// serves them all. The toggle tests also follow the fire and zoom buttons, which depend on both
// the auto-fire setting and the selected gun. One of them calls ToggleFireButtons on a bare
// manager, without loading the scene.
struct SliderCase {
    const char* slider;
    float value;
    float SaveState::*field;
    std::function<float(GameManager&)> inGame;
};

TEST(SettingsPanelTest, EachSliderChangesTheGameAtOnceAndSavesItsValue) {
    GameSceneFixture level;
    level.world.RunFor(7.5);
    ASSERT_TRUE(level.world.Press("SettingsButton"));
    level.world.RunFrames(1);
    // Opening the settings stops time, so the slider changes below must take effect without game
    // time passing.
    EXPECT_EQ(Time::timeScale, 0.0f) << "the settings stop the fight";
    EXPECT_TRUE(GameSceneFixture::Shown("SettingPanel"));
    EXPECT_FALSE(level.manager->fpsUICanvasPanel->activeSelf());

    const SliderCase cases[] = {
        {"SoundFxSlider", 0.3f, &SaveState::soundFxVolume,
         [](GameManager&) { return AudioManager::instance->otherAudioSource->volume(); }},
        {"MusicSlider", 0.6f, &SaveState::backgroundVolume,
         [](GameManager&) { return AudioManager::instance->backgroundMusicSouce->volume(); }},
        {"SensitivitySlider", 3.2f, &SaveState::controlSensitivity,
         [](GameManager& m) { return m.fpsCamera->sensitivityAmt; }},
        {"SprintSpeedSlider", 10.5f, &SaveState::sprintSpeed,
         [](GameManager& m) { return m.fpsPlayer->FPSWalkerComponent->sprintSpeed; }},
    };
    // To cover another slider, add a row with its object name, a target inside its range, its
    // SaveState field and a reader for the live value.
    for (const SliderCase& c : cases) {
        SCOPED_TRACE(c.slider);
        Slider& slider = *GameSceneFixture::Object(c.slider).GetComponent<Slider>();
        // DragTo takes a position along the track from 0 to 1, so the wanted value is turned into
        // a fraction of the slider's range. On a range of 0 to 1, for example, 0.3 stays 0.3. A
        // target outside the range would give a fraction outside 0 to 1.
        ASSERT_TRUE(slider.DragTo((c.value - slider.minValue()) / (slider.maxValue() - slider.minValue())));
        // The same value is expected in three places, with a small tolerance because it has been
        // to a fraction and back.
        EXPECT_NEAR(c.inGame(*level.manager), c.value, 1e-4f);
        EXPECT_NEAR(SaveManager::Instance->state.*c.field, c.value, 1e-4f);
        EXPECT_NEAR(GameSceneFixture::Saved().*c.field, c.value, 1e-4f) << "saved at once";
    }
}

TEST(SettingsPanelTest, TheTogglesSwitchAutoFireAndBloodAndTheFireButtonsFollow) {
    GameSceneFixture level;
    level.world.RunFor(7.5);
    ASSERT_TRUE(level.world.Press("SettingsButton"));
    level.world.RunFrames(1);
    GameObject& fire = *level.manager->hud.rightFireButton;
    ASSERT_EQ(SaveManager::Instance->state.autoShoot, 1) << "auto-fire is on for a new player";

    // The setting starts at 1, so the first press turns auto-fire off and the second turns it on
    // again. The order matters, because the expected values below are absolute.
    ASSERT_TRUE(level.world.Press("AutoShootToggle"));
    EXPECT_EQ(GameSceneFixture::Saved().autoShoot, 0);
    EXPECT_FALSE(WeaponBehavior::isAutoFire);
    EXPECT_TRUE(fire.activeSelf()) << "firing by hand needs the fire button";

    ASSERT_TRUE(level.world.Press("AutoShootToggle"));
    EXPECT_EQ(GameSceneFixture::Saved().autoShoot, 1);
    EXPECT_TRUE(WeaponBehavior::isAutoFire);
    EXPECT_FALSE(fire.activeSelf()) << "an assault gun fires by itself";

    // Only a change is expected, so the test holds whichever way the blood effect is set at the
    // start.
    const int blood = PlayerPrefs::GetInt("BloodEffect");
    ASSERT_TRUE(level.world.Press("BloodEffectToggle"));
    EXPECT_NE(PlayerPrefs::GetInt("BloodEffect"), blood);

    ASSERT_TRUE(level.world.Press("SettingsCloseButton"));
    level.world.RunFrames(1);
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(GameSceneFixture::Shown("SettingPanel"));
    EXPECT_TRUE(level.manager->fpsUICanvasPanel->activeSelf());
}

// Auto-fire hides the fire buttons for gun 5 but leaves them for gun 20. With auto-fire off, both
// guns tried show the fire buttons and hide the zoom button, so zoom follows the setting and not
// the gun.
TEST(SettingsPanelTest, WithAutoFireOnASniperRifleStillHasItsFireButton) {
    struct Case {
        int selected;
        int autoShoot;
        bool fireShown;
        bool zoomShown;
    };
    LevelSelectionNew::modeSelection = LevelSelectionNew::ASSAULT;
    TestWorld world;
    SaveManager::Bootstrap();
    auto& holder = GameObject::Create("GameManager");
    auto& manager = holder.AddComponent<GameManager>();
    // The scene normally fills these HUD references. Here the three buttons that are checked are
    // plain objects made by hand.
    manager.hud.rightFireButton = &GameObject::Create("Fire");
    manager.hud.leftFireButton1 = &GameObject::Create("Fire1");
    manager.hud.zoomButton = &GameObject::Create("ZoomButton");
    for (const Case c : {Case{5, 1, false, true}, Case{20, 1, true, true}, Case{5, 0, true, false},
                         Case{22, 0, true, false}}) {
        SCOPED_TRACE(testing::Message() << "gun " << c.selected << " auto " << c.autoShoot);
        // The gun comes from the stored preference and the auto-fire setting from the save state,
        // so both are set before ToggleFireButtons runs. The rows share one manager, so each call
        // must also undo what the previous row showed or hid.
        PlayerPrefs::SetInt("selectedWeaponIndex", c.selected);
        SaveManager::Instance->state.autoShoot = c.autoShoot;
        manager.ToggleFireButtons();
        EXPECT_EQ(WeaponBehavior::isAutoFire, c.autoShoot == 1);
        EXPECT_EQ(manager.hud.rightFireButton->activeSelf(), c.fireShown);
        EXPECT_EQ(manager.hud.leftFireButton1->activeSelf(), c.fireShown);
        EXPECT_EQ(manager.hud.zoomButton->activeSelf(), c.zoomShown);
    }
}

}  // namespace

namespace {

// The like and dislike images exist on three panels, and one press has to update them all, not
// just the panel whose button was pressed.
TEST(SettingsPanelTest, LikeAndDislikeLightTheirChoiceOnEveryPanel) {
    GameSceneFixture level;
    level.world.RunFor(7.5);
    ASSERT_TRUE(level.world.Press("SettingsButton"));
    level.world.RunFrames(1);
    HudObjects& hud = level.manager->hud;
    struct Case {
        const char* button;
        int liked;
        float likeAlpha;
        float dislikeAlpha;
    };
    // The chosen image goes to full alpha and the other is dimmed, but not equally: a like dims
    // the dislike image to 0.45, while a dislike dims the like image to 0.4.
    for (const Case c : {Case{"LikeButton1", 1, 1.0f, 0.45f}, Case{"DislikeButton1", 0, 0.4f, 1.0f}}) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(level.world.Press(c.button));
        EXPECT_EQ(level.manager->Liked, c.liked);
        for (std::size_t panel = 0; panel < 3; ++panel) {
            EXPECT_FLOAT_EQ(hud.likeImages[panel]->color().a, c.likeAlpha) << panel;
            EXPECT_FLOAT_EQ(hud.dislikeImages[panel]->color().a, c.dislikeAlpha) << panel;
        }
    }
}

}  // namespace
