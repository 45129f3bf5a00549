#pragma once
#include <array>
#include <functional>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class FPSPlayer;

/// The campaign level manager of "Game". So far the members the player body reaches: the health HUD,
/// the remaining-health objective, the adrenaline tutorial, the scope and the pickup button. Level
/// set-up, objectives, completion and failure fill it in.
class GameManager : public Behaviour {
public:
    /// The manager of the running campaign level; empty elsewhere.
    static Ref<GameManager> Instance;

    /// A list of handlers without arguments: the Sniper soldiers' reactions to the player's shots.
    struct BulletReaction {
        std::vector<std::function<void()>> handlers;
        void Add(std::function<void()> handler) { handlers.push_back(std::move(handler)); }
        bool empty() const { return handlers.empty(); }
        void Clear() { handlers.clear(); }
        /// Calls every handler in the order added; an empty list does nothing.
        void Raise() const {
            for (const auto& handler : handlers)
                if (handler) handler();
        }
    };
    /// Raised by the player's weapon on his first and second shot of a Sniper level.
    static BulletReaction firstBulletDelegate;
    static BulletReaction secondBulletDelegate;

    /// Slots of the level's objective statistics.
    enum LevelConidtions {
        isHeadShot = 0,
        isMinHealth = 1,
        isBarrelExplosion = 2,
        isMinKills = 3,
        isGrenadeKill = 4,
        isMinBullets = 5,
        isSniperKill = 6,
        isCollectDrop = 7,
        isDestroyChopper = 8,
        isAccuracy = 9,
        isObjective = 10,
        isTime = 11,
        totalCount = 12
    };
    /// The level has been won (the soldiers stop looking; the end screens follow).
    bool isLevelCompleted = false;
    /// The level's objective statistics, by `LevelConidtions`.
    std::array<int, totalCount> objectiveStats{};

    /// The level's player.
    Ref<FPSPlayer> fpsPlayer;
    /// Health bar fill and text of the campaign HUD.
    Ref<Image> playerHealthFillImage;
    Ref<Text> playerHealthText;
    /// Grenade and adrenaline-shot counters of the HUD.
    Ref<Text> grenadeText;
    Ref<Text> adrenalineText;
    /// The Assault pickup button group: child i is the icon of gun category i.
    Ref<GameObject> AssaultPickupBtn;
    /// The weapon pickup the player stands on, or none.
    Ref<GameObject> PickupGun;
    /// The panel that teaches the adrenaline shot.
    Ref<GameObject> adrenalineTutorialPanel;

    /// Refreshes the health bar and text and the gadget counters.
    void UpdateText();
    /// Shows the adrenaline tutorial (the player has stopped time for it).
    void ShowAdrenalineTutorial();
    /// Its close control: time runs again.
    void HideAdrenalineTutorial();
    /// The sniper scope's HUD; the Sniper HUD fills these in.
    void ShowScope() {}
    void HideScope() {}
    /// The HUD's bullet counter: reserve and clip of the weapon in hand (the campaign HUD draws them).
    void UpdateBullets(int total, int leftinClip) {
        hudBulletsTotal = total;
        hudBulletsInClip = leftinClip;
    }
    int hudBulletsTotal = 0;
    int hudBulletsInClip = 0;

    void Awake() override;
    void OnDestroy() override;
    // ---- Campaign progress and level unlocking (GameManagerProgress.cpp) ----
    /// Set when the last level of a mode is completed for the first time; Next then shows the mode's
    /// all-levels-completed panel instead of loading a level.
    bool isAllLevelCompleted = false;
    /// The running Assault level (1 to 5000) and the running Sniper or cover-mode level.
    int levelIndexAnalytics = 0;
    int sniperLevelIndex = 0;
    /// Shown while the next or the same level loads.
    Ref<GameObject> loadingPanel;
    /// The all-levels-completed panels of each mode and their progress texts.
    Ref<GameObject> assaultLevelsCompletedPanel;
    Ref<GameObject> assaultProgressText;
    Ref<GameObject> sniperLevelsCompletedPanel;
    Ref<GameObject> sniperProgressText;
    Ref<GameObject> coverStrikeLevelsCompletedPanel;
    Ref<GameObject> coverStrikeProgressText;

    /// Advances the running mode's progress keys after a completion and saves the settings record
    /// with its first-load flag set.
    void UnlockNextLevel();
    /// The level-complete screen's Next button: the next level, or the mode's completed panel.
    void _NextButton();
    /// Restart of the complete, fail and pause panels: the running level again.
    void _RestartButton();
    /// Loads "Game" in the background, one frame at a time until it is ready.
    Routine LoadScene();
    /// The completed panels' continue button: back to the menu's mode selection.
    void SniperContinueButton();
};
