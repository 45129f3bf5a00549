/*
 * Chooses, when the panel is switched on, between loading at once, after a fixed wait or after an
 * interstitial. The choice runs as a coroutine, and its paths meet in gameplayload, called
 * directly or from the ad's callback.
 */
#include "menu/LoadingManager.h"

#include "ads/AdsManager.h"
#include "foundation/services/RemoteConfigManager.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PlayerPrefs.h"

namespace {
constexpr const char* kFirstLoadPassed = "LoadingAdNotShow_Once";

void Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

bool FirstLoadMayShowAd() {
    // Stays false when there is no remote manager, so the first load then goes without an ad.
    bool allowed = false;
    if (RemoteConfigManager* remote = RemoteConfigManager::Instance())
        remote->GetRemoteConfig(RemoteConfig_Key_Enum::Gameplay_Loading_Inter, RemoteConfig_Type::Boolean,
                                allowed);
    return allowed;
}
}  // namespace

void LoadingManager::OnEnable() {
    Show(LodingAfterAd, true);
    StartCoroutine("LoadScene", LoadScene());
}

void LoadingManager::OnDisable() {
    StopCoroutine("LoadScene");
}

Routine LoadingManager::LoadScene() {
    AdsManager* ads = AdsManager::Instance();
    if (ads) ads->ShowBanner(AdsManager::BannerType::LargeBannerType, AdsManager::BannerPosition::BottomLeft);
    if (!PlayerPrefs::HasKey(kFirstLoadPassed)) {
        // Stored before the wait, so a load broken off by closing the panel still counts as the
        // first.
        PlayerPrefs::SetInt(kFirstLoadPassed, 1);
        if (!FirstLoadMayShowAd()) {
            Show(LodingAfterAd, false);
            co_await WaitForSeconds(kFirstLoadWait);
            gameplayload();
            co_return;
        }
    }
    if (ads && ads->IsInterstitialLoaded(false)) {
        Ref<LoadingManager> self = this;
        // The result is ignored: the level loads whether or not the ad was shown properly. The
        // reference is tested because the panel may be gone by then.
        ads->ShowInterstitial(false, 1.0f, [self](bool) {
            if (self) self->gameplayload();
        });
        co_return;
    }
    gameplayload();
}

void LoadingManager::gameplayload() {
    Show(LodingAfterAd, false);
    SceneManager::LoadScene("Game");
}
