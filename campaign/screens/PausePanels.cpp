// The pause panel, the settings panel with every control it saves, and the controls-layout and
// language panels.
#include <string>

#include "campaign/screens/PanelBuild.h"
#include "campaign/screens/PanelParts.h"
#include "campaign/screens/RowsHolder.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace {
using PanelBuild::Call;
using PanelParts::Button;
using PanelParts::Label;

// Turns a GameManager method into a slider handler. The handler holds a Ref instead of a raw
// pointer and tests it at each change, so a change that comes when the manager is gone is dropped.
std::function<void(float)> OnSlide(GameManager& manager, void (GameManager::*method)(float)) {
    return [self = Ref<GameManager>(&manager), method](float value) {
        if (GameManager* live = self.get()) (live->*method)(value);
    };
}

// The same binding as OnSlide, for handlers that take a switch's new state.
std::function<void(bool)> OnFlip(GameManager& manager, void (GameManager::*method)(bool)) {
    return [self = Ref<GameManager>(&manager), method](bool on) {
        if (GameManager* live = self.get()) (live->*method)(on);
    };
}

// Builds the pause panel hidden and hands its parts to the manager's hud, through which they are
// shown later.
void PausePanel(GameManager& manager, GameObject& canvas) {
    GameObject& panel = PanelParts::Panel(canvas, "LevelPausePanel", PanelBuild::kPauseTint);
    Label(panel, "Title", "PAUSED", 56, {0.0f, 290.0f});
    // The holder pulls the shared objective rows under this panel when it is enabled, provided its
    // `rows` has been set by then.
    panel.AddComponent<RowsHolder>();
    GameObject& buttons = GameObject::Create("PauseButtons");
    buttons.transform().SetParent(&panel.transform(), false);
    buttons.AddComponent<RectTransform>().Stretch();
    // The group is hidden separately from the panel, so opening the panel alone shows the title
    // and the like pair; the three main buttons need hud.pauseButtons activated too.
    buttons.SetActive(false);
    Button(buttons, "PauseHomeButton", "HOME", {0.0f, -250.0f}, Call(manager, &GameManager::_HomeButton));
    // The level starts again with its sound: the pause held the listener.
    Button(buttons, "PauseRestartButton", "RESTART", {0.0f, -160.0f}, [self = Ref<GameManager>(&manager)] {
        // The listener is released before the manager is checked, because the pause state is
        // global and should end even if there is no manager left to restart the level.
        AudioListener::SetPause(false);
        if (GameManager* live = self.get()) live->RestartPressed();
    });
    Button(buttons, "PauseResumeButton", "RESUME", {0.0f, -70.0f},
           Call(manager, &GameManager::_ResumeButton));
    // This panel owns slot 0 of the like and dislike arrays and the settings panel owns slot 1; a
    // shared number would overwrite the other panel's images.
    PanelBuild::LikePair(manager, panel, 0, {450.0f, 290.0f});
    manager.hud.pauseButtons = &buttons;
    manager.hud.levelPausePanel = &panel;
}

