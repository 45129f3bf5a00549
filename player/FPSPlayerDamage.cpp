// The damage entries of the player and the pieces they share (block, health display, pain flash).
#include <exception>

#include "ai/HealthScript.h"
#include "botmatch/MultiPlayerManager.h"
#include "campaign/GameManager.h"
#include "menu/LevelSelectionNew.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/render/ParticleSystem.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "player/FPSPlayer.h"
#include "player/camera/CameraControl.h"
#include "player/hud/HealthText.h"
#include "player/weapons/WeaponBehavior.h"

namespace {
constexpr float kFirstLevelsFloor = 15.0f;
const Color kLowHealth = Color(1.0f, 0.0f, 0.0f, 1.0f);
const Color kHurtHealth = Color(1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f);
const Color kGoodHealth = Color(0.0f, 1.0f, 0.0f, 1.0f);

// The first levels of Assault and of the cover mode spare a player at 15 or less.
bool FirstLevelsSpare(float hitPoints) {
    // The health tested is that before the hit: at 15 the hit is dropped, at 16 a hit of 20 still
    // goes through and kills.
    if (hitPoints > kFirstLevelsFloor) return false;
    switch (LevelSelectionNew::modeSelection) {
        case LevelSelectionNew::COVERSTRIKE:
            return PlayerPrefs::GetInt("CoverStrikeCurrentLevel") <= 1;
        case LevelSelectionNew::ASSAULT:
            return PlayerPrefs::GetInt("currentLevel") < 3;
        default:
            return false;
    }
}
}  // namespace

void FPSPlayer::ApplyDamage(float damage) {
    ApplyDamage(damage, nullptr, false, nullptr);
}

void FPSPlayer::ApplyDamagePacked(const std::vector<MessageArg>& DamageArray) {
    try {
        // any_cast needs the exact type, so an int or double in the first slot throws, just as a
        // list that is too short does. All three values are read before ApplyDamage, so a bad
        // packet changes nothing.
        const float damage = std::any_cast<float>(DamageArray.at(0));
        Transform* attacker = std::any_cast<Transform*>(DamageArray.at(1));
        const bool melee = std::any_cast<bool>(DamageArray.at(2));
        ApplyDamage(damage, attacker, melee, nullptr);
    } catch (const std::exception&) {
        // A malformed packet hurts nobody, as any failure of a damage entry.
    }
}

// Scales and blocks the hit through BeginHit, takes it off the health, refreshes the display and
// then decides on death. An invulnerable player loses nothing but still gets the display and the
// block release.
void FPSPlayer::ApplyDamage(float damage, Transform* attacker, bool isMeleeAttack,
                            CombatAI::HealthScript* HS) {
    try {
        float amount = 0.0f;
        if (!BeginHit(damage, attacker, isMeleeAttack, amount)) return;
        if (!invulnerable) {
            if (FirstLevelsSpare(hitPoints)) return;
            hitPoints -= amount;
            if (GameManager::Instance)
                GameManager::Instance->objectiveStats[GameManager::isMinHealth] = static_cast<int>(hitPoints);
            UpdateManagerText();
            AdrenalineTutorial();
        }
        ShowHealth(true);
        ReleaseBlockOnHit();
        // Dead means below 1, not at 0, so 0.6 left is a death. BeginHit turns away the hits that
        // follow, which keeps the death from being handled again.
        if (hitPoints >= 1.0f) return;
        if (!LevelSelectionNew::IsBotMatchMode()) {
            // The level manager notices the failure by itself.
            gameObject().SendMessage("Die");
        } else if (receiveDamage) {
            ReportBotKill(HS);
        }
    } catch (const std::exception&) {
        // A missing manager or HUD object leaves the health changed without the rest.
    }
}

