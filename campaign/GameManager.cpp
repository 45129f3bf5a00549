/*
 * Holds the campaign manager's shared state and its life cycle, in which one instance at a time
 * owns the level. OnEnable claims Instance and runs the set-up, Start then starts the level,
 * OnDisable drops pending timed steps and OnDestroy gives Instance up. With runsCampaignLevel off,
 * Instance is still claimed but neither set-up nor start runs. Work for neighbouring systems
 * leaves through the static Hooks, which default to the manager's own methods, to the player's
 * inventory or to nothing. Delegates, flags and hooks are static, so they outlast a manager and
 * return to their starting values through StaticReset.
 */
#include "campaign/GameManager.h"

#include <cstdio>

#include "campaign/levels/CampaignMode.h"
#include "platform/core/StaticReset.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "player/FPSPlayer.h"
#include "player/weapons/PlayerWeapons.h"

Ref<GameManager> GameManager::Instance;
GameManager::BulletReaction GameManager::firstBulletDelegate;
GameManager::BulletReaction GameManager::secondBulletDelegate;
GameManager::BulletReaction GameManager::soldierAnimResetDelegate;
bool GameManager::isFirstNade = true;
bool GameManager::isFirstFire = true;
int GameManager::totalFiringAgents = 0;
bool GameManager::purchaseButtonPresed = false;
int GameManager::currentPopupIndex = 0;

namespace {
// The level's own progress road and the player's weapon inventory, unless a test puts its own in.
void UnlockNext(GameManager& manager) {
    manager.UnlockNextLevel();
}
void NextLevel(GameManager& manager) {
    manager._NextButton();
}
void RestartLevel(GameManager& manager) {
    manager._RestartButton();
}
// The first filled slot decides; with no inventory or only empty slots the answer is false.
bool InventoryOffersRewardGun() {
    const PlayerWeapons* weapons = PlayerWeapons::instance.get();
    if (!weapons) return false;
    for (const Ref<GameObject>& gun : weapons->rewardGun)
        if (gun) return true;
    return false;
}
void PickLuckyGun() {
    if (PlayerWeapons* weapons = PlayerWeapons::instance.get()) weapons->CheckLevelEndLuckyGun();
}
}  // namespace

// These starting values and the ones in Reset must stay the same, or a static reset would leave
// other hooks in place than a fresh start does.
std::function<void(GameManager&)> GameManager::Hooks::unlockNextLevel = UnlockNext;
std::function<void(GameManager&)> GameManager::Hooks::nextLevel = NextLevel;
std::function<void(GameManager&)> GameManager::Hooks::restartLevel = RestartLevel;
std::function<bool()> GameManager::Hooks::rewardGunOffered = InventoryOffersRewardGun;
std::function<void()> GameManager::Hooks::pickLuckyGun = PickLuckyGun;
// The last three start empty. Calling an empty std::function throws, so a caller has to test them
// first.
std::function<void()> GameManager::Hooks::grantLuckyGun;
std::function<void()> GameManager::Hooks::grantStartGun;
std::function<void(const GameManager::LevelOutcome&)> GameManager::Hooks::levelEnded;

void GameManager::Hooks::Reset() {
    unlockNextLevel = UnlockNext;
    nextLevel = NextLevel;
    restartLevel = RestartLevel;
    rewardGunOffered = InventoryOffersRewardGun;
    pickLuckyGun = PickLuckyGun;
    grantLuckyGun = nullptr;
    grantStartGun = nullptr;
    levelEnded = nullptr;
}

namespace {
// The comma expression exists to run Register during static initialisation. A new static of this
// class needs its own line in the handler, or its value carries over a reset.
[[maybe_unused]] const bool kRegistered =
    (StaticReset::Register("GameManager",
                           [] {
                               GameManager::Instance = nullptr;
                               GameManager::Hooks::Reset();
                               GameManager::firstBulletDelegate.Clear();
                               GameManager::secondBulletDelegate.Clear();
                               GameManager::soldierAnimResetDelegate.Clear();
                               GameManager::isFirstNade = true;
                               GameManager::isFirstFire = true;
                               GameManager::totalFiringAgents = 0;
                               GameManager::purchaseButtonPresed = false;
                               GameManager::currentPopupIndex = 0;
                           }),
     true);
}  // namespace

