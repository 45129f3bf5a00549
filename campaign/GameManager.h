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
    /// The HUD crosshair (the weapon turns it red while it fires on an enemy by itself).
    Ref<Image> crossHair;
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
};
