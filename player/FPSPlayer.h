#pragma once
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/physics/RaycastHit.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"

class Ironsights;
class InputControl;
class FPSRigidBodyWalker;
class WorldRecenter;
class SmoothMouseLook;
class CameraControl;
class WeaponEffects;
class PlayerWeapons;
class WeaponBehavior;
class WeaponPivot;
class MainMenu;
class HealthText;
class LevelLoadFade;
class Collider;
class MultiPlayerManager;
struct KillFeed;
namespace CombatAI {
class HealthScript;
}

/// The first-person player: health, damage from every kind of enemy, death by mode, the bot-match
/// statistics, bullet time, zoom, regeneration, the crosshair and the hit marker. It finds the rest of
/// the rig when it starts, and the rest of the game reaches the rig through it.
class FPSPlayer : public Behaviour {
public:
    // Rig, found when the player starts.
    Ref<Ironsights> IronsightsComponent;
    Ref<InputControl> InputComponent;
    Ref<FPSRigidBodyWalker> FPSWalkerComponent;
    Ref<WorldRecenter> WorldRecenterComponent;
    Ref<SmoothMouseLook> MouseLookComponent;
    Ref<CameraControl> CameraControlComponent;
    Ref<GameObject> weaponObj;
    Ref<WeaponEffects> WeaponEffectsComponent;
    Ref<PlayerWeapons> PlayerWeaponsComponent;
    Ref<WeaponBehavior> WeaponBehaviorComponent;
    Ref<WeaponPivot> WeaponPivotComponent;
    Ref<MainMenu> MainMenuComponent;
    /// The two sounds of the player (pain, death, block; hit marker), both flat.
    Ref<AudioSource> otherfx;
    Ref<AudioSource> hitmarkfx;
    Ref<Transform> mainCamTransform;
    Ref<Transform> myTransform;
    /// The rig stands at the scene root: the template's container is dissolved at start.
    bool detachFromRoot = true;

    // Vitals.
    float hitPoints = 100.0f;
    float maximumHitPoints = 200.0f;
    bool showHpUnderZero = true;
    bool invulnerable = false;
    bool regenerateHealth = false;
    float maxRegenHealth = 100.0f;
    float healthRegenDelay = 7.0f;
    float healthRegenRate = 25.0f;
    float timeLastDamaged = 0.0f;
    /// Remote factor on every damage of the two damage entries.
    double DamageControl = 1.0;
    /// Death processing is open; closed for 4 s after a bot-match death.
    bool receiveDamage = true;
    bool isReSpawning = false;

    // Hunger and thirst, a survival feature this game leaves off.
    bool usePlayerHunger = false;
    bool usePlayerThirst = false;
    float hungerPoints = 0.0f;
    float thirstPoints = 0.0f;
    float maxHungerPoints = 100.0f;
    float maxThirstPoints = 100.0f;
    float lastHungerTime = 0.0f;
    float lastThirstTime = 0.0f;

    // Pain and blocking.
    Color PainColor = Color::white;
    Color painFadeColor = Color::white;
    Ref<GameObject> painFadeObj;
    bool blockState = false;
    float blockAngle = 0.0f;
    Ref<GameObject> blockParticles;
    float blockParticlesPos = 0.5f;
    float gotHitTimer = -1.0f;

    /// Sounds of death (one chosen at random) and of drowning.
    std::vector<AudioClipRef> die;
    AudioClipRef dieDrown;
    /// The template cloned where the player falls in a bot match.
    std::string ragdollTemplate = "PlayerRagdoll";

    // Bot-match statistics, one set per process; the match manager writes them.
    static int teamID;
    static std::string playerName;
    static int kill;
    static int death;
    static int score;

    // Zone scratch values: offsets from the zone centre and the safe radius in metres.
    float temp = 0.0f;
    float temp1 = 0.0f;
    float temp3 = 0.0f;

    // HUD.
    Ref<GameObject> healthUiObj;
    Ref<GameObject> healthUiObjShadow;
    Ref<GameObject> hungerUiObj;
    Ref<GameObject> hungerUiObjShadow;
    Ref<GameObject> thirstUiObj;
    Ref<GameObject> thirstUiObjShadow;
    Ref<GameObject> helpGuiObj;
    Ref<GameObject> helpGuiObjShadow;
    Ref<GameObject> waveUiObj;
    Ref<GameObject> waveUiObjShadow;
    Ref<GameObject> warmupUiObj;
    Ref<GameObject> warmupUiObjShadow;
    Ref<GameObject> levelLoadFadeObj;
    bool showHelpText = false;
    bool showHealth = true;

    // The kit's pause menu: the time scale it returns to, and whether the game is paused with it open.
    float menuTime = 1.0f;
    bool paused = false;
    bool menuDisplayed = false;
    /// The use button must come up before the kit's drag tool takes hold again.
    bool pressButtonUpState = false;

    // Bullet time.
    bool allowBulletTime = true;
    bool bulletTimeActive = false;
    float bulletTimeSpeed = 0.35f;
    float sloMoMoveSpeed = 2.0f;
    bool bullettimefxstate = false;
    float initialFixedTime = 0.02f;
    bool restarting = false;

