// Kills to the quota, the head-shot and triple-kill badges, the forced end after the kill camera, and
// the level's completion with its statistics, event and the switch-off of the rig.
#include <array>
#include <exception>
#include <string>

#include "campaign/GameManager.h"
#include "foundation/AudioManager.h"
#include "foundation/FPSCounter.h"
#include "foundation/services/AnalyticsManager.h"
#include "foundation/services/InAppReviewManager.h"
#include "menu/LevelSelectionNew.h"
#include "menu/MenuKeys.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/services/VendorServices.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "player/FPSPlayer.h"
#include "player/camera/CameraControl.h"
#include "player/camera/SmoothMouseLook.h"
#include "player/weapons/Ironsights.h"
#include "player/weapons/PlayerWeapons.h"
#include "player/weapons/WeaponBehavior.h"
#include "player/weapons/WeaponEffects.h"

namespace {
constexpr float kBadgeDelay = 0.3f;
constexpr float kForcedEndDelay = 7.5f;
// The saved weapon keys run from number 0 to 24, each made of the prefix and the number.
constexpr int kOwnedGunSlots = 25;

void AddToKey(std::string_view key, int amount) {
    PlayerPrefs::SetInt(key, PlayerPrefs::GetInt(key) + amount);
}

// Only a stored value of exactly 1 counts as owned, so a key that was never written adds nothing.
int OwnedGuns() {
    int owned = 0;
    for (int n = 0; n < kOwnedGunSlots; ++n)
        if (PlayerPrefs::GetInt(std::string(MenuKeys::WeaponPrefix) + std::to_string(n)) == 1) ++owned;
    return owned;
}

// The store review is asked for once in the life of the installation, after the third level.
void AskForReviewOnce(std::string_view levelKey) {
    // Both tests must pass: the stored level number is exactly 3 and the flag is still 0. The flag
    // is written before the manager is looked up, so the single request is used up even when there
    // is no manager to show it.
    if (PlayerPrefs::GetInt(levelKey) != 3 || PlayerPrefs::GetInt("OnceReviewCall") != 0) return;
    PlayerPrefs::SetInt("OnceReviewCall", 1);
    if (InAppReviewManager* review = InAppReviewManager::Instance()) review->Review();
}
}  // namespace

// Counts one kill and ends the level when the quota is met. Kills reported after a win or a loss
// are dropped, which also keeps CompleteLevel from running twice through here.
void GameManager::OnEnemyKilled() {
    if (isLevelCompleted || isLevelFailed) return;
    const int mode = LevelSelectionNew::modeSelection;
    // The last two soldiers are fought to the closing theme.
    if (totalEnemies - enemyKilled <= 2 &&
        (mode == LevelSelectionNew::ASSAULT ||
         (mode == LevelSelectionNew::COVERSTRIKE && AudioManager::instance)))
        PlayMusic(sniperBackground);
    // Raised only after the music test, which therefore sees the count before this kill: of ten
    // soldiers, the ninth to fall gives 10 - 8 = 2 and is the first to call for the theme.
    ++enemyKilled;
    // The triple is counted over the whole level, at kills 3, 6, 9 and so on, however much time
    // lies between them.
    if (mode == LevelSelectionNew::ASSAULT && enemyKilled % 3 == 0)
        Invoke("ActivetripleKillBadge", kBadgeDelay);
    // Assigned rather than incremented, so the objective follows enemyKilled even when the forced
    // end has moved that count.
    objectiveStats[isMinKills] = enemyKilled;
    if (fpsPlayer) UpdateText();
    if (totalEnemies - enemyKilled > 0) return;
    CompleteLevel();
}

// Records the head shot only; the kill itself is counted by OnEnemyKilled. One counter goes out
// with the completion event, the other feeds the objectives.
void GameManager::ShowHeadShotAnim() {
    ++headShot;
    ++objectiveStats[isHeadShot];
    Invoke("ActiveHeadshotBadge", kBadgeDelay);
}

void GameManager::ActiveHeadshotBadge() {
    if (headShotAnim) headShotAnim->SetActive(true);
}