// The entry for a bot's bullet. healthScript is first used when a match death is reported, so it
// must not be null for a hit that can kill; the name and counts are passed on to that report.
void FPSPlayer::ApplyDamage(float damage, CombatAI::HealthScript* healthScript, int teamIDs, int statIndex,
                            const std::string& nameEnemies, int kills, int deaths, int scores, int gunID,
                            Transform* attacker, bool isMeleeAttack) {
    try {
        if (LevelSelectionNew::modeSelection == LevelSelectionNew::MULTIPLAYER && teamIDs == teamID) return;
        float amount = 0.0f;
        if (!BeginHit(damage, attacker, isMeleeAttack, amount)) return;
        if (!invulnerable) hitPoints -= amount;
        UpdateManagerText();
        ShowHealth(false);
        // Has to come before ReleaseBlockOnHit, which can clear blockState and so would let a
        // blocked hit flash.
        if (!blockState) PainFlash();
        CameraNudge();
        ReleaseBlockOnHit();
        if (hitPoints >= 1.0f || !MultiPlayerManager::Instance || !receiveDamage) return;
        if (!LevelSelectionNew::IsBotMatchMode()) {
            gameObject().SendMessage("Die");
            return;
        }
        ReportBotBulletDeath(*healthScript, teamIDs, statIndex, nameEnemies, kills, deaths, scores, gunID);
    } catch (const std::exception&) {
        // As the general entry: the health may be reduced without the HUD or the report.
    }
}

// Returns false for a dead player and leaves amount alone; otherwise amount is the damage times
// DamageControl, less the blocked part. The time is stamped even when invulnerability takes the
// whole hit, so healing is put off.
bool FPSPlayer::BeginHit(float damage, Transform* attacker, bool isMeleeAttack, float& amount) {
    if (hitPoints < 1.0f) {
        if (!showHpUnderZero) hitPoints = 0.0f;
        return false;
    }
    amount = static_cast<float>(DamageControl) * damage;
    if (attacker) ApplyBlock(amount, attacker, isMeleeAttack);
    timeLastDamaged = Time::time;
    return true;
}

bool FPSPlayer::ApplyBlock(float& amount, Transform* attacker, bool isMeleeAttack) {
    WeaponBehavior* weapon = WeaponBehaviorComponent.get();
    if (!weapon || !weapon->zoomIsBlock || weapon->blockDefenseAmt <= 0.0f || !zoomed) return false;
    if (weapon->onlyBlockMelee && !isMeleeAttack) return false;
    // A weapon still within fireRate of its last shot or swing cannot block.
    if (Time::time <= weapon->shootStartTime + weapon->fireRate) return false;
    const Vector3 toAttacker = attacker->position() - myTransform->position();
    // An attacker at the player's own position has no direction; the zero vector gives an angle
    // value of 0 instead of a division by zero.
    const Vector3 direction = toAttacker.magnitude() > 1e-5f ? toAttacker.normalized() : Vector3::zero;
    // This is a cosine, not degrees: 1 is straight ahead, 0 to the side, -1 behind. A
    // blockCoverage of 0.5 therefore blocks within 60 degrees of forward, and a lower value covers
    // more.
    blockAngle = Vector3::Dot(direction, myTransform->forward());
    if (weapon->blockCoverage >= blockAngle) return false;
    if (otherfx && weapon->blockSound) otherfx->PlayOneShot(weapon->blockSound);
    if (blockParticles && mainCamTransform) {
        const Transform& cam = *mainCamTransform;
        const bool thirdPerson = CameraControlComponent && CameraControlComponent->thirdPersonActive;
        const Vector3 at =
            thirdPerson
                ? myTransform->position() + cam.forward() * blockParticlesPos + myTransform->up() * 0.5f
                : cam.position() +
                      cam.forward() * (blockParticlesPos + (CameraControlComponent
                                                                ? CameraControlComponent->zoomDistance +
                                                                      CameraControlComponent->currentDistance
                                                                : 0.0f));
        blockParticles->transform().SetPosition(at);
        std::vector<ParticleSystem*> systems;
        blockParticles->GetComponentsInChildren(systems);
        for (ParticleSystem* system : systems)
            system->Emit(Mathf::RoundToInt(system->rateOverTime));
    }
    blockState = true;
    // With 0.8 a hit of 20 becomes 4. The value must not exceed 1, or the amount turns negative
    // and the hit would heal.
    amount *= 1.0f - weapon->blockDefenseAmt;
    return true;
}

void FPSPlayer::UpdateManagerText() {
    if (MultiPlayerManager::Instance)
        MultiPlayerManager::Instance->UpdateText();
    else
        GameManager::Instance->UpdateText();  // no manager at all: the caller's guard takes it
}

