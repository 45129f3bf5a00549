/*
 * Sets up the first-person player's rig and HUD and holds the operations that change health,
 * hunger, thirst, bullet time and the crosshair. Start calls FindRig to collect the components on
 * the player, the camera and the weapon object, then SetUpHud to put the starting values and
 * colours on screen. After that, other code calls in directly or by name through the table from
 * Messages. Bullet time is a named coroutine that holds a flag up, and OnDisable stops it by that
 * same name. The match statistics are static, so they outlive any one player object.
 */
#include "player/FPSPlayer.h"

#include "botmatch/MultiPlayerManager.h"
#include "campaign/GameManager.h"
#include "foundation/services/RemoteConfigManager.h"
#include "menu/LevelSelectionNew.h"
#include "platform/core/StaticReset.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "player/InputControl.h"
#include "player/camera/CameraControl.h"
#include "player/camera/SmoothMouseLook.h"
#include "player/hud/HealthText.h"
#include "player/hud/LevelLoadFade.h"
#include "player/hud/MainMenu.h"
#include "player/motor/FPSRigidBodyWalker.h"
#include "player/motor/WorldRecenter.h"
#include "player/weapons/Ironsights.h"
#include "player/weapons/PlayerWeapons.h"
#include "player/weapons/WeaponBehavior.h"
#include "player/weapons/WeaponEffects.h"
#include "player/weapons/WeaponPivot.h"

int FPSPlayer::teamID = 0;
std::string FPSPlayer::playerName;
int FPSPlayer::kill = 0;
int FPSPlayer::death = 0;
int FPSPlayer::score = 0;

