// The inventory's lifecycle: finding the rig and the slots, the start, and the per-frame work.
#include "player/weapons/PlayerWeapons.h"

#include <algorithm>

#include "menu/LevelSelectionNew.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/StaticReset.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/time/Time.h"
#include "player/FPSPlayer.h"
#include "player/InputControl.h"
#include "player/camera/CameraControl.h"
#include "player/motor/FPSRigidBodyWalker.h"
#include "player/weapons/Ironsights.h"

// Set in Start and cleared by the registered reset, so it is null until the inventory of a level
// has started.
Ref<PlayerWeapons> PlayerWeapons::instance;

namespace {
[[maybe_unused]] const bool kRegistered =
    (StaticReset::Register("PlayerWeapons", [] { PlayerWeapons::instance = nullptr; }), true);
}  // namespace

const MessageTable& PlayerWeapons::Messages() const {
    // Makes the three reward steps callable by name. The strings must match those passed to Invoke
    // in the reward code, or a card would not be dealt. The table is built once, on the first
    // call, and extends the one of Behaviour.
    static const MessageTable table(Behaviour::Messages(),
                                    {MessageEntry::Of("GunObject1", &PlayerWeapons::GunObject1),
                                     MessageEntry::Of("GunObject2", &PlayerWeapons::GunObject2),
                                     MessageEntry::Of("GunObject3", &PlayerWeapons::GunObject3)});
    return table;
}

// Answers null for a slot out of range as well as for an empty one, so callers need a single null
// test. With 10 slots, -1 and 10 both give null.
WeaponBehavior* PlayerWeapons::WeaponAt(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(weaponBehaviors.size())) return nullptr;
    return weaponBehaviors[static_cast<std::size_t>(slot)].get();
}

bool PlayerWeapons::Owns(int slot) const {
    const WeaponBehavior* weapon = WeaponAt(slot);
    return weapon && weapon->haveWeapon;
}

float PlayerWeapons::LevelTime() const {
    return Time::timeSinceLevelLoad;
}

bool PlayerWeapons::Settled() const {
    return LevelTime() > kSettleTime;
}

void PlayerWeapons::FindRig() {
    myTransform = &transform();
    if (Camera* camera = Camera::main()) {
        mainCamTransform = &camera->transform();
        CameraControlComponent = camera->GetComponent<CameraControl>();
        CameraAnimatorComponent = camera->GetComponent<Animator>();
        if (Transform* parent = camera->transform().parent()) cameraObj = &parent->gameObject();
    }
    // The camera's own reference to the player comes first and the tag search is the fallback.
    // Without a player the function returns early, and the component references below keep the
    // values they had.
    if (CameraControlComponent) playerObj = CameraControlComponent->playerObj;
    if (!playerObj) playerObj = GameObject::FindWithTag("Player");
    if (!playerObj) return;
    InputComponent = playerObj->GetComponent<InputControl>();
    FPSWalkerComponent = playerObj->GetComponent<FPSRigidBodyWalker>();
    FPSPlayerComponent = playerObj->GetComponent<FPSPlayer>();
    IronsightsComponent = playerObj->GetComponent<Ironsights>();
}

void PlayerWeapons::CollectSlots() {
    // Lists already filled are kept; only an empty one is built from the children, inactive ones
    // included, as holstered weapons are switched off.
    if (weaponBehaviors.empty()) {
        std::vector<WeaponBehavior*> found;
        gameObject().GetComponentsInChildren(found, true);
        for (WeaponBehavior* weapon : found)
            weaponBehaviors.emplace_back(weapon);
    }
    // weaponOrder is indexed by the same slot numbers as weaponBehaviors, so both lists must keep
    // the same order and length. An empty slot gets a null entry to hold its place.
    if (weaponOrder.empty())
        for (const Ref<WeaponBehavior>& weapon : weaponBehaviors)
            weaponOrder.emplace_back(weapon ? &weapon->gameObject() : nullptr);
    // A weapon's number is its slot index, which lets Start take grenadeWeapon straight from the
    // grenade's behaviour.
    for (std::size_t slot = 0; slot < weaponBehaviors.size(); ++slot)
        if (weaponBehaviors[slot]) weaponBehaviors[slot]->weaponNumber = static_cast<int>(slot);
    if (!aSource && playerObj) {
        auto& added = playerObj->AddComponent<AudioSource>();
        added.playOnAwake = false;
        added.spatialBlend = 0.0f;
        aSource = &added;
    }
}

