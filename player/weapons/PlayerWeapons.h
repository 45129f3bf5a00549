#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/time/Routine.h"
#include "player/weapons/WeaponBehavior.h"

class Animator;
class AudioSource;
class CameraControl;
class FPSPlayer;
class FPSRigidBodyWalker;
class InputControl;
class Ironsights;
class Transform;

/// The player's weapon inventory on the weapon root: the weapon objects in switching order (slot 0 empty
/// hands, gun n in slot n + 1, then the melee and special weapons, the grenade last), which of them the
/// player owns by mode, the timed switch, cycling, the off-hand grenade, drops and the reward guns.
class PlayerWeapons : public Behaviour {
public:
    /// A switch lasts this long (no firing, no automatic reload meanwhile).
    static constexpr float kSwitchDuration = 0.87f;
    static constexpr float kSprintSwitchDuration = 0.44f;
    /// Within this long after the level loaded, switches are immediate and silent.
    static constexpr float kSettleTime = 2.0f;
    /// The weapon in hand is held back this long while it is lowered.
    static constexpr float kLowerTime = 0.2f;
    /// An off-hand throw whose grenade is not in hand this long after the switch began, or has not left
    /// the hand after the longer limit, is called off (the grenade goes back to the store).
    static constexpr float kThrowDrawLimit = 1.5f;
    static constexpr float kThrowLimit = 5.0f;

    /// The inventory of the current scene, set when it starts.
    static Ref<PlayerWeapons> instance;

    /// What the campaign and match HUDs and the view model do for the inventory; each is optional.
    struct Hooks {
        /// The HUD's fire and melee buttons follow the weapon in hand.
        std::function<void()> toggleFireButtons;
        /// The campaign's "no grenades left" alert.
        std::function<void()> showNoGrenadeAlert;
        /// The match HUD's melee button follows the weapon in hand.
        std::function<void()> checkMeleeButton;
        /// The level-start reward panel opens; the level-end success panel closes (no lucky gun).
        std::function<void()> enableLevelStartGunsRewardPanel;
        std::function<void()> disableLevelEndSuccessRewardPanel;
        /// Reward card `card` (0..2) now offers gun `gunIndex`: its picture, name and click handler.
        std::function<void(int card, int gunIndex)> showRewardCard;
        /// A reward gun was chosen: the panel's button to take it shows.
        std::function<void()> showLevelStartRewardButton;
        /// The view model's switch offset (lowered while switching, 0 once drawn).
        std::function<void(float)> setSwitchMove;
        /// Throws the off-hand grenade in hand, each frame until it answers that the grenade has left the
        /// hand. Unset: the grenade's own fire request, until a shot goes off.
        std::function<bool(WeaponBehavior&)> throwOffhandGrenade;
        /// Makes a clone of `dropTemplate` the dropped weapon's pickup (its gun number, its model).
        std::function<void(GameObject&, const WeaponBehavior&)> configureDrop;
        /// The view model takes the drawn weapon (aim, reload and sway read it).
        std::function<void(WeaponBehavior&)> weaponDrawn;
    };
    Hooks hooks;

    /// The switch tutorial's objects (the campaign HUD's); an empty entry is skipped.
    struct SwitchTutorial {
        Ref<GameObject> assaultWeaponSwitchButton;
        Ref<GameObject> coverStrikeWeaponSwitchButton;
        Ref<GameObject> sniperWeaponSwitchButton;
        std::vector<Ref<GameObject>> assaultWeaponSwitchObjects;
        std::vector<Ref<GameObject>> coverWeaponSwitchObjects;
        std::vector<Ref<GameObject>> sniperWeaponSwitchObjects;
    };
    SwitchTutorial tutorial;

    // Rig, found when the inventory starts.
    Ref<GameObject> playerObj;
    Ref<GameObject> cameraObj;
    Ref<InputControl> InputComponent;
    Ref<FPSRigidBodyWalker> FPSWalkerComponent;
    Ref<FPSPlayer> FPSPlayerComponent;
    /// The weapon in hand.
    Ref<WeaponBehavior> CurrentWeaponBehaviorComponent;
    Ref<Ironsights> IronsightsComponent;
    Ref<CameraControl> CameraControlComponent;
    Ref<Animator> WeaponObjAnimatorComponent;
    Ref<Animator> CurWeaponObjAnimatorComponent;
    Ref<Animator> CameraAnimatorComponent;

    /// Slot selected when nothing else applies.
    int firstWeapon = 1;
    /// Most weapons that count toward the carried total.
    int maxWeapons = 10;
    int backupWeapon = 1;
    int grenadeWeapon = 0;
    int totalWeapons = 0;
    /// Slot in hand.
    int currentWeapon = 0;
    int currentGrenade = 0;
    /// Weapon objects by slot.
    std::vector<Ref<GameObject>> weaponOrder;
    /// The weapons' components by slot.
    std::vector<Ref<WeaponBehavior>> weaponBehaviors;
    /// Entry 0 is the grenade.
    std::vector<Ref<GameObject>> grenadeOrder;
    Ref<Transform> myTransform;
    Ref<Transform> mainCamTransform;
    Color waterMuzzleFlashColor = Color(0.4f, 0.6f, 0.8f, 1.0f);

