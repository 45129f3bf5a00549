#include "campaign/GameManager.h"

#include <string>

#include "platform/core/StaticReset.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "player/FPSPlayer.h"

Ref<GameManager> GameManager::Instance;
GameManager::BulletReaction GameManager::firstBulletDelegate;
GameManager::BulletReaction GameManager::secondBulletDelegate;

namespace {
[[maybe_unused]] const bool kRegistered =
    (StaticReset::Register("GameManager",
                           [] {
                               GameManager::Instance = nullptr;
                               GameManager::firstBulletDelegate.Clear();
                               GameManager::secondBulletDelegate.Clear();
                           }),
     true);
}  // namespace

void GameManager::Awake() {
    Instance = this;
}

void GameManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GameManager::UpdateText() {
    const FPSPlayer& player = *fpsPlayer;
    if (playerHealthFillImage) playerHealthFillImage->SetFillAmount(player.hitPoints / 100.0f);
    if (playerHealthText) playerHealthText->SetText(std::to_string(static_cast<int>(player.hitPoints)) + "%");
    if (grenadeText) grenadeText->SetText(std::to_string(PlayerPrefs::GetInt("Grenade")));
    if (adrenalineText) adrenalineText->SetText(std::to_string(PlayerPrefs::GetInt("Injection")));
}

void GameManager::ShowAdrenalineTutorial() {
    if (adrenalineTutorialPanel) adrenalineTutorialPanel->SetActive(true);
}

void GameManager::HideAdrenalineTutorial() {
    Time::timeScale = 1.0f;
    if (adrenalineTutorialPanel) adrenalineTutorialPanel->SetActive(false);
}