    // Zoom.
    bool zoomed = false;
    float zoomDelay = 0.4f;
    float zoomStart = -2.0f;
    float zoomEnd = 0.0f;
    bool zoomStartState = false;
    bool zoomEndState = false;
    bool zoomBtnState = true;
    float zoomStopTime = 0.0f;
    Ref<GameObject> scope1;
    Ref<GameObject> scope2;
    Ref<Scrollbar> zoomScroller;
    Ref<Scrollbar> zoomScroller2;
    bool dzAiming = false;

    // Crosshair and hit marker.
    Ref<GameObject> reticleObj;
    Ref<GameObject> hitmarkerObj;
    bool crosshairEnabled = true;
    bool crosshairVisibleState = true;
    bool crosshairTextureState = false;
    std::string aimingReticle = "crosshair";
    std::string pickupTex = "crosshair-use";
    std::string hitmarkerReticle = "hitmarker";
    Color reticleColor = Color::white;
    Color pickupReticleColor = Color::white;
    Color initialReticleColor = Color::white;
    Color hitmarkerColor = Color::white;
    float hitTime = -10.0f;
    bool hitMarkerState = false;
    AudioClipRef hitMarker;
    int rayMask = ~(1 << 2);
    RaycastHit hit;
    Vector3 camCrosshairPos;
    bool raycastCrosshair = false;
    bool pickUpBtnState = true;
    float usePressTime = 0.0f;
    float useReleaseTime = -8.0f;

    /// Damage with no attacker (hazards, helicopter bullets, the cover mode's enemies).
    void ApplyDamage(float damage);
    /// The damage entry of every mode: soldiers' bullets, grenades, explosions, falls.
    void ApplyDamage(float damage, Transform* attacker, bool isMeleeAttack, CombatAI::HealthScript* HS);
    /// A bot's bullet in a bot match, with the killer's statistics.
    void ApplyDamage(float damage, CombatAI::HealthScript* healthScript, int teamIDs, int statIndex,
                     const std::string& nameEnemies, int kills, int deaths, int scores, int gunID,
                     Transform* attacker, bool isMeleeAttack);
    /// The general entry with (damage, attacker, melee) packed as one argument list.
    void ApplyDamagePacked(const std::vector<MessageArg>& DamageArray);
    void MeleeDamage() {}
    void DelayedPainFade() {}
    void DelayedEnable() { SetEnabled(true); }
    void HealPlayer(float healAmt, bool isHungryThirsty);
    void UpdateHunger(float hungerAmt);
    void UpdateThirst(float thirstAmt);
    /// The campaign death (also the message "Die").
    void Die();
    /// The pause menu's restart: input stops and the screen fades out.
    void RestartMap();
    void ChangeZoomState(bool flag);
    /// Keeps bullet time on for `duration` seconds of game time (a kill cam, a cut-scene, a death in FFA).
    Routine ActivateBulletTime(float duration);
    /// Starts that routine under its own name, so disabling the player stops it.
    Coroutine StartBulletTime(float duration);
    /// A shot of the player hit something.
    void UpdateHitTime();
    /// true: the aiming crosshair; false: the sprite of a usable object.
    void UpdateReticle(bool reticleType);
    /// The child of a pickup button group that shows the category of gun `weaponNumber` (0 to 4).
    static int PickupIconIndex(int weaponNumber);

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    const MessageTable& Messages() const override;

private:
    Routine BRZoneDamage();
    Routine WaitReceiveDamage();
    void ZoneTick();
    void FindRig();
    void SetUpHud();
    bool ApplyBlock(float& amount, Transform* attacker, bool isMeleeAttack);
    void ShowHealth(bool withFillImage);
    void PainFlash();
    void CameraNudge();
    void ReleaseBlockOnHit();
    void AdrenalineTutorial();
    /// The ragdoll is left where the player stands and the match manager is told of his death.
    void FallInMatch(MultiPlayerManager& manager);
    /// Closes death reports for 4 s.
    void CloseReports();
    void ShowKill(MultiPlayerManager& manager, const KillFeed& feed);
    /// The start both damage entries share: the dead only clamp, then the remote factor, the block test
    /// and the time of the hit. False when the hit stops there.
    bool BeginHit(float damage, Transform* attacker, bool isMeleeAttack, float& amount);
    void ReportBotKill(CombatAI::HealthScript* HS);
    void ReportBotBulletDeath(CombatAI::HealthScript& healthScript, int teamIDs, int statIndex,
                              const std::string& nameEnemies, int kills, int deaths, int scores, int gunID);
    void ReportZoneDeath();
    void UpdateManagerText();
    void ApplyScopeZoom();
    void UpdateBulletTime();
    void UpdateZoomButton();
    void UpdateRegeneration();
    void UpdateHitMarker();
    void UpdateCrosshair();
    void PlaceCrosshair();
    void ShowPickupButton(GameObject& pickup);
    void HidePickupButton(GameObject& pickup);

    Ref<Image> reticleImage;
    Ref<RectTransform> reticleRect;
    Ref<Image> hitmarkerImage;
    Ref<RectTransform> hitmarkerRect;
};
