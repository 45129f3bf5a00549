/*
 * Draws the pause menu and carries out its ten buttons. OnGUI lays the menu out afresh on each
 * call, draws the buttons and passes a click to Press, which acts on the player, stores a setting
 * or goes to ChooseGame. The chosen game is kept in PlayerPrefs and decides which one of the NPC
 * groups is active, both in Start and after a choice. Closing always means clearing the player's
 * menu flags and disabling this component; resuming does so one step later, through Update.
 */
#include "kit/tools/MainMenu.h"

#include <algorithm>

#include "kit/tools/KitLabels.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioSource.h"
#include "platform/device/Screen.h"
#include "platform/render/Camera.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "platform/ui/Gui.h"
#include "player/FPSPlayer.h"
#include "player/camera/CameraControl.h"
#include "player/weapons/PlayerWeapons.h"
#include "player/weapons/WeaponPivot.h"

namespace {
// Buttons per column; the first five fill the left one.
constexpr int kRows = 5;
const Color kOffText(0.5f, 0.5f, 0.5f, 1.0f);
}  // namespace

int MainMenu::StoredGameType() {
    // The key indexes the groups: whatever else the store holds picks one of the three games.
    return std::clamp(PlayerPrefs::GetInt(kGameTypeKey), static_cast<int>(Story),
                      static_cast<int>(WaveSurvival));
}

const char* MainMenu::Label(Button button) {
    // Indexed by the enum's value, so the order here must match the order of Button.
    static const char* const kLabels[kButtonCount] = {
        "Resume Game",      "Restart Map",  "Story Mode",        "Faction War",      "Wave Survival",
        "Give All Weapons", "Invulnerable", "Hunger and Thirst", "Free Aim Zooming", "Exit Game"};
    return kLabels[static_cast<int>(button)];
}

void MainMenu::Start() {
    if (!FPSPlayerComponent)
        if (const Camera* main = Camera::main())
            if (const CameraControl* view = main->GetComponent<CameraControl>(); view && view->playerObj)
                FPSPlayerComponent = view->playerObj->GetComponent<FPSPlayer>();
    if (!aSource) {
        auto& source = gameObject().AddComponent<AudioSource>();
        source.spatialBlend = 0.0f;
        source.SetVolume(1.0f);
        source.playOnAwake = false;
        aSource = &source;
    }
    // One flag stands for both needs and is read from thirst alone; Press later sets hunger and
    // thirst together.
    if (const FPSPlayer* player = FPSPlayerComponent.get()) hungerThirstActive = player->usePlayerThirst;
    // All groups must be there before any is touched. If one is missing, the scene stays as it is
    // and the game buttons only beep.
    const bool groupsPresent = NpcGroups.size() >= kGroupCount &&
                               std::all_of(NpcGroups.begin(), NpcGroups.begin() + kGroupCount,
                                           [](const Ref<GameObject>& group) { return bool(group); });
    npcGoupsNull = !groupsPresent;
    if (groupsPresent) ShowGroup(StoredGameType());
    // The menu starts closed.
    SetEnabled(false);
}

void MainMenu::ShowGroup(int gameType) {
    // Everything is switched off first, so at most one group is active afterwards, and choosing
    // the current game turns its group off and on again.
    for (const Ref<GameObject>& group : NpcGroups)
        if (GameObject* each = group.get()) each->SetActive(false);
    const auto index = static_cast<std::size_t>(std::clamp(gameType, 0, kGroupCount - 1));
    if (index < NpcGroups.size() && NpcGroups[index]) NpcGroups[index]->SetActive(true);
}

void MainMenu::CloseMenu() {
    if (FPSPlayer* player = FPSPlayerComponent.get()) {
        player->paused = false;
        player->menuDisplayed = false;
    }
    SetEnabled(false);
}

void MainMenu::Update() {
    // Press only sets the flag for Resume; the time scale saved in the player's menuTime is put
    // back here, just before the menu closes.
    if (!resumePress) return;
    if (const FPSPlayer* player = FPSPlayerComponent.get()) Time::timeScale = player->menuTime;
    resumePress = false;
    CloseMenu();
}

void MainMenu::PlayButtonFx(const AudioClipRef& clip, float volume) {
    if (AudioSource* source = aSource.get(); source && clip) source->PlayOneShot(clip, volume);
}

void MainMenu::ChooseGame(int gameType) {
    // Nothing is stored or restarted in this case, and the menu stays open.
    if (npcGoupsNull) {
        PlayButtonFx(beepClickFx, beepFxVol);
        return;
    }
    PlayButtonFx(buttonClickFx, buttonFxVol);
    // Stored so that the next Start brings up the same group.
    PlayerPrefs::SetInt(kGameTypeKey, gameType);
    if (FPSPlayer* player = FPSPlayerComponent.get()) player->RestartMap();
    // The restart revives the player where he is rather than loading the level again, so the chosen
    // game's characters come in under the fade.
    ShowGroup(gameType);
    // The wave labels belong to the wave survival.
    if (FPSPlayer* player = FPSPlayerComponent.get())
        for (const Ref<GameObject>& label :
             {player->waveUiObj, player->waveUiObjShadow, player->warmupUiObj, player->warmupUiObjShadow})
            if (GameObject* each = label.get()) each->SetActive(gameType == WaveSurvival);
    CloseMenu();
}

bool MainMenu::ToggleOn(Button button) const {
    const FPSPlayer* player = FPSPlayerComponent.get();
    switch (button) {
        case Button::Invulnerable:
            return player && player->invulnerable;
        case Button::HungerAndThirst:
            return hungerThirstActive;
        case Button::FreeAimZooming: {
            const WeaponPivot* pivot = player ? player->WeaponPivotComponent.get() : nullptr;
            return pivot && pivot->deadzoneZooming;
        }
        // Plain buttons count as on, which gives them the normal text colour; a switch that is off
        // is drawn grey.
        default:
            return true;
    }
}

