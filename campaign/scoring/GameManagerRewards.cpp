// The complete panel's rewarded extras: the free secret (gadgets or the level's gold once more) and the
// doubled reward, each paid by the ad layer's reward dispatcher once its rewarded ad has been watched.
#include <string>

#include "ads/AdsManager.h"
#include "campaign/GameManager.h"
#include "foundation/AudioManager.h"
#include "foundation/services/RemoteConfigManager.h"
#include "menu/MenuKeys.h"
#include "platform/math/Random.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Selectable.h"

namespace {
constexpr float kDoubleRewardPanelDelay = 2.0f;
constexpr std::string_view kShownGold = "OnlyShowGOld";
constexpr std::string_view kShownSecretPoints = "OnlyShowSp";

void Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void AddToKey(std::string_view key, int amount) {
    PlayerPrefs::SetInt(key, PlayerPrefs::GetInt(key) + amount);
}

AudioManager* Sound() {
    return AudioManager::instance.get();
}

// An ad closed before its end pays nothing, and its request must not wait for the next ad to pay it.
AdsManager::AfterAd ForgetUnless(Ref<GameManager> manager, bool GameManager::*request) {
    return [manager, request](bool watched) {
        if (!watched && manager) manager.get()->*request = false;
    };
}
}  // namespace

void GameManager::_FreeSecretButton() {
    if (AudioManager* sound = Sound()) sound->NormalClick();
    AdsManager* ads = AdsManager::Instance();
    if (!ads || !ads->IsRewardedLoaded()) return;
    freeSecretButtonPressed = true;
    if (freeSecretVideoButton) freeSecretVideoButton->interactable = false;
    ads->ShowRewardedAd(ForgetUnless(this, &GameManager::freeSecretButtonPressed));
}

void GameManager::SecretReward() {
    std::string told;
    switch (Random::Range(0, 3)) {
        case 2:
            AddToKey(MenuKeys::Grenade, 2);
            told = "You have been Rewarded\t<size=70><color=orange>2 Explosive-G65!</color></size>";
            break;
        case 1:
            AddToKey(MenuKeys::Injection, 2);
            told = "You have been Rewarded\t<size=70><color=orange>2 Adrenaline-H25!</color></size>";
            break;
        default:
            // The level's gold a second time.
            AddToKey(MenuKeys::Gold, gold);
            told = "You have been Rewarded with\t <size=70><color=orange>Double Gold!</color></size>";
            break;
    }
    if (rewardText) rewardText->SetText(told);
    if (AdsManager* ads = AdsManager::Instance())
        ads->ShowBanner(AdsManager::BannerType::SmallBannerType, AdsManager::BannerPosition::TopCenter);
    Show(videoRewardPanel, true);
}

void GameManager::_CloseVideoRewardPanel() {
    bool mirrored = false;
    if (RemoteConfigManager* remote = RemoteConfigManager::Instance())
        remote->GetRemoteConfig(RemoteConfig_Key_Enum::Change_Comp_Fail_Paused_Layout,
                                RemoteConfig_Type::Boolean, mirrored);
    if (AdsManager* ads = AdsManager::Instance())
        ads->ShowBanner(
            AdsManager::BannerType::LargeBannerType,
            mirrored ? AdsManager::BannerPosition::BottomRight : AdsManager::BannerPosition::BottomLeft);
    if (AudioManager* sound = Sound()) sound->BackButtonClick();
    Show(videoRewardPanel, false);
}

// Without an ad to watch the offer says so, rather than leave a request for some later ad to pay.
void GameManager::_DoubleRewardButton() {
    if (AudioManager* sound = Sound()) sound->NormalClick();
    AdsManager* ads = AdsManager::Instance();
    if (!ads || !ads->IsRewardedLoaded()) {
        Show(doubleRewardNotAvailable, true);
        return;
    }
    doubleRewardButtonPressed = true;
    isBannerLoaded = false;
    ads->ShowRewardedAd(ForgetUnless(this, &GameManager::doubleRewardButtonPressed));
}

// The offer shows this level's reward twice over: the level has paid it once, the ad pays it again.
void GameManager::DoubleRewardByAd() {
    AddToKey(MenuKeys::Gold, gold);
    AddToKey(MenuKeys::SecretPoints, sp);
    PlayerPrefs::SetInt(kShownGold, gold);
    PlayerPrefs::SetInt(kShownSecretPoints, sp);
    // Paid once per level: the bar that offers it goes.
    Show(MultipleReward, false);
    DoubleReward();
}

// Shows what the reward bar (or the doubled reward) has just paid.
void GameManager::DoubleReward() {
    gold = PlayerPrefs::GetInt(kShownGold);
    sp = PlayerPrefs::GetInt(kShownSecretPoints);
    if (levelCompletePanel && levelCompletePanel->activeSelf()) {
        levelCompletePanel->SetActive(false);
        levelCompletePanel->SetActive(true);
    }
    if (doubleGoldPanelText) doubleGoldPanelText->SetText(std::to_string(gold));
    if (doubleSPPanelText) doubleSPPanelText->SetText(std::to_string(sp));
    Invoke("ShowDoubleRewardPanel", kDoubleRewardPanelDelay);
}

void GameManager::ShowDoubleRewardPanel() {
    Show(doubleRewardPanel, true);
    if (AudioManager* sound = Sound()) sound->YoureWelcomeClick();
}

void GameManager::OKDoubleRewardPanel() {
    Show(doubleRewardPanel, false);
    if (AudioManager* sound = Sound()) sound->NormalClick();
}

void GameManager::DoubleRewardNotAvailable() {
    Show(doubleRewardNotAvailable, false);
}
