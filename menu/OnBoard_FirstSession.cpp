/*
 * Decides whether an interstitial shows before `action` goes on. The two public rules each read
 * their own pair of remote switches and end in PlayRule, which hands `action` to the ads manager
 * or calls it with false, then switches the object off. `_Instance` is set in Start and cleared by
 * OnDestroy or a static reset.
 */
#include "menu/OnBoard_FirstSession.h"

#include <string>

#include "ads/AdsManager.h"
#include "foundation/services/RemoteConfigManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"

Ref<OnBoard_FirstSession> OnBoard_FirstSession::_Instance;

namespace {
[[maybe_unused]] const bool kRegistered =
    (StaticReset::Register("OnBoard_FirstSession", [] { OnBoard_FirstSession::_Instance = nullptr; }), true);

// Stays false when there is no remote config manager, so the switch then counts as off.
bool RemoteBool(RemoteConfig_Key_Enum key) {
    bool value = false;
    if (RemoteConfigManager* remote = RemoteConfigManager::Instance())
        remote->GetRemoteConfig(key, RemoteConfig_Type::Boolean, value);
    return value;
}
}  // namespace

void OnBoard_FirstSession::Start() {
    _Instance = this;
}

void OnBoard_FirstSession::OnDestroy() {
    // Only the published instance clears the pointer, so a late destroy of an older one leaves its
    // successor in place.
    if (_Instance.get() == this) _Instance = nullptr;
}

void OnBoard_FirstSession::OnboardingNewUserAdsShow(std::function<void(bool)> action) {
    PlayRule(RemoteBool(RemoteConfig_Key_Enum::HF_InterAd_NewUser),
             RemoteBool(RemoteConfig_Key_Enum::InterAd_NewUser), std::move(action));
}

void OnBoard_FirstSession::OnboardingResessionAdsShow(std::function<void(bool)> action) {
    Debug::Log(" Resseion Ad Count: " + std::to_string(AdCount));
    PlayRule(RemoteBool(RemoteConfig_Key_Enum::HF_InterAd_ReSession),
             RemoteBool(RemoteConfig_Key_Enum::InterAd_ReSession), std::move(action));
}

// One panel or none went by: no ad. Otherwise the high-floor interstitial when its switch is on, else
// the ordinary one when its switch is on; a switch on with nothing loaded shows no ad either.
void OnBoard_FirstSession::PlayRule(bool highFloorAllowed, bool ordinaryAllowed,
                                    std::function<void(bool)> action) {
    AdsManager* ads = AdsManager::Instance();
    const bool tryAd = AdCount > 1 && (highFloorAllowed || ordinaryAllowed) && ads;
    // The high-floor switch wins when both are on, and the ordinary ad is then not tried as a
    // fallback.
    const bool highFloor = highFloorAllowed;
    if (tryAd && ads->IsInterstitialLoaded(highFloor)) {
        ads->ShowInterstitial(highFloor, 1.0f, std::move(action));
        gameObject().SetActive(false);
        return;
    }
    if (action) action(false);
    gameObject().SetActive(false);
}