void GameManager::ActivetripleKillBadge() {
    if (tripleKillAnim) tripleKillAnim->SetActive(true);
}

void GameManager::ForceEndGame() {
    StartCoroutine("ForceEndGame", ForceEndGameRoutine());
}

// The kill camera ends the level itself when the last kill it showed was never counted; the count
// then stands at the quota, as the HUD shows it.
Routine GameManager::ForceEndGameRoutine() {
    co_await WaitForSecondsRealtime(kForcedEndDelay);
    // The level may have ended in the usual way during the wait, and then there is nothing left to
    // force.
    if (isLevelCompleted || isLevelFailed) co_return;
    // One short of the quota, because OnEnemyKilled adds the last kill itself: with ten soldiers
    // the count is set to 9, becomes 10 there, and none remain, so the level completes by the
    // normal path.
    enemyKilled = totalEnemies - 1;
    OnEnemyKilled();
}

// Changes the music one real second after the win. When the closing clip is already set on the
// source, the routine stops there, and the child of normalFPS is left as it was.
Routine GameManager::CompletionMusic() {
    co_await WaitForSecondsRealtime(1.0f);
    AudioManager* sound = AudioManager::instance.get();
    if (!sound || !sound->backgroundMusicSouce || sound->backgroundMusicSouce->clip() == gameplay_2)
        co_return;
    PlayMusic(gameplay_2);
    if (LevelSelectionNew::modeSelection != LevelSelectionNew::COVERSTRIKE && normalFPS &&
        normalFPS->transform().childCount() > 2)
        normalFPS->transform().GetChild(2)->gameObject().SetActive(false);
}

// Clears the screen for the last-bullet view: HUD, player camera, gun and weapon handling go off,
// and the separate player model comes on. Nothing here turns them back on or ends the level.
void GameManager::ShowLastBullet(const Vector3& point) {
    const bool cover = LevelSelectionNew::modeSelection == LevelSelectionNew::COVERSTRIKE;
    if (Ref<GameObject> hud = cover ? fpsUICanvasPanel1 : fpsUICanvasPanel) hud->SetActive(false);
    lastBulletPoint = point;
    if (fpsCamera) fpsCamera->SetEnabled(false);
    if (fpsPlayer && fpsPlayer->WeaponBehaviorComponent) {
        WeaponBehavior& gun = *fpsPlayer->WeaponBehaviorComponent;
        gun.SetEnabled(false);
        // Child index 3 exists only when there are at least four children, hence the count test.
        if (gun.transform().childCount() > 3) gun.transform().GetChild(3)->gameObject().SetActive(false);
    }
    if (fpsPlayer && fpsPlayer->PlayerWeaponsComponent) fpsPlayer->PlayerWeaponsComponent->SetEnabled(false);
    if (gamePlayPanel) gamePlayPanel->SetActive(false);
    if (playerModelLastBullet) playerModelLastBullet->SetActive(true);
}

// The order of these steps matters, as later ones read what earlier ones set. An exception skips
// the remaining steps and is only logged.
void GameManager::CompleteLevel() {
    try {
        StartCoroutine("CompletionMusic", CompletionMusic());
        if (fpsPlayer) fpsPlayer->invulnerable = true;
        // Must come before the completion event, which sends weaponCount.
        weaponCount += OwnedGuns();
        if (_heliObject) _heliObject->SetActive(false);
        // The markers are drawn over the whole screen, not on the HUD canvas: they go with the fight.
        DisableHudIcons();
        // From here on further kills, the health test and the forced loss all return early, so the
        // win cannot turn into a loss.
        isLevelCompleted = true;
        // Taken at the win itself, so the waits of the reward sequence do not count in the seconds
        // reported for the level.
        endPlayTime = Time::time;
        const int mode = LevelSelectionNew::modeSelection;
        if (mode == LevelSelectionNew::ASSAULT) SaveDifficultySample(false);
        AddToKey("MissionComplete_Session", 1);
        AddToKey("MissionComplete", 1);
        // Sent before the branches below reset "Death", so the event carries the losses counted so
        // far: after two losses and a win it sends 2, and only then does the key return to 0.
        SendLevelCompleteEvent();
        if (mode == LevelSelectionNew::ASSAULT) {
            AskForReviewOnce(MenuKeys::CurrentLevel);
            PlayerPrefs::SetInt("Death", 0);
        } else if (mode == LevelSelectionNew::COVERSTRIKE) {
            PlayerPrefs::SetInt("Death", 0);
            PlayerPrefs::SetInt("TotalWaves", 0);
        } else if (mode == LevelSelectionNew::SNIPER) {
            PlayerPrefs::SetInt("Death", 0);
            AskForReviewOnce(MenuKeys::SniperCurrentLevel);
        }
        SwitchRigOff();
        // Comes last, when the statistics are stored and the controls are off, since it starts the
        // reward sequence or the lucky boxes.
        LevelEndStep();
    } catch (const std::exception& error) {
        Debug::LogWarning(std::string("level completion stopped: ") + error.what());
    }
}

