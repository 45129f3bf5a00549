#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "campaign/BulletDamage.h"
#include "campaign/hud/HudObjects.h"
#include "campaign/levels/AssaultLevels.h"
#include "campaign/scoring/LevelPayment.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/time/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class FPSPlayer;
class SmoothMouseLook;
class Camera;
class RectTransform;
class Slider;
class Toggle;
class Transform;
class Selectable;

/// The campaign level manager of "Game" (Assault, Sniper and the cover mode): keeps the chosen level's
/// layout and objectives, places the player, counts kills to the quota, keeps the objective statistics,
/// completes or fails the level once and leads on to the end screens. The test levels use it only as
/// the player's HUD hub (`runsCampaignLevel` false).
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
    /// Raised when play resumes after a panel (the soldiers' animations pick up again).
    static BulletReaction soldierAnimResetDelegate;
    /// Once-per-level flags of the soldiers (first grenade, first shot) and how many fire right now.
    static bool isFirstNade;
    static bool isFirstFire;
    static int totalFiringAgents;
    /// The in-level buy button was pressed; the menu opens the featured gun (`currentPopupIndex`).
    static bool purchaseButtonPresed;
    static int currentPopupIndex;

    /// What the level's end reports: the program prints it as the level line.
    struct LevelOutcome {
        int mode = 0;
        int level = 0;
        bool won = false;
        /// Seconds of game time from the level's start to its end.
        float seconds = 0.0f;
        int kills = 0;
        int experience = 0;
        int gold = 0;
        int secretPoints = 0;
        /// "level assault 1 won at 83.40 s: kills 6, experience 210, gold 52, secretPoints 17".
        std::string Line() const;
    };

    /// Where the level reaches work of neighbouring systems; unset hooks fall back as each says.
    struct Hooks {
        /// Opens the next level of the mode in the progress keys (after a win); unset: nothing opens.
        static std::function<void(GameManager&)> unlockNextLevel;
        /// The complete screen's Next and the end panels' Restart; unset: "Game" loads again.
        static std::function<void(GameManager&)> nextLevel;
        static std::function<void(GameManager&)> restartLevel;
        /// Whether the weapon inventory has a reward gun to offer, and its pick of the lucky gun.
        static std::function<bool()> rewardGunOffered;
        static std::function<void()> pickLuckyGun;
        /// The inventory hands over the lucky box's gun, or the level-start offer's gun, once paid.
        static std::function<void()> grantLuckyGun;
        static std::function<void()> grantStartGun;
        /// Each level's end, won or failed, once its rewards are in the store.
        static std::function<void(const LevelOutcome&)> levelEnded;
        /// Puts every hook back: progress, Next and Restart by the level's own road, the reward guns by the
        /// player's inventory, the rest unset.
        static void Reset();
    };

    using LevelConidtions = AssaultLevels::LevelConidtions;
    using enum AssaultLevels::LevelConidtions;

    /// The "Game" scene sets this before the manager wakes; off, the manager is only the HUD hub.
    bool runsCampaignLevel = false;

    // Level state
    /// The level has been won (the soldiers stop looking; the end screens follow).
    bool isLevelCompleted = false;
    bool isLevelFailed = false;
    /// The loss came from the health test or the soldiers rather than from the revive countdown.
    bool isForcedFailed = false;
    /// This loss has been reported as the level's end (a declined revive runs the fail road again).
    bool lossReported = false;
    /// No scoring of this level has found an unmet objective.
    bool isAllObjectives = true;
    bool allowCoverSound = true;
    bool isRain = false;
    /// Remote switches read at set-up: pause ads, and the mirrored end-screen layout.
    bool PauseInterAd = false;
    bool isLayoutChange = false;
    /// The level's objective statistics, by `LevelConidtions`.
    std::array<int, totalCount> objectiveStats{};
    /// Per objective position: met (1) or not (0) at the last scoring.
    std::array<int, 3> objectivesCompleted{};
    /// The chosen level's record, and the records of every layout of each mode (index = number - 1).
    AssaultLevels activeObjectives;
    std::vector<AssaultLevels> assaultLevelObjectives;
    std::vector<AssaultLevels> sniperLevelObjectives;
    std::vector<AssaultLevels> coverStrikeLevelObjectives;
    /// The difficulty statistic of the running level.
    BulletDamage bulletDamage;

    // Counters and results
    int totalEnemies = 0;
    int enemyKilled = 0;
    int headShot = 0;
    int weaponCount = 0;
    /// Assault: the layout played and the level number shown; Sniper and cover mode: the level number.
    int levelIndex = 0;
    int levelIndexAnalytics = 0;
    int sniperLevelIndex = 0;
    int successfulObjectivesCount = 0;
    float sucessfulObjectives = 0.0f;
    float ExperienceVal = 0.0f;
    int gold = 0;
    int sp = 0;
    /// Game time when the level started, and when it ended.
    float startPlayTime = 0.0f;
    float endPlayTime = 0.0f;
    /// The mode's completed levels, as "count/total" and as the complete screen's progress value.
    int count = 0;
    std::string levelRatio;
    std::string levelRatioCurrentLevel;
    float currentProgress = 0.0f;
    /// The complete panel has opened; the ad step failed and must not run again.
    bool Once = false;
    int AdShowing = 0;
    /// This level's complete screen shows a full-screen native ad rather than an interstitial.
    bool CanShowNative = false;

    // Player rig
    /// The level's player.
    Ref<FPSPlayer> fpsPlayer;
    Ref<FPSPlayer> fpsPlayerCS;
    Ref<SmoothMouseLook> fpsCamera;
    Ref<Camera> mainCamera;
    Ref<GameObject> weaponsCamera;
    Ref<GameObject> normalFPS;
    Ref<GameObject> coverStrikeFPS;
    Ref<SmoothMouseLook> fpsCameraCS;
    Ref<GameObject> _heliObject;

    // Layouts: one object per layout of each mode (index = number - 1), under one root per mode.
    std::vector<Ref<GameObject>> assaultLevels;
    std::vector<Ref<GameObject>> sniperLevels;
    std::vector<Ref<GameObject>> coverStrikeLevels;
    Ref<GameObject> AssaultLevelsParent;
    Ref<GameObject> SniperLevelsParent;
    Ref<GameObject> CoverStrikeLevelsParent;

    // Controls, settings and the objects the set-up moves
    /// Objects that announce an ad on pause (hidden when pause ads are off).
    std::vector<Ref<GameObject>> PauseAD_Tag;
    /// The auto-fire toggle sits under the first child of these.
    Ref<GameObject> autoShoot_Assault;
    Ref<GameObject> autoShoot_CoverStrike;
    /// Sniper level 1 before its first win: fire controls hidden until the first zoom.
    Ref<GameObject> sniperRightFireButton;
    std::vector<Ref<GameObject>> fireObjects;
    std::vector<Ref<GameObject>> zoomObjects;
    /// The mirrored end-screen layout moves these.
    Ref<RectTransform> commanPanel;
    Ref<RectTransform> homeButtonChange;
    Vector2 leftPosition{-775.0f, 0.0f};
    Vector2 homeBtnRightPosition{1565.0f, -85.0f};
    /// The settings panel's controls, showing the saved settings.
    Ref<Toggle> bloodEffect;
    Ref<Slider> soundFxSlider;
    Ref<Slider> backgroundMusicSlider;
    Ref<Slider> controlSenstivitySlider;
    Ref<Slider> sprintSpeedSlider;
    /// Weather of the layout: rain objects and the thunder's sound object.
    std::vector<Ref<GameObject>> rainOBJs;
    Ref<GameObject> ThunderSounds;
    /// The low-health hint has played in this level.
    bool isMedicKitSoundPlayed = false;
    /// Music and cues of the level.
    AudioClipRef sniperBackground;
    AudioClipRef getReady;
    AudioClipRef medicKit;
    AudioClipRef gameplay_2;
    AudioClipRef startSuspenseSound;

    // HUD and panels
    /// Health bar fill and text of the campaign HUD.
    Ref<Image> playerHealthFillImage;
    Ref<Text> playerHealthText;
    /// The HUD crosshair (the weapon turns it red while it fires on an enemy by itself).
    Ref<Image> crossHair;
    /// Grenade and adrenaline-shot counters of the HUD, the kill counter and the level's name.
    Ref<Text> grenadeText;
    Ref<Text> adrenalineText;
    Ref<Text> killsText;
    Ref<Text> currentLevelText;
    /// The Assault pickup button group: child i is the icon of gun category i.
    Ref<GameObject> AssaultPickupBtn;
    /// The weapon pickup the player stands on, or none.
    Ref<GameObject> PickupGun;
    /// The panel that teaches the adrenaline shot.
    Ref<GameObject> adrenalineTutorialPanel;
    Ref<GameObject> fpsUICanvasPanel;
    Ref<GameObject> fpsUICanvasPanel1;
    Ref<GameObject> gamePlayPanel;
    Ref<GameObject> assaultControls;
    Ref<GameObject> sniperControls;
    Ref<GameObject> coverStrikeControls;
    /// The reward-multiplier bar of the complete screen (from level 4 on).
    Ref<GameObject> MultipleReward;
    Ref<GameObject> headShotAnim;
    Ref<GameObject> tripleKillAnim;
    Ref<GameObject> levelCompletePanel;
    Ref<GameObject> levelFailPanel;
    Ref<GameObject> LevelStartGunsPanel;
    Ref<GameObject> CloseLevelStartRewardBtn;
    Ref<GameObject> LevelEndLuckyBoxPanel;
    Ref<GameObject> SuccessLevelEndPanel;
    Ref<GameObject> levelCompleteLabel;
    Ref<GameObject> levelFailPanel_LoadingScreen;
    /// The player's body, shown when the level was lost without a forced cause, and the body the
    /// last-bullet camera shows, with the point its bullet struck.
    Ref<GameObject> playerModel;
    Ref<GameObject> playerModelLastBullet;
    Vector3 lastBulletPoint;
    /// Objective rows by condition (0 to 11): the row, its reward text, its met (child 0) and unmet
    /// (child 1) marks; the three gold stars, the perfect stars, Restart and the player-level widget.
    std::vector<Ref<GameObject>> ObjectivesContainer;
    std::vector<Ref<Text>> ObjectivesTexts;
    std::vector<Ref<GameObject>> ObjectivesStatToggles;
    std::array<Ref<GameObject>, 3> objectivesGoldStars;
    Ref<GameObject> objectivesPerfectStars;
    Ref<GameObject> restartButton;
    Ref<GameObject> PlayerProfile;
    /// The objectives panel, and its line and value per condition (0 to 11).
    Ref<GameObject> ObjectivesPanel;
    std::vector<Ref<GameObject>> objectivesInfo;
    std::vector<Ref<Text>> objectivesInfoValue;
    Ref<GameObject> secretRewardPanel;
    /// The fail panel's revive offer, and the countdown shown when play resumes.
    Ref<GameObject> revivePanel;
    Ref<GameObject> countdownPanel;
    bool freeRetryButtonPressed = false;
    bool doubleRewardButtonPressed = false;
    /// The lucky box pressed last, and how many lucky-box ads were asked for (0, 1, 2).
    int rewardBtnPressed = 0;
    int rewardVideo = 0;

    /// Refreshes the health bar and text, the gadget counters and the kill counter.
    void UpdateText();
    /// Shows the adrenaline tutorial (the player has stopped time for it).
    void ShowAdrenalineTutorial();
    /// Its close control: time runs again.
    void HideAdrenalineTutorial();

    // Set-up and start
    /// Keeps the chosen layout (built through `LayoutSeam::buildLayout`) and removes the others.
    void EnableCurrentLevel();
    /// The Sniper quotas of levels 1 to 10 (the records carry the same counts).
    void SetTotalEnemies();
    /// The weather of a layout number: grey fog, thunder, rain.
    void SetWeather(int Level);
    /// The end of an intro cut-scene: the normal rig and the Assault controls.
    void EnablePlayerAfterCutScene();
    /// Seconds of game time since the level started.
    float PlayedTime() const;
    /// The start's timed steps: small top banner, suspense music, frame-rate meter.
    void ShowBanner();
    void StartSuspenseSound();
    void EnablingFPS();

    // Kills, objectives and completion
    /// One enemy died; the quota's last kill completes the level.
    void OnEnemyKilled();
    /// One head shot: counted, and the badge shows 0.3 s later.
    void ShowHeadShotAnim();
    void ActiveHeadshotBadge();
    void ActivetripleKillBadge();
    /// After the kill camera: 7.5 s of real time later completes the level unless it has ended.
    void ForceEndGame();
    /// The last-bullet camera starts (`point`: where the bullet struck): the HUD, the look and the gun
    /// in hand go, and the last-bullet body shows.
    void ShowLastBullet(const Vector3& point);
    /// The lucky boxes open 2 s after a win on their levels.
    void EnableLevelEndpanelAfterDelay();
    /// The lucky-box panel's close: unlocks the next level and runs the reward sequence.
    void DisableLevelEndSuccessRewardPanel();
    /// The start offer of three guns (the weapon inventory asks), its close and its time stop.
    void EnableLevelStartGunsRewardPanel();
    void DisableLevelStartGunRewardPanel();
    void TimeScaleToZero();

    // Panels that wait for the player
    /// Lists the objectives from position `from` on the objectives panel.
    void ListObjectives(std::size_t from);
    /// The objectives panel stops time until its close.
    void ShowObjectives();
    void HideObjectives();
    /// A secret crate was found (Assault): its panel stops time; its close pays the layout's reward.
    void ShowSecretReward();
    void _CloseSecretRewardPanelButton();
    /// A lucky box's ad (`reward` = box 0 to 2), and the level-start offer's ad.
    void WatchEndReward(int reward);
    void WatchStartLevelGunsAd();
    /// The fail panel's revive offer: a rewarded ad, and (called by the reward dispatcher when it pays) the
    /// player back in the level through the rig's fade and the countdown.
    void _FreeRetryButton();
    void RevivePlayer();
    /// The complete panel's doubled reward: a rewarded ad paid through `DoubleRewardByAd`; and the showing
    /// of what the reward bar (or the doubled reward) has just paid.
    void _DoubleRewardButton();
    void DoubleReward();

    // Failure
    /// The soldiers lost the level (an ally died, a runner got away); nothing once the level is won.
    void ForceLevelFail();
    /// The fail road without the forced flag; nothing once the level is won.
    void LevelFailed();

    // Scoring
    /// Tests the objectives against the statistics: experience, gold and secret points.
    void CalculateScore();
    void SetObjectivesUI();
    /// Fills objective row `i` (a condition) and adds a met objective's experience; `j` is unused.
    void AddExperience(int i, int j, float multiPliyer, bool isDone);
    /// Adds the level's currencies and experience to the store.
    void UpdatePrefs();

    // End screens
    /// Opens the level-complete panel (after the full-screen ad, when one is loaded).
    void ShowLevelComplete();
    /// The end panels' Next and Restart (through `Hooks`).
    void NextLevelPressed();
    void RestartPressed();

    void OnEnable() override;
    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    // ---- Campaign progress and level unlocking (GameManagerProgress.cpp) ----
    /// Set when the last level of a mode is completed for the first time; Next then shows the mode's
    /// all-levels-completed panel instead of loading a level.
    bool isAllLevelCompleted = false;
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

    // ---- In-level HUD, pause and settings, end screens, gun rewards and drops (campaign/hud,
    // campaign/screens, campaign/rewards) ----
    HudObjects hud;
    bool isLevelPause = false;
    /// Seconds left of a timed layout (it counts on below zero).
    int totalTime = 0;
    /// 1 liked, 0 disliked.
    int Liked = 0;
    bool isModePopupShown = false;
    bool isBannerLoaded = false;
    /// The lucky boxes have closed (the level's reward sequence has begun).
    bool luckyBoxesDone = false;
    /// The reserve and clip the bullet counter shows last.
    int hudBulletsTotal = 0;
    int hudBulletsInClip = 0;

    void UpdateBullets(int total, int leftinClip);
    void ToggleFireButtons();
    void ShowScope();
    void HideScope();
    void ShowAlert(bool isMedicKitButton);
    void ResetCurrentWeaponTexture(int) {}
    void SetCurrentWeaponTexture(int) {}
    void ResetGunTextures() {}
    void OpenBulletTutorial();
    void CloseBulletTutorial();
    void PlayCoverSound();
    void AllowDelayedSound();
    void EnableHudIcons();
    void DisableHudIcons();
    /// Hides the mode's HUD canvas and every end and settings panel, then shows `panelToShow`.
    void ShowPanel(const Ref<GameObject>& panelToShow);
    void InitializeTime();
    void StartTime();
    void ShowLevelUp();
    void DelayedFinishVoice();
    void TimeScaleToOne();
    void _PauseButton();
    void _ResumeButton();
    void DelayedAddsShowBanner();
    void _SettingButton();
    void _CloseSettingButton();
    void _SoundFxSlider(float value);
    void _BackgroundMusicSlider(float value);
    void _ControlSensitivitySlider(float value);
    void _SprintSpeedSlider(float value);
    void _AutoShoot(bool value);
    void _BloodEffectToggle(bool value);
    void _MedicKitButton();
    void ControlsButton();
    void ControlsReturn();
    void LanugagesPanel();
    void LanguagesBack();
    void LikedButton();
    void DisLikedButton();
    void _HomeButton();
    void _LoadOutButton();
    void _PurchaseWeaponButton();
    void _CollectButton();
    void _ClosePopup();
    /// The complete screen's full-screen ad step, and the interstitial it falls back on.
    void ShowAdsOnCompletion(std::function<void(bool)> onShow);
    void ShowInterAd(std::function<void(bool)> onShow);
    Routine AfterRewards();
    void ShowLargeBanner_LC();
    void DisableLevelCompleteButtons();
    /// The large banner at the corner the remote layout switch chooses.
    void ShowLayoutBanner();
    void GetLevelStartGunReward();
    void DisabeLevelStartSuccessRewardPanel();
    void SetTimeAfterHeadStartPanel();
    void GetEndReward1();
    void GetEndReward2();
    void GetEndReward3();
    void EnableLuckyBoxGunRewardPanel();
    void ClaimGunsReward();
    void CloseGunsRewardsPanel();
    void PickupNewGun();
    void InstantiatePickAble(int number, const Transform& Pos);
    void InstantiatePickAbleHeal(const Transform& Pos);
    void InstantiatePickAbleNade(const Transform& Pos);
    void PickedNade();
    void HealthPickUp();
    // ---- Failure, revive and the rewarded rewards (GameManagerFail.cpp, campaign/fail/, campaign/scoring/)
    // ----
    /// The fail panel's buttons: the group shown once it has paid, its loadout and restart buttons and
    /// its revive button.
    Ref<GameObject> failedButtons;
    Ref<Selectable> failedLoadoutButton;
    Ref<Selectable> failedRestartButton;
    Ref<Selectable> freeRetryVideoButton;
    /// The complete panel's rewarded free secret, its button and the panel that tells what it paid.
    bool freeSecretButtonPressed = false;
    Ref<Selectable> freeSecretVideoButton;
    Ref<GameObject> videoRewardPanel;
    Ref<Text> rewardText;
    /// The doubled reward's panels and amounts.
    Ref<GameObject> doubleRewardPanel;
    Ref<GameObject> doubleRewardNotAvailable;
    Ref<Text> doubleGoldPanelText;
    Ref<Text> doubleSPPanelText;
    /// The secret crate's reward pictures, of layouts 5, 8, 14, 21, 26 and 29 in that order.
    std::vector<Ref<GameObject>> secretRewards;
    /// What this level has paid into the store (a revived level ends, and pays, more than once).
    LevelPayment paid;

    /// The player's body on the fail road, the fail loading screen's close and its text's hiding.
    void EnablePlayerModel();
    void DisableLevelFailLoadingScreen();
    void LF_Loadingtxthide();
    /// The free secret: its rewarded ad, its payment and the close of the panel that tells it.
    void _FreeSecretButton();
    void SecretReward();
    void _CloseVideoRewardPanel();
    /// The doubled reward paid by the complete panel's rewarded ad: this level's gold and secret points
    /// once more, then shown as `DoubleReward` shows the reward bar's amounts.
    void DoubleRewardByAd();
    void ShowDoubleRewardPanel();
    void OKDoubleRewardPanel();
    void DoubleRewardNotAvailable();
    /// The fail panel's opening: buttons held, the game-over sound, the payment, then the buttons.
    Routine FailPanelStep();

    const MessageTable& Messages() const override;

private:
    void SetUpLevel();
    void SetUpMode();
    void StartLevel();
    void PlacePlayerAtSpawn();
    void SendLevelStartEvent() const;
    void CompleteLevel();
    void SendLevelCompleteEvent() const;
    void SwitchRigOff();
    void LevelEndStep();
    void ReportLevelEnd(bool won);
    void SetModeProgress();
    void CanShowNativeOnThisLevel();
    void OpenCompletePanel();
    void OpenFailPanel();
    void SendLevelFailEvent() const;
    void StartFailRoad();
    void LoadDifficulty();
    void SaveDifficultySample(bool failed);
    Routine ForceEndGameRoutine();
    Routine RewardSequence(bool waitFirst);
    Routine FailRoad();
    Routine RemoveOtherLayouts(std::vector<Ref<GameObject>> removed);
    Routine Thunder();
    Routine CompletionMusic();
    void ApplySavedSettings();
    void PlayMusic(const AudioClipRef& clip);
    // The complete screen's own steps (campaign/screens/GameManagerComplete.cpp).
    void ShowCompletePopups();
    void ShowCompleteButtons();
    void PayLuckyBox(int box);
};