// Builds the settings rows and stores each control on the manager or its hud. No starting values
// are set here, so the saved settings have to be written into the controls through those pointers.
void SettingsPanel(GameManager& manager, GameObject& canvas) {
    GameObject& panel = PanelParts::Panel(canvas, "SettingPanel", PanelBuild::kPauseTint);
    Label(panel, "Title", "SETTINGS", 56, {0.0f, 290.0f});
    // One x for all rows lines them up: labels end at -80, and tracks and switch boxes begin at
    // -60. Slider rows are 60 apart, from 200 down to 20.
    const float x = -60.0f;
    manager.soundFxSlider = &PanelParts::SliderRow(panel, "SoundFxSlider", "SOUND EFFECTS", {x, 200.0f}, 0.0f,
                                                   1.0f, OnSlide(manager, &GameManager::_SoundFxSlider));
    manager.backgroundMusicSlider =
        &PanelParts::SliderRow(panel, "MusicSlider", "MUSIC", {x, 140.0f}, 0.0f, 1.0f,
                               OnSlide(manager, &GameManager::_BackgroundMusicSlider));
    // Unlike the two volume sliders, which run from 0 to 1, this one starts at 0.2, so the look
    // control cannot be slid down to zero.
    manager.controlSenstivitySlider =
        &PanelParts::SliderRow(panel, "SensitivitySlider", "LOOK SENSITIVITY", {x, 80.0f}, 0.2f, 5.0f,
                               OnSlide(manager, &GameManager::_ControlSensitivitySlider));
    // The slider's value goes to the handler unscaled, so the limits 4 and 12 are the speeds it
    // can receive.
    manager.sprintSpeedSlider =
        &PanelParts::SliderRow(panel, "SprintSpeedSlider", "SPRINT SPEED", {x, 20.0f}, 4.0f, 12.0f,
                               OnSlide(manager, &GameManager::_SprintSpeedSlider));
    Toggle& autoShoot = PanelParts::ToggleRow(panel, "AutoShootToggle", "AUTO SHOOT", {x, -45.0f},
                                              OnFlip(manager, &GameManager::_AutoShoot));
    manager.hud.autoShoot = &autoShoot;
    manager.bloodEffect = &PanelParts::ToggleRow(panel, "BloodEffectToggle", "BLOOD", {x, -105.0f},
                                                 OnFlip(manager, &GameManager::_BloodEffectToggle));
    Button(panel, "ControlsButton", "CONTROLS", {-150.0f, -190.0f},
           Call(manager, &GameManager::ControlsButton));
    Button(panel, "LanguagesButton", "LANGUAGE", {150.0f, -190.0f},
           Call(manager, &GameManager::LanugagesPanel));
    PanelBuild::LikePair(manager, panel, 1, {450.0f, 290.0f});
    Button(panel, "SettingsCloseButton", "CLOSE", {0.0f, -280.0f},
           Call(manager, &GameManager::_CloseSettingButton));
    manager.hud.settingPanel = &panel;
}

// Builds two simple panels that each hold fixed text and a way back. They have no controls to
// store, so the hud keeps just the panels themselves.
void ControlsAndLanguages(GameManager& manager, GameObject& canvas) {
    GameObject& controls = PanelParts::Panel(canvas, "ControlsPanel", PanelBuild::kPauseTint);
    Label(controls, "Title", "CONTROLS LAYOUT", 48, {0.0f, 260.0f});
    Label(controls, "Hint", "Your saved button layout is in use", 30, {0.0f, 60.0f});
    Button(controls, "ControlsBackButton", "BACK", {0.0f, -300.0f},
           Call(manager, &GameManager::ControlsReturn));
    manager.hud.controlsPanel = &controls;
    GameObject& languages = PanelParts::Panel(canvas, "LanguagesPanel", PanelBuild::kPauseTint);
    Label(languages, "Title", "LANGUAGE", 48, {0.0f, 260.0f});
    Label(languages, "English", "ENGLISH", 34, {0.0f, 60.0f});
    Button(languages, "LanguagesBackButton", "BACK", {0.0f, -300.0f},
           Call(manager, &GameManager::LanguagesBack));
    manager.hud.languagesPanel = &languages;
}
}  // namespace

// The like and dislike pair of one panel (`which` of the three), at `offset`.
void PanelBuild::LikePair(GameManager& manager, GameObject& panel, std::size_t which, Vector2 offset) {
    // The 110-wide buttons stand 120 apart, which leaves a gap of 10. For an offset of 450 the
    // pair spans 395 to 625. Their height of 50 also selects the smaller caption font.
    constexpr Vector2 kSmall{110.0f, 50.0f};
    // The number keeps object names distinct between panels, as in LikeButton0 and LikeButton1.
    const std::string suffix = std::to_string(which);
    GameObject& like = Button(panel, ("LikeButton" + suffix).c_str(), "LIKE", offset,
                              Call(manager, &GameManager::LikedButton), kSmall, PanelBuild::kDimButton);
    GameObject& dislike =
        Button(panel, ("DislikeButton" + suffix).c_str(), "DISLIKE", {offset.x + 120.0f, offset.y},
               Call(manager, &GameManager::DisLikedButton), kSmall, PanelBuild::kDimButton);
    // `which` indexes these arrays unchecked, so it must be 0, 1 or 2. The stored images are the
    // button backgrounds, which lets the hud alter their look.
    manager.hud.likeImages[which] = like.GetComponent<Image>();
    manager.hud.dislikeImages[which] = dislike.GetComponent<Image>();
}

// The build order is also the sibling order under the canvas, and later siblings draw on top, so
// settings cover the pause panel and the controls and language panels cover both.
void PanelBuild::Pause(GameManager& manager, GameObject& canvas) {
    PausePanel(manager, canvas);
    SettingsPanel(manager, canvas);
    ControlsAndLanguages(manager, canvas);
}