std::string GameManager::LevelOutcome::Line() const {
    char buffer[200];
    // snprintf cuts the line at 199 characters instead of overrunning the buffer. The temporary
    // string behind c_str lives until the call has returned.
    std::snprintf(buffer, sizeof buffer,
                  "level %s %d %s at %.2f s: kills %d, experience %d, gold %d, secretPoints %d",
                  std::string(CampaignMode::Name(mode)).c_str(), level, won ? "won" : "failed",
                  static_cast<double>(seconds), kills, experience, gold, secretPoints);
    return buffer;
}

const MessageTable& GameManager::Messages() const {
    // Built on the first call and then shared by all managers, so an entry names a method and not
    // an object. The base class's table is passed in, which keeps its entries reachable.
    static const MessageTable table(
        Behaviour::Messages(),
        {MessageEntry::Of("ActiveHeadshotBadge", &GameManager::ActiveHeadshotBadge),
         MessageEntry::Of("ActivetripleKillBadge", &GameManager::ActivetripleKillBadge),
         MessageEntry::Of("EnableLevelEndpanelAfterDelay", &GameManager::EnableLevelEndpanelAfterDelay),
         MessageEntry::Of("TimeScaleToZero", &GameManager::TimeScaleToZero),
         MessageEntry::Of("ShowBanner", &GameManager::ShowBanner),
         MessageEntry::Of("StartSuspenseSound", &GameManager::StartSuspenseSound),
         MessageEntry::Of("EnablingFPS", &GameManager::EnablingFPS),
         // The HUD's, the end screens' and the gun rewards' timed steps.
         MessageEntry::Of("AllowDelayedSound", &GameManager::AllowDelayedSound),
         MessageEntry::Of("EnableHudIcons", &GameManager::EnableHudIcons),
         MessageEntry::Of("StartTime", &GameManager::StartTime),
         MessageEntry::Of("DelayedAddsShowBanner", &GameManager::DelayedAddsShowBanner),
         MessageEntry::Of("ShowLargeBanner_LC", &GameManager::ShowLargeBanner_LC),
         MessageEntry::Of("SetTimeAfterHeadStartPanel", &GameManager::SetTimeAfterHeadStartPanel),
         MessageEntry::Of("EnableLuckyBoxGunRewardPanel", &GameManager::EnableLuckyBoxGunRewardPanel),
         MessageEntry::Of("DisableLevelEndSuccessRewardPanel",
                          &GameManager::DisableLevelEndSuccessRewardPanel),
         // The fail road, the revive and the doubled reward.
         MessageEntry::Of("LF_Loadingtxthide", &GameManager::LF_Loadingtxthide),
         MessageEntry::Of("ShowDoubleRewardPanel", &GameManager::ShowDoubleRewardPanel)});
    return table;
}

// A second manager woken while one runs leaves at once, before it touches anything the live level
// holds (its shot handlers among them).
void GameManager::OnEnable() {
    if (Instance && Instance.get() != this) {
        GameObject::Destroy(gameObject());
        return;
    }
    Instance = this;
    if (runsCampaignLevel) SetUpLevel();
}

// A duplicate turned away in OnEnable never took Instance, so the second test keeps it from
// starting the level again should its Start still run.
void GameManager::Start() {
    if (runsCampaignLevel && Instance.get() == this) StartLevel();
}

void GameManager::OnDisable() {
    CancelInvoke();
    // The storm lasts while the level runs; a switched-off manager keeps its routines otherwise.
    StopCoroutine("Thunder");
}

void GameManager::OnDestroy() {
    // A duplicate is destroyed while another manager holds Instance; without the test its end
    // would empty the live level's entry.
    if (Instance == this) Instance = nullptr;
}

void GameManager::ShowAdrenalineTutorial() {
    if (adrenalineTutorialPanel) adrenalineTutorialPanel->SetActive(true);
}

void GameManager::HideAdrenalineTutorial() {
    // Set before the panel is looked at, so time runs again even when no panel is assigned.
    Time::timeScale = 1.0f;
    if (adrenalineTutorialPanel) adrenalineTutorialPanel->SetActive(false);
}

float GameManager::PlayedTime() const {
    // A start at 12.0 and a clock of 95.4 give 83.4 seconds.
    return Time::time - startPlayTime;
}