    float switchTime = -16.0f;
    /// Last sprint-pose change (written by the weapon's firing code).
    float sprintSwitchTime = -16.0f;
    /// A weapon switch is under way (no firing, no automatic reload).
    bool switching = false;
    bool displayingGrenade = false;
    float grenDisplayTime = -16.0f;
    bool sprintSwitching = false;
    bool proneMove = false;
    /// The camera view was toggled; handled once per frame.
    bool cameraToggleState = false;
    float cameraToggleTime = 0.0f;
    /// A drop is in progress (cycling skips the backup weapon).
    bool dropWeapon = false;
    /// The weapon in hand was dropped because the player died.
    bool deadDropped = false;
    /// The template a dropped gun on sale leaves in the world; empty: dropped guns leave nothing.
    std::string dropTemplate;
    /// The last drop's push along the player's forward (impulse).
    float lastDropImpulse = 0.0f;
    AudioClipRef changesnd;
    bool audioPaused = false;
    /// The root's own sources; entry 1 is the looping weapon sound.
    std::vector<Ref<AudioSource>> aSources;
    /// Plays the weapon-change sound, flat, on the player object.
    Ref<AudioSource> aSource;
    Ref<Transform> sunLightObj;

    /// The off-hand throw: slot to return to, and its three stages.
    int prevWepToGrenIndex = 0;
    bool pullGrenadeState = false;
    /// Set by the weapon's firing code once the off-hand grenade has left the hand.
    bool grenadeThrownState = false;
    bool offhandThrowActive = false;
    Ref<WeaponBehavior> GrenadeWeaponBehaviorComponent;

    /// Read by shell ejection.
    float shellParentTime = 0.5f;
    float shellDzParentTime = 0.1f;
    float shellBtParentTime = 0.2f;

    /// Every gun is empty.
    bool haveNoBullets = false;
    /// Owned guns counted at level start (campaign modes).
    int count = 0;
    /// Slots of the weapons owned at level start, which the enemy soldiers copy.
    std::vector<int> enemyGun;
    /// The three level-start reward candidates, the reward list, the chosen gun and the lucky gun.
    Ref<GameObject> Gun1;
    Ref<GameObject> Gun2;
    Ref<GameObject> Gun3;
    std::vector<Ref<GameObject>> rewardGun;
    int GunNumber = 0;
    /// The highlights of the three reward cards; only the chosen card's shows.
    std::vector<Ref<GameObject>> StartSelectedGun;
    /// The card whose highlight shows (-1: none).
    int selectedRewardCard = -1;
    Ref<GameObject> LuckyGun;

    /// Ownership by mode from the store (also adds to `count` again).
    void InitWeapons();
    /// Marks the grenade owned and takes its count from the store.
    void InitGrenade();
    /// Only the grenade count from the store, for rewards granted mid-level (no gun is touched).
    void RefreshGrenadeCount();
    /// The switching routine; callers start it with `StartSelectWeapon`.
    Routine SelectWeapon(int index, bool isOffhandThrow, bool endOffhandThrow);
    /// Starts `SelectWeapon` under its name.
    void StartSelectWeapon(int index, bool isOffhandThrow, bool endOffhandThrow);
    /// Whether a switch to `index` would go ahead now.
    bool CanSelect(int index, bool isOffhandThrow) const;
    /// The HUD's next-weapon button (false) and the automatic switch of an empty gun (true).
    void _NextWeaponButton(bool isAuto);
    /// The HUD's grenade button: the off-hand throw.
    void _ThrowGrenadeButton();
    /// Switches to a usable gun and answers false, or marks every gun empty and answers true.
    bool CheckAllEmpty();
    /// Drops the weapon of `slot` into the world.
    void DropWeapon(int slot);
    void UpdateTotalWeapons();
    /// Every weapon's clip refilled (a bot-match respawn).
    void OnResetWeapons();
    /// Every gun lost (a free-for-all death): back to the first weapon and the grenade.
    void OnWeaponGone();
    void GiveAllWeaponsAndAmmo();
    /// The level-start reward guns: every weapon not owned is a candidate.
    void CheckForRewardedGun();
    void AssignRewardGunNum(int gunIndex);
    void AssignSelectedGun(int card);
    /// The level-end lucky gun.
    void CheckLevelEndLuckyGun();
    /// Takes random candidates into the three reward cards, 0.1 s apart.
    void GunObject1();
    void GunObject2();
    void GunObject3();

    /// The weapon of `slot`, or nullptr.
    WeaponBehavior* WeaponAt(int slot) const;
    /// Whether the slot's weapon is owned (slot 0 counts as owned while any other slot is in hand).
    bool Owns(int slot) const;
    int SlotCount() const { return static_cast<int>(weaponOrder.size()); }

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    const MessageTable& Messages() const override;

private:
    void FindRig();
    void CollectSources();
    void SettleAfterCameraToggle();
    void CollectSlots();
    int ChooseStartSlot();
    int ChooseSniperStart();
    int ChooseAssaultStart();
    void OwnGuns(int first, int last);
    void ShowAssaultTutorial();
    void ShowSniperTutorial();
    void HideTutorial(const std::vector<Ref<GameObject>>& objects);
    void StoreSelected(int slot);
    void AfterCycle(bool fromButton);
    void DrawWeapon(int slot, bool endOffhandThrow, bool settled);
    void HolsterWeapon(int slot);
    void PutAwayWeaponInHand();
    bool SwitchGatesOpen() const;
    void UpdateSwitchKeys();
    void UpdateDeathDrop();
    void UpdateTimers();
    void UpdateLoopingSound();
    void UpdateThrowReturn();
    void UpdateHudText() const;
    void TakeRewardCandidate(int card, Ref<GameObject>& into);
    bool Settled() const;
    float LevelTime() const;
    void CallOffThrow(bool grenadeInHand);
    bool NextWeapon(bool isAuto);
    int SlotAfterDrop() const;
    void UpdateGrenadeButton();

    /// The grenade button was down last frame (its press starts a throw).
    bool grenadeButtonWasDown = false;
    /// The root's sources are taken once its weapons have started (the first of them adds them).
    bool sourcesCollected = false;
};
