#pragma once
#include <array>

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

    void Awake() override;
    void OnDestroy() override;
};