// The order counts here. FindRig supplies the player that CollectSlots needs for the audio source,
// and CollectSlots fills the lists that every later WeaponAt reads. The reward check comes last,
// because it looks at which slots are owned.
void PlayerWeapons::Start() {
    instance = this;
    count = 0;
    FindRig();
    CollectSlots();
    CurrentWeaponBehaviorComponent = WeaponAt(firstWeapon);
    currentGrenade = 0;
    if (!grenadeOrder.empty() && grenadeOrder[0]) {
        GrenadeWeaponBehaviorComponent = grenadeOrder[0]->GetComponent<WeaponBehavior>();
        if (GrenadeWeaponBehaviorComponent) grenadeWeapon = GrenadeWeaponBehaviorComponent->weaponNumber;
    }
    const int first = ChooseStartSlot();
    StartSelectWeapon(first, false, false);
    // The backup weapon is marked as counting towards the total before UpdateTotalWeapons runs, so
    // it is included if it is owned.
    if (WeaponBehavior* backup = WeaponAt(backupWeapon)) {
        backup->droppable = true;
        backup->addsToTotalWeaps = true;
    }
    UpdateTotalWeapons();
    if (!sunLightObj) {
        // The first directional light found is taken as the sun, and only when none was assigned.
        for (Light* light : FindObjectsOfType<Light>())
            if (light->type == LightType::Directional) {
                sunLightObj = &light->transform();
                break;
            }
    }
    // Lists the owned slots afresh, leaving out slot 0, the empty hands.
    enemyGun.clear();
    for (int slot = 1; slot < SlotCount(); ++slot)
        if (Owns(slot)) enemyGun.push_back(slot);
    CheckForRewardedGun();
}

void PlayerWeapons::CollectSources() {
    sourcesCollected = true;
    std::vector<AudioSource*> sources;
    gameObject().GetComponents(sources);
    aSources.clear();
    for (AudioSource* source : sources)
        aSources.emplace_back(source);
}

// After a camera-view toggle the weapon in hand and the camera settle into their idle poses.
void PlayerWeapons::SettleAfterCameraToggle() {
    Animator* weapon = CurWeaponObjAnimatorComponent.get();
    if (weapon && weapon->isInitialized()) {
        weapon->SetTrigger("IdleForward");
        const WeaponBehavior* inHand = CurrentWeaponBehaviorComponent.get();
        if (inHand && inHand->bulletsToReload <= 1 && currentWeapon != 0) weapon->SetTrigger("Neutral");
    }
    if (CameraControlComponent) CameraControlComponent->CameraAnglesAnim = Vector3::zero;
    if (CameraAnimatorComponent && CameraAnimatorComponent->isInitialized()) {
        CameraAnimatorComponent->speed = 1.0f;
        CameraAnimatorComponent->SetTrigger("CamIdle");
    }
    cameraToggleState = false;
}

void PlayerWeapons::Update() {
    if (!sourcesCollected) CollectSources();
    if (cameraToggleState) SettleAfterCameraToggle();
    UpdateGrenadeButton();
    UpdateThrowReturn();
    // Switching and the death drop wait until the level has settled, and they stop while the game
    // is paused. The timers and the looping sound below still run during a pause, which is how the
    // loop gets paused.
    if (Settled() && Time::timeScale > 0.0f && SwitchGatesOpen()) {
        UpdateDeathDrop();
        UpdateSwitchKeys();
    }
    UpdateTimers();
    UpdateLoopingSound();
}

void PlayerWeapons::UpdateTimers() {
    const float now = Time::time;
    // True from the moment switchTime is stamped until kSwitchDuration has passed. Moving
    // switchTime back therefore ends the switch sooner.
    switching = now < switchTime + kSwitchDuration;
    if (displayingGrenade && now > grenDisplayTime + 2.0f) displayingGrenade = false;
    sprintSwitching = now < sprintSwitchTime + kSprintSwitchDuration;
    // Ammunition gained anywhere (a pickup, a reward, a refill) ends the "every gun is empty" state.
    if (haveNoBullets)
        for (int slot = 1; slot < SlotCount(); ++slot) {
            const WeaponBehavior* weapon = WeaponAt(slot);
            // The grenade slot does not count, so grenades alone leave the state as it is.
            if (slot != grenadeWeapon && weapon && weapon->haveWeapon &&
                (weapon->ammo > 0 || weapon->bulletsLeft > 0)) {
                haveNoBullets = false;
                break;
            }
        }
}

void PlayerWeapons::UpdateLoopingSound() {
    // The second audio source on this object is the looping one; with fewer than two there is
    // nothing to pause.
    AudioSource* loop = aSources.size() > 1 ? aSources[1].get() : nullptr;
    if (!loop) return;
    if (Time::timeScale == 0.0f) {
        if (loop->isPlaying()) {
            loop->Pause();
            // Remembers that the pause was made here, so that only a loop stopped by this method
            // is resumed and a silent one is not started.
            audioPaused = true;
        }
    } else if (audioPaused) {
        loop->UnPause();
        audioPaused = false;
    }
}

void PlayerWeapons::LateUpdate() {
    // Runs after the Update calls of the frame, so the weapons follow the camera position already
    // set there. Only the position is copied, not the rotation.
    if (mainCamTransform) transform().SetPosition(mainCamTransform->position());
}
