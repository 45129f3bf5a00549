/*
 * Sets up a soldier's gun and drives it once per frame. Awake and Start look up the helpers,
 * choose a gun by game mode and put the rest of the setup on timers, because later steps build on
 * values set by earlier ones. LateUpdate then copies the target from the soldier's BaseScript,
 * steps the volley clock and starts a new volley when the gun is aware and idle. The gun model,
 * the fire sound and the fire rate all hang on currentWeapon, so a change of gun has to keep them
 * in step.
 */
#include "ai/guns/GunScript.h"

#include "ai/HealthScript.h"
#include "ai/animation/AnimationScript.h"
#include "ai/core/AIHooks.h"
#include "ai/core/BaseScript.h"
#include "ai/core/ControllerScript.h"
#include "ai/guns/AIShotPool.h"
#include "ai/guns/BulletScript.h"
#include "ai/guns/FireRates.h"
#include "ai/guns/GunHooks.h"
#include "ai/guns/RotateToAimGunScript.h"
#include "ai/guns/SquadFire.h"
#include "ai/senses/SoundScript.h"
#include "ai/senses/TargetScript.h"
#include "menu/LevelSelectionNew.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "platform/scene/Templates.h"
#include "platform/store/PlayerPrefs.h"

namespace CombatAI {

namespace {
constexpr float kStartDelay = 3.0f;
// Counted from Awake, while kFireRateDelay counts from Start. DelayInAwake turns rates into
// waiting times, so FireRateSettings has to come first; 0.8 s against 1 s allows for that as long
// as Start follows Awake within 0.2 s.
constexpr float kSettleDelay = 1.0f;
constexpr float kAssaultGunDelay = 0.75f;
constexpr float kFireRateDelay = 0.8f;
constexpr int kGunCount = 25;
// Together with kGunCount this gives the sniper range: Random::Range leaves out its upper bound,
// so 19 and 25 draw 19 to 24.
constexpr int kFirstSniperRifle = 19;
constexpr int kMuzzleChild = 1;
constexpr float kStandingSpeed = 0.1f;
// A pooled muzzle flash shows for 0.3 s, so each gun needs only a few.
constexpr int kPooledFlashesPerGun = 6;
// Impacts show for about a second; a ring a few guns share is taken over from its oldest when it runs out.
constexpr int kPooledImpactsPerGun = 16;

bool Mode(int mode) {
    return LevelSelectionNew::modeSelection == mode;
}
}  // namespace

// Invoke and CancelInvoke name methods by text, so a method put on a timer needs its entry here
// under the same spelling.
const MessageTable& GunScript::Messages() const {
    static const MessageTable table(Behaviour::Messages(),
                                    {MessageEntry::Of("startIsStart", &GunScript::startIsStart),
                                     MessageEntry::Of("DelayInAwake", &GunScript::DelayInAwake),
                                     MessageEntry::Of("SetAssaultGun", &GunScript::SetAssaultGun),
                                     MessageEntry::Of("FireRateSettings", &GunScript::FireRateSettings),
                                     MessageEntry::Of("GrenadeCooledDown", &GunScript::GrenadeCooledDown)});
    return table;
}

void GunScript::Awake() {
    Invoke("startIsStart", kStartDelay);
    if (Mode(LevelSelectionNew::MULTIPLAYER)) ChangeGun();
    // Grenades stay off unless this stored value is 1. GrenadeCooledDown can also set the flag,
    // but it is only scheduled by a throw, which needs the flag set already.
    canThrowGrenade = PlayerPrefs::GetInt("levelUnlocked-3") == 1;
    if (ControllerScript* controller = ControllerScript::currentController.get())
        LOSLayermask = controller->layerMask;
    if (!myAIBaseScript) myAIBaseScript = GetComponent<BaseScript>();
    if (!animationScript) animationScript = GetComponent<AnimationScript>();
    // These lookups only fill references that were left unset, so ones assigned beforehand are
    // kept.
    if (!audioSource && bulletSpawn) audioSource = bulletSpawn->gameObject().GetComponent<AudioSource>();
    if (!soundScript) soundScript = GetComponent<SoundScript>();
    spineAim = GetComponent<RotateToAimGunScript>();
    if (!grenadeSpawn) grenadeSpawn = bulletSpawn;
    isFiring = false;
    isWaiting = false;
    Invoke("DelayInAwake", kSettleDelay);
}

// Must run once per gun: the angles are halved and the distances squared in place, so a second run
// would shrink and stretch them again.
void GunScript::DelayInAwake() {
    currentBulletsUntilReload = bulletsUntilReload;
    // Integer division drops the remainder: 8 to 40 rounds at 3 shots per burst become 2 to 13
    // bursts. A burst size of 0 gives 0 bursts instead of dividing by zero.
    minBurstsPerVolley = shotsPerBurst == 0 ? 0 : minRoundsPerVolley / shotsPerBurst;
    maxBurstsPerVolley = shotsPerBurst == 0 ? 0 : maxRoundsPerVolley / shotsPerBurst;
    timeBetweenBurstBullets = 1.0f / burstFireRate;
    timeBetweenBursts = 1.0f / rateOfFire;
    // The full cone becomes the angle allowed to either side, as Vector3::Angle measures it: 10
    // degrees become 5.
    maxFiringAngle *= 0.5f;
    maxSecondaryFireAngle *= 0.5f;
    // Squared so that StartBursts can compare them with a squared distance and needs no square
    // root.
    minimumDistToFireGun *= minimumDistToFireGun;
    maximumDistToFireGun *= maximumDistToFireGun;
}

void GunScript::Start() {
    if (currentWeapon >= 0 && currentWeapon < int(sounds.size()))
        bulletSound = sounds[std::size_t(currentWeapon)];
    if (Mode(LevelSelectionNew::SNIPER)) {
        // ShowModel does not store the index it is given, so currentWeapon keeps its value here.
        ShowModel(Random::Range(kFirstSniperRifle, kGunCount));
    } else if (Mode(LevelSelectionNew::ASSAULT)) {
        Invoke("SetAssaultGun", kAssaultGunDelay);
    } else {
        if (Mode(LevelSelectionNew::FREEFORALL) || Mode(LevelSelectionNew::BR)) ShowModel(currentWeapon);
        if (TargetScript* senses = GetComponent<TargetScript>()) enemyTeams = senses->GetEnemyTeamIDs();
        Invoke("FireRateSettings", kFireRateDelay);
    }
    // Picks up the mask of a controller that became current after Awake.
    if (ControllerScript* controller = ControllerScript::currentController.get())
        LOSLayermask = controller->layerMask;
    // Read once: no shot reads the store.
    damageInputs = BulletDamage::ReadInputs();
    ReserveShotRings();
}

// Reserves copies ahead of the fight. A muzzle flash without a template is passed over, while a
// bullet that cannot be reserved ends the method, since the impact effects are read from a bullet
// copy.
void GunScript::ReserveShotRings() {
    AIShotPool& pool = AIShotPool::Get();
    if (!muzzleFlash.empty() && Templates::Find(muzzleFlash)) pool.Reserve(muzzleFlash, kPooledFlashesPerGun);
    if (bulletObject.empty() || !pool.Reserve(bulletObject, pooledBulletsPerGun)) return;
    // What the bullets leave where they strike comes from the pool too.
    const GameObject* sample = pool.FirstCopy(bulletObject);
    // The effect names are fields of the BulletScript, so one finished copy has to be looked at to
    // learn them.
    const BulletScript* bullet = sample ? sample->GetComponent<BulletScript>() : nullptr;
    if (!bullet) return;
    for (const std::string* effect : {&bullet->hitEffect, &bullet->missEffect})
        if (!effect->empty()) pool.Reserve(*effect, kPooledImpactsPerGun);
}

// Only the gun choice is cancelled, so other timers, such as the grenade cool-down, are left
// pending. StopVolley also gives back the soldier's place in the squad's firing count.
void GunScript::OnDisable() {
    CancelInvoke("SetAssaultGun");
    StopVolley();
}

void GunScript::OnDestroy() {
    CancelInvoke();
    StopVolley();
}

// ---- Gun models ------------------------------------------------------------------------------------

Transform* GunScript::GetCurrentGun() const {
    // Returns nullptr for an index without a model, so callers can test the result instead of
    // checking the range themselves.
    Transform* container = WeaponContainer.get();
    if (!container || currentWeapon < 0 || currentWeapon >= container->childCount()) return nullptr;
    return container->GetChild(currentWeapon);
}

void GunScript::HideWeapon() {
    // Switches off the parent of all models. ShowModel only switches single models, so it does not
    // bring a hidden weapon back.
    if (Transform* container = WeaponContainer.get()) container->gameObject().SetActive(false);
}

void GunScript::ShowModel(int index) {
    Transform* container = WeaponContainer.get();
    if (!container || index < 0 || index >= container->childCount()) return;
    // Hides the model at currentWeapon, so a caller has to change that field after this call or,
    // like ChangeGun, hide the old model itself beforehand.
    if (Transform* shown = GetCurrentGun()) shown->gameObject().SetActive(false);
    Transform* model = container->GetChild(index);
    model->gameObject().SetActive(true);
    // A model with fewer than two children has no muzzle child, and the previous flash position
    // stays in use.
    if (model->childCount() > kMuzzleChild) muzzleFlashSpawn = model->GetChild(kMuzzleChild);
}

void GunScript::ChangeGun() {
    Transform* container = WeaponContainer.get();
    // Has to come before the draw, because afterwards currentWeapon no longer points to the model
    // being shown.
    if (Transform* shown = GetCurrentGun()) shown->gameObject().SetActive(false);
    currentWeapon = Random::Range(0, kGunCount);
    if (container && currentWeapon < container->childCount()) ShowModel(currentWeapon);
    if (currentWeapon < int(sounds.size())) bulletSound = sounds[std::size_t(currentWeapon)];
}

void GunScript::SetAssaultGun() {
    // An empty list, or an entry that names no gun of the level, leaves the soldier the gun it has.
    const std::vector<int> guns = GunHooks::enemyGuns ? GunHooks::enemyGuns() : std::vector<int>{};
    if (guns.empty()) return;
    // The last entry of a longer list is never drawn; a list of one always gives its entry.
    random = Random::Range(0, std::max(int(guns.size()) - 1, 0));
    enemygun = guns[std::size_t(random)];
    const std::vector<int> level =
        GunHooks::levelGunIndexes ? GunHooks::levelGunIndexes() : std::vector<int>{};
    // List entries count from 1 and the level's list from 0: entry 3 reads level[2], and an entry
    // of 0 becomes -1 and is turned away.
    const int entry = enemygun - 1;
    if (entry < 0 || entry >= int(level.size())) return;
    const int gun = level[std::size_t(entry)];
    if (gun < 0 || gun >= kGunCount) return;
    if (WeaponContainer && gun >= WeaponContainer->childCount()) return;
    // Shown before currentWeapon changes, so that ShowModel still finds the old model to hide.
    ShowModel(gun);
    currentWeapon = gun;
    if (gun < int(sounds.size())) bulletSound = sounds[std::size_t(gun)];
}

// Sets the raw rates only; DelayInAwake derives the waiting times and burst counts the volley
// clock works with.
void GunScript::FireRateSettings() {
    const FireRate rate = FireRateOfGun(currentWeapon);
    rateOfFire = rate.rateOfFire;
    burstFireRate = rate.burstFireRate;
    minRoundsPerVolley = rate.minRoundsPerVolley;
    maxRoundsPerVolley = rate.maxRoundsPerVolley;
}

// ---- Targets -------------------------------------------------------------------------------------

void GunScript::AssignTarget(Ref<Transform> target, Ref<Transform> losTarget) {
    targetTransform = target;
    LOSTargetTransform = losTarget;
    aware = true;
    if (RotateToAimGunScript* aim = spineAim.get()) {
        aim->SetTargetTransform(target, animationScript);
        // An aim that is already running only gets the new target and is not activated again.
        if (!aim->isEnabled) aim->Activate();
    }
}

void GunScript::EndEngage() {
    targetTransform = nullptr;
    LOSTargetTransform = nullptr;
    aware = false;
    if (RotateToAimGunScript* aim = spineAim.get()) aim->Deactivate();
}

// Acts only on a change: EndEngage runs while the gun is still aware, and AssignTarget when either
// transform differs. A gun without an agent keeps whatever target it was given.
void GunScript::FollowAgentTarget() {
    const BaseScript* agent = myAIBaseScript.get();
    if (!agent) return;
    if (!agent->engaging || !agent->targetTransform) {
        if (aware) EndEngage();
        return;
    }
    if (!aware || targetTransform != agent->targetTransform.get() ||
        LOSTargetTransform != agent->losTargetTransform.get())
        AssignTarget(agent->targetTransform, agent->losTargetTransform);
}

float GunScript::ShotDamage(float templateDamage) const {
    // The mode is read at each shot but the inputs date from Start, so a stored value changed
    // later does not reach this gun.
    return BulletDamage::ForMode(LevelSelectionNew::modeSelection, templateDamage, damageInputs);
}

// ---- Per frame -----------------------------------------------------------------------------------

bool GunScript::InCampaign() const {
    return SquadFire::InCampaignScene();
}

void GunScript::LateUpdate() {
    if (AIHooks::LevelCompleted()) {
        SetEnabled(false);
        return;
    }
    // Comes first so that the volley steps of this frame work with the agent's present target.
    FollowAgentTarget();
    RunVolley();
    // Runs after the clock, so a volley whose pause has just ended can be followed by a new one in
    // the same frame.
    if (aware && UpdateStance()) BeginVolley();
    // Counts frames, not seconds: from 30 it takes 31 frames to fall below zero, which
    // FireOneGrenade waits for.
    timer -= 1.0f;
}

// Whether a volley may start now; in Assault also the upper body's stance for it.
bool GunScript::UpdateStance() {
    const bool ready = !isFiring && !isWaiting && step == Step::Idle && !bulletObject.empty();
    if (!Mode(LevelSelectionNew::ASSAULT)) return ready;
    AnimationScript* body = animationScript.get();
    Animator* animator = body ? body->animator.get() : nullptr;
    // A body without an animator or without the parameter counts as standing, so it is not kept
    // from firing.
    const bool standing =
        !animator || !animator->HasParameter("Forwards") || animator->GetFloat("Forwards") <= kStandingSpeed;
    // In Assault the gun also waits for isStart, which is set three seconds after Awake.
    const bool go = isStart && standing && ready;
    if (animator) {
        const int upper = animator->GetLayerIndex("UpperBody");
        if (upper >= 0) animator->SetLayerWeight(upper, go ? 1.0f : 0.0f);
    }
    if (body) body->SetEngaging(go);
    return go;
}

}  // namespace CombatAI
