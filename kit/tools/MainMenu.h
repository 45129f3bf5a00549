#pragma once
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/ui/GuiBehaviour.h"

class AudioSource;
class FPSPlayer;

/// The kit's desktop pause menu on the player's camera rig: resume, restart, the three games of the kit
/// (story, faction war, wave survival: one group of characters each), and the desk tools (all weapons,
/// invulnerability, hunger and thirst, free-aim zooming, exit). Drawn with the immediate-mode calls.
class MainMenu : public GuiBehaviour {
public:
    /// The stored game: 0 story, 1 faction war, 2 wave survival.
    static constexpr const char* kGameTypeKey = "Game Type";
    enum GameType { Story = 0, FactionWar = 1, WaveSurvival = 2 };
    static constexpr int kGroupCount = 3;
    static constexpr const char* kTitle = "Quenta - Main Menu";

    /// The menu's buttons: two columns of five.
    enum class Button {
        Resume,
        RestartMap,
        StoryMode,
        FactionWar,
        WaveSurvival,
        GiveAllWeapons,
        Invulnerable,
        HungerAndThirst,
        FreeAimZooming,
        ExitGame,
    };
    static constexpr int kButtonCount = 10;

    /// Where everything is drawn on a screen of the given size.
    struct Layout {
        Rect background;
        Rect buttons[kButtonCount];
        int fontSize = 14;
        int titleFontSize = 14;
    };

    Ref<FPSPlayer> FPSPlayerComponent;
    bool scaleWithScreenSize = true;
    /// The characters of each game, by game type.
    std::vector<Ref<GameObject>> NpcGroups;
    Color GuiTint = Color::white;
    Color btnTextColor = Color::white;
    Color btnActiveTextColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
    float fontSizeScaled = 0.025f;
    float titleFontSizeScaled = 0.025f;
    int fontSize = 14;
    int titleFontSize = 14;
    float menuPosV = 0.3f;
    float menuPosH = 0.5f;
    float buttonHeight = 40.0f;
    float buttonWidth = 240.0f;
    float buttonHeightScaled = 0.075f;
    float buttonWidthScaled = 0.31f;
    float buttonSpacing = 10.0f;
    bool resumePress = false;
    bool npcGoupsNull = false;
    bool hungerThirstActive = false;
    Ref<AudioSource> aSource;
    AudioClipRef buttonClickFx, invulClickFx, giveAllClickFx, beepClickFx;
    float buttonFxVol = 1.0f, invulFxVol = 1.0f, giveAllFxVol = 1.0f, beepFxVol = 1.0f;

    /// The stored game type, kept within the three games.
    static int StoredGameType();
    /// The label of a button.
    static const char* Label(Button button);

    void Start() override;
    void Update() override;
    void OnGUI() override;

    void PlayButtonFx(const AudioClipRef& clip, float volume);
    /// What a click on `button` does.
    void Press(Button button);
    /// Whether a toggle button is shown on (its text is grey when off).
    bool ToggleOn(Button button) const;
    Layout ComputeLayout(float screenWidth, float screenHeight) const;
    /// Hides every group and shows the one of `gameType`.
    void ShowGroup(int gameType);

private:
    void ChooseGame(int gameType);
    void CloseMenu();
};