void GameManager::SendLevelCompleteEvent() const {
    if (!AnalyticsManager::IsInitialized()) return;
    const int mode = LevelSelectionNew::modeSelection;
    const char* name = mode == LevelSelectionNew::ASSAULT       ? "LevelCompleteAssaultMode"
                       : mode == LevelSelectionNew::COVERSTRIKE ? "LevelCompleteCSMode"
                       : mode == LevelSelectionNew::SNIPER      ? "LevelCompleteSniperMode"
                                                                : nullptr;
    // A mode without a name in the list above sends no event.
    if (!name) return;
    const int level = mode == LevelSelectionNew::ASSAULT ? levelIndexAnalytics : sniperLevelIndex;
    // Whole-number average of bullets per soldier: 47 bullets for 10 soldiers gives 4. A quota of
    // zero gives 0 instead of a division by zero.
    const int bullets = totalEnemies == 0 ? 0 : WeaponBehavior::bulletCount / totalEnemies;
    const auto* counter = GetComponent<FPSCounter>();
    const std::array parameters = {
        AnalyticsParameter::Long("level_index", level),
        AnalyticsParameter::Long("Death", PlayerPrefs::GetInt("Death")),
        AnalyticsParameter::Double("Health", fpsPlayer ? fpsPlayer->hitPoints : 0.0f),
        AnalyticsParameter::Long("Bullets", bullets),
        AnalyticsParameter::Double("Time", PlayedTime()),
        AnalyticsParameter::Long("Injection", PlayerPrefs::GetInt(MenuKeys::Injection)),
        AnalyticsParameter::Long("Grenade", PlayerPrefs::GetInt(MenuKeys::Grenade)),
        AnalyticsParameter::Long("HeadShot", headShot),
        AnalyticsParameter::Long("WeaponCount", weaponCount),
        AnalyticsParameter::Double("AverageFPS", counter ? counter->avgFPS : 0.0f)};
    VendorServices::Analytics().LogEvent(name, parameters);
}

// The won player can no longer aim or fire; the controls of the mode go.
void GameManager::SwitchRigOff() {
    const int mode = LevelSelectionNew::modeSelection;
    // Cover strike hides its controls and returns, so the player's components below are switched
    // off only in the other modes.
    if (mode == LevelSelectionNew::COVERSTRIKE) {
        if (coverStrikeControls) coverStrikeControls->SetActive(false);
        return;
    }
    if (fpsPlayer) {
        if (fpsPlayer->IronsightsComponent) fpsPlayer->IronsightsComponent->SetEnabled(false);
        if (fpsPlayer->PlayerWeaponsComponent) fpsPlayer->PlayerWeaponsComponent->SetEnabled(false);
        if (fpsPlayer->WeaponEffectsComponent) fpsPlayer->WeaponEffectsComponent->SetEnabled(false);
    }
    if (mode == LevelSelectionNew::SNIPER && sniperControls) sniperControls->SetActive(false);
    if (mode == LevelSelectionNew::ASSAULT && assaultControls) assaultControls->SetActive(false);
    // Only Assault also stops the camera's own control component, if the main camera has one.
    if (mode == LevelSelectionNew::ASSAULT && mainCamera)
        if (auto* control = mainCamera->GetComponent<CameraControl>()) control->SetEnabled(false);
}
