#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class Toggle;

/// The campaign HUD's and panels' objects that the level manager drives: texts and images of the fight,
/// the fire controls, the sniper scope, the pause, settings and leave panels, the complete screen's
/// buttons and pop-up, and the gun offers' and lucky boxes' pieces. Each is optional: a missing one is
/// skipped.
struct HudObjects {
    // The fight's HUD
    /// The second rig's grenade and adrenaline counters (the cover mode's HUD).
    Ref<Text> remainingGrenadeText1;
    Ref<Text> remainingMedicKitText1;
    /// Reserve and clip of the gun in hand, and the timed layouts' clock.
    Ref<Text> bulletsCount;
    Ref<Text> remainingTimeText;
    /// Shown once every gun is empty.
    Ref<GameObject> outOfBulletsImage;
    /// "No grenades" and "no adrenaline shots" alerts.
    Ref<GameObject> alertTextNade;
    Ref<GameObject> alertTextAdrenaline;
    Ref<GameObject> miniMap;
    Ref<GameObject> cursorImage;
    Ref<GameObject> cursorImage1;

    // Fire controls: the two fire buttons of each rig, the zoom button and the settings' auto-fire toggle.
    Ref<GameObject> leftFireButton;
    Ref<GameObject> rightFireButton;
    Ref<GameObject> leftFireButton1;
    Ref<GameObject> rightFireButton1;
    Ref<GameObject> zoomButton;
    Ref<Toggle> autoShoot;

    // The sniper scope overlays and the sniper view models (1 and 2 use the first scope, 3 to 6 the second).
    Ref<GameObject> scopeImage_1;
    Ref<GameObject> scopeImage_2;
    std::array<Ref<GameObject>, 6> sniper;

    // Pause, settings and their neighbours
    Ref<GameObject> pauseButtons;
    Ref<GameObject> levelPausePanel;
    Ref<GameObject> settingPanel;
    Ref<GameObject> controlsPanel;
    Ref<GameObject> languagesPanel;
    Ref<GameObject> bulletTutorialPanel;
    Ref<GameObject> rewardPanel;
    Ref<GameObject> levelUpPanel;
    /// The like and dislike images of the pause, settings and fail panels.
    std::array<Ref<Image>, 3> likeImages;
    std::array<Ref<Image>, 3> dislikeImages;

    // The complete screen
    Ref<GameObject> completeButotns;
    Ref<GameObject> nextButton;
    Ref<GameObject> tryNewModeButton;
    Ref<GameObject> tryNewWeaponButton;
    Ref<GameObject> loadoutButton;
    Ref<GameObject> homebutton_complete;
    Ref<GameObject> freeSecretVideoButton;
    Ref<GameObject> freeSecretVideoButton1;
    /// Holds the pop-up that offers a new gun or a newly opened mode.
    Ref<GameObject> modePopupPanel;
    Ref<Text> modePopupText;

    // The level-start gun offer
    Ref<GameObject> LevelStartRewardButton;
    std::array<Ref<GameObject>, 3> gunOfferButtons;
    std::array<Ref<Text>, 3> gunOfferTexts;
    /// The gun each offer card shows (-1: none yet).
    std::array<int, 3> gunOfferGuns{-1, -1, -1};
    Ref<GameObject> SuccessLevelStartPanel;
    Ref<Text> SuccessLevelStartText;

    // The lucky boxes
    std::array<Ref<GameObject>, 3> LevelEndLuckyRewardButton;
    std::array<Ref<GameObject>, 3> LevelEndRewardRender;
    std::array<Ref<Text>, 3> LevelEndRewardText;
    Ref<GameObject> LevelEndLuckyBoxCloseButton;
    Ref<Text> SuccessLevelEndText;
    Ref<GameObject> gunsRewardsPanel;

    // Drops: the templates cloned where an enemy dies (guns by number), and the last clone.
    std::vector<std::string> PickAbleWeapons;
    std::string pickAbleHeal;
    std::string pickAbleNade;
    Ref<GameObject> g;
};