namespace {
// The comma operator drops Register's result and yields true, so the registration runs as part of
// initialising this constant. A new static statistic must be added to the callback by hand, as
// constructing another player does not reset it.
[[maybe_unused]] const bool kRegistered = (StaticReset::Register("FPSPlayer",
                                                                 [] {
                                                                     FPSPlayer::teamID = 0;
                                                                     FPSPlayer::playerName.clear();
                                                                     FPSPlayer::kill = 0;
                                                                     FPSPlayer::death = 0;
                                                                     FPSPlayer::score = 0;
                                                                 }),
                                           true);

// Layer pairs that never collide: the player's own parts, ragdolls and triggers of the level.
constexpr int kIgnoredLayerPairs[][2] = {{11, 12}, {12, 12}, {8, 2}, {8, 13}, {8, 12}, {8, 11}, {8, 10}};

void ShowObject(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

const MessageTable& FPSPlayer::Messages() const {
    // Built once on the first call and shared by all players, with the base class's table passed
    // in as its parent. ApplyDamage is overloaded, so its entry spells out the float argument to
    // select the one-parameter version.
    static const MessageTable table(
        Behaviour::Messages(), {MessageEntry::Of("Die", &FPSPlayer::Die),
                                MessageEntry::Of<FPSPlayer, float>("ApplyDamage", &FPSPlayer::ApplyDamage),
                                MessageEntry::Of("ApplyDamagePacked", &FPSPlayer::ApplyDamagePacked),
                                MessageEntry::Of("MeleeDamage", &FPSPlayer::MeleeDamage),
                                MessageEntry::Of("DelayedPainFade", &FPSPlayer::DelayedPainFade),
                                MessageEntry::Of("DelayedEnable", &FPSPlayer::DelayedEnable),
                                MessageEntry::Of("RestartMap", &FPSPlayer::RestartMap),
                                MessageEntry::Of("ChangeZoomState", &FPSPlayer::ChangeZoomState),
                                MessageEntry::Of("UpdateHitTime", &FPSPlayer::UpdateHitTime),
                                MessageEntry::Of("UpdateReticle", &FPSPlayer::UpdateReticle)});
    return table;
}

void FPSPlayer::Start() {
    Transform* container = transform().parent();
    if (detachFromRoot && container) {
        // The children, this player among them, are detached before the container is destroyed, so
        // that it has none left to take with it. Its other children move out as well.
        container->DetachChildren();
        Destroy(container->gameObject());
    }
    if (LevelSelectionNew::modeSelection == LevelSelectionNew::BR)
        StartCoroutine("BRZoneDamage", BRZoneDamage());
    if (RemoteConfigManager* remote = RemoteConfigManager::Instance())
        remote->GetRemoteConfig("DamageControl", RemoteConfig_Type::Double, DamageControl);
    FindRig();
    Time::timeScale = 1.0f;
    // Keeps the physics step found at start, so the value is still known if the step is changed
    // later.
    initialFixedTime = Time::fixedDeltaTime;
    usePressTime = 0.0f;
    useReleaseTime = -8.0f;
    // The order within a pair does not matter. The pair {12, 12} makes objects on layer 12 ignore
    // one another.
    for (const auto& pair : kIgnoredLayerPairs)
        Physics::IgnoreLayerCollision(pair[0], pair[1], true);
    SetUpHud();
}

// The lookups form a chain: main camera, its CameraControl, the weapon object, PlayerWeapons, then
// the current weapon. A later link needs the earlier ones, so the order matters, and a missing
// link skips the lookups that depend on it.
void FPSPlayer::FindRig() {
    myTransform = &transform();
    IronsightsComponent = GetComponent<Ironsights>();
    InputComponent = GetComponent<InputControl>();
    FPSWalkerComponent = GetComponent<FPSRigidBodyWalker>();
    WorldRecenterComponent = GetComponent<WorldRecenter>();
    if (Camera* camera = Camera::main()) {
        mainCamTransform = &camera->transform();
        CameraControlComponent = camera->GetComponent<CameraControl>();
        // Mouse look and the menu are searched for on the camera's parent, not on the camera
        // itself.
        if (Transform* cameraParent = camera->transform().parent()) {
            MouseLookComponent = cameraParent->GetComponent<SmoothMouseLook>();
            MainMenuComponent = cameraParent->GetComponent<MainMenu>();
        }
    }
    if (CameraControlComponent) weaponObj = CameraControlComponent->weaponObj;
    if (weaponObj) {
        WeaponEffectsComponent = weaponObj->GetComponent<WeaponEffects>();
        PlayerWeaponsComponent = weaponObj->GetComponent<PlayerWeapons>();
    }
    // Takes the weapon that is current at this moment; this lookup does not follow later weapon
    // changes.
    if (PlayerWeaponsComponent)
        WeaponBehaviorComponent = PlayerWeaponsComponent->CurrentWeaponBehaviorComponent;
    WeaponPivotComponent = FindObjectOfType<WeaponPivot>();
    std::vector<AudioSource*> sources;
    gameObject().GetComponents(sources);
    // The sources are told apart only by their order on the object: the first plays pain and
    // death, the second the hit marker. With a single source, hitmarkfx is not assigned.
    if (!sources.empty()) otherfx = sources[0];
    if (sources.size() > 1) hitmarkfx = sources[1];
    for (AudioSource* source : sources)
        source->spatialBlend = 0.0f;
}

void FPSPlayer::SetUpHud() {
    if (levelLoadFadeObj) {
        if (auto* fade = levelLoadFadeObj->GetComponent<LevelLoadFade>()) {
            // The fade gets its object and image before it starts. RestartMap reuses the same
            // component without setting them again, so it relies on this step.
            fade->fadeObj = levelLoadFadeObj;
            fade->fadeImage = levelLoadFadeObj->GetComponent<Image>();
            fade->FadeAndLoadLevel(Color::black, 1.5f, true);
        }
    }
    ShowObject(helpGuiObj, showHelpText);
    ShowObject(helpGuiObjShadow, showHelpText);

    if (reticleObj) {
        reticleImage = reticleObj->GetComponent<Image>();
        reticleRect = reticleObj->GetComponent<RectTransform>();
    }
    if (hitmarkerObj) {
        hitmarkerImage = hitmarkerObj->GetComponent<Image>();
        hitmarkerRect = hitmarkerObj->GetComponent<RectTransform>();
    }
    pickupReticleColor.a = 0.95f;
    if (reticleImage) {
        reticleImage->SetSprite(aimingReticle);
        // Read before the crosshair branch below, which copies its alpha into reticleColor.
        initialReticleColor = reticleImage->color();
    }
    if (hitmarkerImage) {
        hitmarkerImage->SetSprite(hitmarkerReticle);
        // Only the image is disabled, so the marker starts hidden while its object stays as it
        // was.
        hitmarkerImage->SetEnabled(false);
    }
    if (crosshairEnabled) {
        // Only the alpha is copied; the image keeps its own colour until UpdateReticle applies
        // reticleColor.
        reticleColor.a = initialReticleColor.a;
        if (hitmarkerImage) hitmarkerImage->SetColor(hitmarkerColor);
    } else {
        // A disabled crosshair is hidden by zero alpha and not by switching objects off. The hit
        // marker is given the same transparent colour.
        reticleColor.a = 0.0f;
        if (reticleImage) reticleImage->SetColor(reticleColor);
        if (hitmarkerImage) hitmarkerImage->SetColor(reticleColor);
    }

    for (const Ref<GameObject>& label : {healthUiObj, healthUiObjShadow}) {
        if (!label) continue;
        if (auto* value = label->GetComponent<HealthText>()) value->healthGui = hitPoints;
        ShowObject(label, showHealth);
    }
    if (healthUiObj)
        if (auto* text = healthUiObj->GetComponent<Text>()) text->SetColor(Color::white);
    for (const Ref<GameObject>& label : {hungerUiObj, hungerUiObjShadow}) {
        // A missing label is allowed: the conditional yields null for it, and ShowObject does its
        // own check.
        if (auto* value = label ? label->GetComponent<HealthText>() : nullptr)
            value->healthGui = hungerPoints;
        ShowObject(label, usePlayerHunger);
    }
    for (const Ref<GameObject>& label : {thirstUiObj, thirstUiObjShadow}) {
        if (auto* value = label ? label->GetComponent<HealthText>() : nullptr)
            value->healthGui = thirstPoints;
        ShowObject(label, usePlayerThirst);
    }
    // The wave and warm-up labels are shown only when the stored game type is 2, and are switched
    // off otherwise.
    const bool waves = PlayerPrefs::GetInt("Game Type") == 2;
    for (const Ref<GameObject>& label : {waveUiObj, waveUiObjShadow, warmupUiObj, warmupUiObjShadow})
        ShowObject(label, waves);
}

void FPSPlayer::OnDisable() {
    // Routines outlive a disabled component; bullet time must not.
    StopCoroutine("ActivateBulletTime");
}

// A player below 1 hit point cannot be healed. The cap is tested first: at 190 points with a
// maximum of 200, healing 30 gives 200. A negative amount is a loss: hunger and thirst subtract it
// directly, while any other cause goes through ApplyDamage with the sign turned, so -10 becomes 10
// damage.
void FPSPlayer::HealPlayer(float healAmt, bool isHungryThirsty) {
    if (hitPoints < 1.0f) return;
    bool throughDamage = false;
    if (hitPoints + healAmt > maximumHitPoints) {
        hitPoints = maximumHitPoints;
    } else if (healAmt < 0.0f) {
        if (isHungryThirsty) {
            hitPoints += healAmt;
        } else {
            ApplyDamage(-healAmt);
            throughDamage = true;
        }
    } else {
        hitPoints += healAmt;
    }
    // Skipped after ApplyDamage. The cast drops the fraction, so 57.9 is stored as 57.
    if (!throughDamage && GameManager::Instance)
        GameManager::Instance->objectiveStats[GameManager::isMinHealth] = static_cast<int>(hitPoints);
    ShowHealth(false);
}

namespace {
// Both labels get the rounded number, but only the main one is coloured, so the shadow keeps its
// colour. Higher points are worse: above 85 is red, above 65 yellow, and anything lower uses the
// label's own textColor. The comparison uses the unrounded value, so 85.3 reads as 85 yet is
// already red, while exactly 85 is yellow.
void ShowNeed(const Ref<GameObject>& label, const Ref<GameObject>& shadow, float points) {
    for (const Ref<GameObject>& each : {label, shadow})
        if (auto* value = each ? each->GetComponent<HealthText>() : nullptr)
            value->healthGui = Mathf::Round(points);
    auto* value = label ? label->GetComponent<HealthText>() : nullptr;
    auto* text = label ? label->GetComponent<Text>() : nullptr;
    if (!value || !text) return;
    if (points > 85.0f)
        text->SetColor(Color::red);
    else if (points > 65.0f)
        text->SetColor(Color(1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f));
    else
        text->SetColor(value->textColor);
}
}  // namespace

// A positive amount makes the player hungrier, and the clamp keeps the total in range: 95 plus 10
// stops at 100 with the default maximum. The time is stamped even when the clamp leaves the value
// unchanged, but not for a dead player.
void FPSPlayer::UpdateHunger(float hungerAmt) {
    if (hitPoints < 1.0f) return;
    hungerPoints = Mathf::Clamp(hungerPoints + hungerAmt, 0.0f, maxHungerPoints);
    ShowNeed(hungerUiObj, hungerUiObjShadow, hungerPoints);
    lastHungerTime = Time::time;
}

// Follows the same rules as UpdateHunger, with its own points, labels and time stamp.
void FPSPlayer::UpdateThirst(float thirstAmt) {
    if (hitPoints < 1.0f) return;
    thirstPoints = Mathf::Clamp(thirstPoints + thirstAmt, 0.0f, maxThirstPoints);
    ShowNeed(thirstUiObj, thirstUiObjShadow, thirstPoints);
    lastThirstTime = Time::time;
}

void FPSPlayer::Die() {
    // Lowers the flag at once. A running ActivateBulletTime is not stopped by this; it reads the
    // flag only on entry and lowers it again when its time is up.
    bulletTimeActive = false;
    FPSRigidBodyWalker& walker = *FPSWalkerComponent;
    if (otherfx) {
        // Drowning without a clip of its own stays silent, because the second branch requires that
        // the player is not drowning. The empty test is needed since there would be no index to
        // draw from an empty list.
        if (walker.drowning && dieDrown)
            otherfx->PlayOneShot(dieDrown);
        else if (!walker.drowning && !die.empty())
            otherfx->PlayOneShot(die[Random::Range(0, static_cast<int>(die.size()))]);
    }
    // Clears the stored input, so the walker is not left with the last direction held before
    // death.
    walker.inputX = 0.0f;
    walker.inputY = 0.0f;
    walker.cancelSprint = true;
}

void FPSPlayer::RestartMap() {
    Time::timeScale = 1.0f;
    if (auto* fade = levelLoadFadeObj ? levelLoadFadeObj->GetComponent<LevelLoadFade>() : nullptr) {
        // Ends a fade that is still running, such as the one SetUpHud started, so that two
        // routines do not drive the same image.
        fade->StopAllCoroutines();
        fade->FadeAndLoadLevel(Color::black, 1.2f, false);
    }
    // Set even when there is no fade object, as are the input and weapon resets below.
    restarting = true;
    if (FPSWalkerComponent) {
        FPSWalkerComponent->inputX = 0.0f;
        FPSWalkerComponent->inputY = 0.0f;
        FPSWalkerComponent->cancelSprint = true;
    }
    if (WeaponBehaviorComponent) WeaponBehaviorComponent->shooting = false;
}

Coroutine FPSPlayer::StartBulletTime(float duration) {
    // The name must match the one in OnDisable, or disabling the player would no longer stop the
    // routine.
    return StartCoroutine("ActivateBulletTime", ActivateBulletTime(duration));
}

// A call made while bullet time is on ends at once and does not extend it. The routine only holds
// the flag and leaves the time scale alone. It checks about every 0.1 s: started at 10 with a
// duration of 2, it ends at the first check later than 12, so it can overrun slightly.
Routine FPSPlayer::ActivateBulletTime(float duration) {
    if (bulletTimeActive) co_return;
    bulletTimeActive = true;
    const float start = Time::time;
    for (;;) {
        co_await WaitForSeconds(0.1f);
        if (Time::time > start + duration) {
            bulletTimeActive = false;
            co_return;
        }
    }
}

// Only records the hit and clears the marker state; the marker image is not touched here.
void FPSPlayer::UpdateHitTime() {
    hitTime = Time::time;
    hitMarkerState = false;
}

// Without a reticle image nothing changes, the state flag included. With the crosshair disabled,
// reticleColor has zero alpha, so the aiming sprite stays invisible, while the pickup sprite still
// shows through its own colour at 0.95 alpha.
void FPSPlayer::UpdateReticle(bool reticleType) {
    if (!reticleImage) return;
    reticleImage->SetSprite(reticleType ? aimingReticle : pickupTex);
    reticleImage->SetColor(reticleType ? reticleColor : pickupReticleColor);
    // The flag is the inverse of the argument: true means the pickup sprite is showing.
    crosshairTextureState = !reticleType;
}