// Goes through two steps kept in the preferences, each stopping time with the panel: the first at
// 20 health or less, the second at 5 or less. From 25 straight down to 4 the first step comes up,
// and the second waits for a later hit that leaves the player above 1.
void FPSPlayer::AdrenalineTutorial() {
    // Only the campaign has the tutorial panel; stopping time without it would freeze a bot match.
    if (!GameManager::Instance) return;
    if (PlayerPrefs::GetInt("Injection") <= 0) return;
    const int step = PlayerPrefs::GetInt("AdrenalineTut");
    if (step == 2) return;
    if (hitPoints > 1.0f && hitPoints <= 20.0f && step != 1) {
        GameManager::Instance->ShowAdrenalineTutorial();
        Time::timeScale = 0.0f;
        PlayerPrefs::SetInt("AdrenalineTut", 1);
    } else if (step == 1 && hitPoints > 1.0f && hitPoints <= 5.0f) {
        GameManager::Instance->ShowAdrenalineTutorial();
        Time::timeScale = 0.0f;
        PlayerPrefs::SetInt("AdrenalineTut", 2);
    }
}

void FPSPlayer::ShowHealth(bool withFillImage) {
    // The label shows the rounded number while the colours test the exact one, so 25.4 reads 25
    // but is still yellow.
    const float shown = Mathf::Round(hitPoints);
    for (const Ref<GameObject>& label : {healthUiObj, healthUiObjShadow})
        if (auto* value = label ? label->GetComponent<HealthText>() : nullptr) value->healthGui = shown;
    const bool low = hitPoints <= 25.0f;
    const bool hurt = !low && hitPoints <= 40.0f;
    if (healthUiObj) {
        auto* text = healthUiObj->GetComponent<Text>();
        auto* value = healthUiObj->GetComponent<HealthText>();
        if (text)
            text->SetColor(low ? kLowHealth : hurt ? kHurtHealth : value ? value->textColor : Color::white);
    }
    if (!withFillImage) return;
    Image* fill = MultiPlayerManager::Instance ? MultiPlayerManager::Instance->playerHealthFillImage.get()
                  : GameManager::Instance      ? GameManager::Instance->playerHealthFillImage.get()
                                               : nullptr;
    if (fill) fill->SetColor(low ? kLowHealth : hurt ? kHurtHealth : kGoodHealth);
}

void FPSPlayer::PainFlash() {
    // A time scale other than exactly 1 skips the flash, so it stays out of bullet time and
    // stopped time.
    if (PlayerPrefs::GetInt("BloodEffect") != 1 || Time::timeScale != 1.0f) return;
    painFadeColor = PainColor;
    painFadeColor.a = PainColor.a + Random::value() * 0.1f;
    if (painFadeObj) painFadeObj->SetActive(true);
}

void FPSPlayer::CameraNudge() {
    if (!mainCamTransform || (CameraControlComponent && CameraControlComponent->thirdPersonActive)) return;
    // A kick of at least 50 either way, so a hit is always felt.
    auto kick = [] {
        int value = Random::Range(-100, 100);
        if (value >= 1 && value <= 49) value = 50;
        if (value >= -49 && value <= -1) value = -50;
        return static_cast<float>(value);
    };
    const float pitch = kick();
    const float yaw = kick();
    Transform& cam = *mainCamTransform;
    const Vector3 euler = cam.localRotation().eulerAngles();
    // Pitch and yaw are changed and roll is kept. The Slerp below goes a thousandth of the way, so
    // an 80 degree kick moves the view by about 0.08 degrees.
    const Quaternion target = Quaternion::Euler(euler.x - pitch, euler.y - yaw, euler.z);
    cam.SetLocalRotation(Quaternion::Slerp(cam.localRotation(), target, 0.001f));
}

void FPSPlayer::ReleaseBlockOnHit() {
    WeaponBehavior* weapon = WeaponBehaviorComponent.get();
    if (!weapon || !weapon->zoomIsBlock) return;
    // Dropping the zoom leaves blockState set after a blocked hit, and UpdateZoomButton refuses to
    // zoom until the button is let go. Without hitCancelsBlock the flag is cleared here, so a held
    // block goes on.
    if (weapon->hitCancelsBlock)
        ChangeZoomState(false);
    else
        blockState = false;
}