void MainMenu::Press(Button button) {
    FPSPlayer* player = FPSPlayerComponent.get();
    switch (button) {
        case Button::Resume:
            PlayButtonFx(buttonClickFx, buttonFxVol);
            resumePress = true;
            break;
        case Button::RestartMap:
            PlayButtonFx(buttonClickFx, buttonFxVol);
            if (player) player->RestartMap();
            CloseMenu();
            break;
        case Button::StoryMode:
            ChooseGame(Story);
            break;
        case Button::FactionWar:
            ChooseGame(FactionWar);
            break;
        case Button::WaveSurvival:
            ChooseGame(WaveSurvival);
            break;
        case Button::GiveAllWeapons:
            if (player && player->PlayerWeaponsComponent)
                player->PlayerWeaponsComponent->GiveAllWeaponsAndAmmo();
            PlayButtonFx(giveAllClickFx, giveAllFxVol);
            break;
        case Button::Invulnerable:
            // Without a player there is nothing to switch, so not even a sound is played.
            if (!player) break;
            player->invulnerable = !player->invulnerable;
            if (player->invulnerable)
                PlayButtonFx(invulClickFx, invulFxVol);
            else
                PlayButtonFx(beepClickFx, beepFxVol);
            break;
        case Button::HungerAndThirst:
            // The menu's own flag flips even without a player, and ToggleOn reads that flag.
            hungerThirstActive = !hungerThirstActive;
            if (player) {
                player->usePlayerHunger = player->usePlayerThirst = hungerThirstActive;
                if (hungerThirstActive) {
                    // Switching the needs on passes each one's full maximum as a negative change;
                    // switching them off leaves the points alone.
                    player->UpdateHunger(-player->maxHungerPoints);
                    player->UpdateThirst(-player->maxThirstPoints);
                }
            }
            if (hungerThirstActive)
                PlayButtonFx(buttonClickFx, buttonFxVol);
            else
                PlayButtonFx(beepClickFx, beepFxVol);
            break;
        case Button::FreeAimZooming: {
            WeaponPivot* pivot = player ? player->WeaponPivotComponent.get() : nullptr;
            if (pivot) pivot->ToggleDeadzoneZooming();
            // Asked after the toggle, so the sound matches the new state; without a pivot it is
            // the beep.
            if (pivot && pivot->deadzoneZooming)
                PlayButtonFx(buttonClickFx, buttonFxVol);
            else
                PlayButtonFx(beepClickFx, beepFxVol);
            break;
        }
        case Button::ExitGame:
            PlayButtonFx(buttonClickFx, buttonFxVol);
            // Leaving resets the stored choice, so the next session opens in story mode.
            PlayerPrefs::SetInt(kGameTypeKey, Story);
            Application::Quit();
            break;
    }
}

MainMenu::Layout MainMenu::ComputeLayout(float screenWidth, float screenHeight) const {
    Layout layout;
    float height = buttonHeight;
    float width = buttonWidth;
    layout.fontSize = fontSize;
    layout.titleFontSize = titleFontSize;
    if (scaleWithScreenSize) {
        // Sizes become whole pixels. Both font sizes follow the screen width, and buttonSpacing is
        // not scaled.
        height = static_cast<float>(KitRound(buttonHeightScaled * screenHeight));
        width = static_cast<float>(KitRound(buttonWidthScaled * screenWidth));
        layout.fontSize = KitRound(fontSizeScaled * screenWidth);
        layout.titleFontSize = KitRound(titleFontSizeScaled * screenWidth);
    }
    // Centres the gap between the columns on menuPosH. On a width of 1000 with menuPosH 0.5,
    // buttons 200 wide and spacing 10, left is 295 and the right column starts at 505, so the gap
    // runs from 495 to 505.
    const float left = menuPosH * screenWidth - width - buttonSpacing / 2.0f;
    const float top = menuPosV * screenHeight;
    const float row = height + buttonSpacing;
    for (int i = 0; i < kButtonCount; ++i) {
        const float x = left + (i < kRows ? 0.0f : width + buttonSpacing);
        // The remainder gives the row: button 7 stands in the right column, third from the top.
        layout.buttons[i] = Rect(x, top + row * static_cast<float>(i % kRows), width, height);
    }
    // One spacing wider than the columns on each side, and six rows high: one above the buttons
    // for the title and five for the buttons. In the example above it spans 285 to 715.
    layout.background =
        Rect(left - buttonSpacing, top - row, 2.0f * width + 3.0f * buttonSpacing, 6.0f * row);
    return layout;
}

void MainMenu::OnGUI() {
    const Layout layout =
        ComputeLayout(static_cast<float>(Screen::width), static_cast<float>(Screen::height));
    Gui::color = GuiTint;
    // A copy, so the font size set here does not change the shared skin; the button style below is
    // copied for the same reason.
    GuiStyle title = Gui::skin.box;
    title.fontSize = layout.titleFontSize;
    Gui::Box(layout.background, kTitle, title);
    for (int i = 0; i < kButtonCount; ++i) {
        const auto button = static_cast<Button>(i);
        GuiStyle style = Gui::skin.button;
        style.fontSize = layout.fontSize;
        style.textColor = ToggleOn(button) ? btnTextColor : kOffText;
        // A click acts at once, inside the loop, so the buttons after it are still drawn in this
        // pass even when the press closes the menu.
        if (Gui::Button(layout.buttons[i], Label(button), style)) Press(button);
    }
}
