/*
 * Answers whether an ad is ready, asks for loads and brings ads on screen. Banners are tracked by
 * a wanted flag and a position for each type, so a request can outlast the loading. The
 * full-screen kinds share ShowFullScreen, which checks the conditions, picks a loaded unit,
 * reserves the single show slot and presents the unit after a delay. The slot consists of
 * showInProgress and pendingShow, and the two must be set and cleared together. A refusal answers
 * the caller at once, while FinishShow frees the slot and answers a little later.
 */
#include "ads/AdMediationManager.h"
#include "foundation/services/RemoteConfigManager.h"
#include "platform/services/PartnerServices.h"
#include "platform/time/Time.h"

using Manager = AdMediationManager;

namespace {
// A back-fill switch allows only when remote configuration has it and it reads true.
bool BackfillAllowed(const char* key) {
    RemoteConfigManager* remote = RemoteConfigManager::Instance();
    // No service or no key means no, the opposite of RemoteAllows. A substitute ad is used only
    // when it has been switched on expressly.
    if (!remote || !remote->HasRemoteConfigValue(key)) return false;
    bool allowed = false;
    remote->GetRemoteConfig(key, RemoteConfig_Type::Boolean, allowed);
    return allowed;
}

// Both keys are registered with the default "False" by the remote configuration part, so back-fill
// starts off.
constexpr const char* kInterstitialBackfill = "isInterstitialStaticBackfillToInterstitial";
constexpr const char* kRewardedBackfill = "isRewardedInterstitialBackfillToRewarded";
// After a close or a failed show, the caller hears of it once the SDK's window is gone.
constexpr float kAfterAdDelay = 0.2f;

Manager::AdKind KindOf(Manager::InterstitialType type) {
    return type == Manager::InterstitialType::interstitialStatic ? Manager::AdKind::InterstitialStatic
                                                                 : Manager::AdKind::Interstitial;
}

// The banner kind of a banner type; false for the custom banner (its own component shows it) and for values
// that are no banner type.
bool BannerKindOf(Manager::BannerType type, Manager::AdKind& kind, std::size_t& index) {
    // The distance from SmallBannerType serves as both the kind and the array index, so the type
    // after it gives 1. AdKind must therefore number its banner kinds from zero in the order of
    // BannerType. On a false return kind and index stay unset and must not be read.
    const int value = static_cast<int>(type) - static_cast<int>(Manager::BannerType::SmallBannerType);
    if (value < 0 || value >= static_cast<int>(Manager::AdKind::CustomBanner)) return false;
    index = static_cast<std::size_t>(value);
    kind = static_cast<Manager::AdKind>(value);
    return true;
}

Manager::AdKind KindOf(Manager::RewardedType type) {
    return type == Manager::RewardedType::rewardedInterstitial ? Manager::AdKind::RewardedInterstitial
                                                               : Manager::AdKind::Rewarded;
}
}  // namespace

// --- Banners ---

bool Manager::IsBannerLoaded(BannerType type, bool loadIfNotLoaded, bool isShowAfterLoad) {
    // Reports the state at this moment. When nothing is loaded it may start a load, but it still
    // returns false, so the caller has to ask again.
    AdKind kind;
    std::size_t index;
    if (!BannerKindOf(type, kind, index)) return false;
    // One loaded unit of the kind is enough, whichever identifier it has.
    for (const auto& [key, unit] : BannerData)
        if (unit.kind == kind && unit.loaded) return true;
    if (loadIfNotLoaded) LoadKind(kind, NameOf(type), "", nullptr, isShowAfterLoad);
    return false;
}

bool Manager::IsBannerShowing(BannerType type) const {
    AdKind kind;
    std::size_t index;
    // The order matters, because index has a value only when BannerKindOf returned true. The flag
    // says the banner is wanted, so this can be true while the banner is still loading.
    return BannerKindOf(type, kind, index) && bannerShown[index];
}

void Manager::LoadBanner(BannerType type, bool isShowAfterLoad) {
    AdKind kind;
    std::size_t index;
    if (!BannerKindOf(type, kind, index)) return;
    LoadKind(kind, NameOf(type), "", nullptr, isShowAfterLoad);
}

// Notes that the banner is wanted and shows a loaded unit, or asks for a load that shows it later.
// The checks come before the flags are set, so a refused call leaves the earlier position and
// wanted state alone.
void Manager::ShowBanner(BannerType type, BannerPosition position) {
    try {
        AdKind kind;
        std::size_t index;
        if (!BannerKindOf(type, kind, index)) return;
        const std::string name = NameOf(type);
        if (!IsInternetConnection()) {
            ShowDebugLog("No " + name + " Shown.\nReason : No Internet");
            return;
        }
        // Hands over a callback that repeats this call with the same type and position. The rest
        // of this call is given up.
        if (!CheckInitialization(false, [this, type, position] { ShowBanner(type, position); })) {
            ShowDebugLog("No " + name + " Shown.\nReason : No SDK Initilized.");
            return;
        }
        if (IsLowMemory(NoSmallBannerBelow)) {
            ShowDebugLog("No " + name + " Shown.\nReason : Low Memory");
            return;
        }
        if (!RemoteAllows(Info(kind).loadSwitch)) {
            ShowDebugLog("No " + name + " Shown.\nReason : RemoteConfig Not Allowed.");
            return;
        }
        // Recorded before a unit is looked for, so that position and wish are in place even if the
        // banner has yet to load. HideBanner clears the wish again.
        bannerPosition[index] = position;
        bannerShown[index] = true;
        AdService& sdk = PartnerServices::Ads();
        for (auto& [key, unit] : BannerData) {
            // Takes the first loaded unit and returns after it, so one call does not bring up two
            // banners of a kind.
            if (unit.kind != kind || !unit.loaded) continue;
            // The place is set before the show, so a unit last used elsewhere does not come up at
            // its old position.
            sdk.SetPosition(unit.handle, ToSdkPosition(position));
            sdk.Show(unit.handle);
            // HideBanner finds its units by this flag. The loaded flag stays set, so the banner
            // can be shown again without a new load.
            unit.showing = true;
            ShowDebugLog("Show " + name + "\nID: " + key);
            return;
        }
        // Nothing loaded yet: the banner comes up as soon as it loads, unless hidden meanwhile.
        LoadKind(kind, name, "", nullptr, true);
    } catch (const std::exception& e) {
        SendExceptionToCrashReports(e, "", "ShowBanner");
    }
}

void Manager::HideBanner(BannerType type) {
    try {
        AdKind kind;
        std::size_t index;
        if (!BannerKindOf(type, kind, index)) return;
        // Cleared before the units are looked at, so hiding also withdraws a banner that was asked
        // for but is not on screen yet.
        bannerShown[index] = false;
        AdService& sdk = PartnerServices::Ads();
        for (auto& [key, unit] : BannerData) {
            // Goes through the whole map without stopping at the first match, so that no showing
            // unit of the kind is left behind.
            if (unit.kind != kind || !unit.showing) continue;
            sdk.Hide(unit.handle);
            unit.showing = false;
        }
    } catch (const std::exception& e) {
        SendExceptionToCrashReports(e, "", "HideBanner");
    }
}

void Manager::HideBanners() {
    // Going through HideBanner for each type also withdraws banners that are still loading, and a
    // failure in one type does not keep the others on screen.
    for (BannerType type :
         {BannerType::SmallBannerType, BannerType::SmallBannerGamePlayType, BannerType::LargeBannerType,
          BannerType::AdaptiveBannerType, BannerType::SmartBannerType, BannerType::CustomBannerType})
        HideBanner(type);
}

// --- Queries and loads of the full-screen kinds ---

bool Manager::IsInterstitialLoaded(InterstitialType type, bool onlyCheckThisTypeOfAd, bool loadIfNotLoaded,
                                   std::string_view specificID) {
    // Without a connection the answer is no even if an ad is already loaded, and no load is
    // started.
    if (!IsInternetConnection()) return false;
    const AdKind kind = KindOf(type);
    if (FindLoaded(kind, specificID)) return true;
    // The static ad can stand in for the video one, not the reverse. The caller must not have
    // asked for this exact type, and the back-fill switch must be on.
    if (kind == AdKind::Interstitial && !onlyCheckThisTypeOfAd && BackfillAllowed(kInterstitialBackfill) &&
        FindLoaded(AdKind::InterstitialStatic, specificID))
        return true;
    if (loadIfNotLoaded) LoadInterstitial(InterstitialType::interstitial, specificID);
    return false;
}

void Manager::LoadInterstitial(InterstitialType type, std::string_view specificID) {
    // Starts from the type asked for and may be changed below, so the name passed to LoadKind is
    // taken from the final kind and not from the type.
    AdKind kind = KindOf(type);
    // The video interstitial falls to the static one when it has no identifiers or memory is short.
    if (kind == AdKind::Interstitial &&
        (!isInterstitialIdAvailable || interstitialID.empty() || IsLowMemory(NoInterstitialStaticAbove)))
        kind = AdKind::InterstitialStatic;
    LoadKind(kind, kind == AdKind::Interstitial ? "interstitial" : "interstitialStatic", specificID, nullptr);
}

bool Manager::IsRewardedLoaded(RewardedType type, bool onlyCheckThisTypeOfAd, bool loadIfNotLoaded,
                               std::string_view specificID) {
    // The same pattern as for interstitials: connection first, then the exact kind, then the
    // substitute if it is allowed, then a load.
    if (!IsInternetConnection()) return false;
    const AdKind kind = KindOf(type);
    if (FindLoaded(kind, specificID)) return true;
    // Only the rewarded video has a substitute. A caller asking for the rewarded interstitial gets
    // that kind or nothing.
    if (kind == AdKind::Rewarded && !onlyCheckThisTypeOfAd && BackfillAllowed(kRewardedBackfill) &&
        FindLoaded(AdKind::RewardedInterstitial, specificID))
        return true;
    if (loadIfNotLoaded) LoadRewardedAd(type, specificID);
    return false;
}

void Manager::LoadRewardedAd(RewardedType type, std::string_view specificID) {
    LoadKind(KindOf(type), NameOf(type), specificID, nullptr);
}

bool Manager::IsNativeLoaded(bool loadIfNotLoaded, bool isShowAfterLoad, std::string_view specificID,
                             bool isFullScreenNative, bool isFullScreenPriorityCheck) {
    (void)isShowAfterLoad;
    (void)isFullScreenPriorityCheck;
    if (!IsInternetConnection()) return false;
    // Full-screen and ordinary native ads are separate kinds, so a loaded unit of one does not
    // satisfy a question about the other.
    const AdKind kind = isFullScreenNative ? AdKind::NativeOverlayFullScreen : AdKind::NativeOverlay;
    if (FindLoaded(kind, specificID)) return true;
    if (loadIfNotLoaded) LoadKind(kind, Info(kind).prefix, specificID, nullptr);
    return false;
}

bool Manager::IsAppOpenAdLoaded(bool loadIfNotLoaded, std::string_view specificID) {
    if (!IsInternetConnection()) return false;
    if (FindLoaded(AdKind::AppOpen, specificID)) return true;
    // The load runs on its own, and this call still answers false.
    if (loadIfNotLoaded) LoadAppOpenAd(specificID);
    return false;
}

void Manager::LoadAppOpenAd(std::string_view specificID) {
    LoadKind(AdKind::AppOpen, "AppOpen", specificID, nullptr);
}

// --- Show roads ---

void Manager::ShowInterstitial(InterstitialType type, float afterAdTimeScale,
                               std::function<void(bool)> actionAfterAd, std::string_view specificID,
                               float loadingAdBGTimer, bool showAdBreak, bool isShowAdForcefully) {
    (void)showAdBreak;
    (void)isShowAdForcefully;
    // Passes true for setsTimeScale, so the game runs at afterAdTimeScale from the moment the show
    // is accepted, and a refusal sets it as well.
    ShowFullScreen(KindOf(type), NameOf(type), std::move(actionAfterAd), specificID, loadingAdBGTimer, true,
                   afterAdTimeScale);
}

void Manager::ShowRewardedAd(RewardedType type, std::function<void(bool)> actionAfterAd,
                             std::string_view specificID, float loadingAdBGTimer, bool showAdBreak) {
    (void)showAdBreak;
    // Passes false for setsTimeScale, so a refusal leaves the game's speed alone. The present
    // scale is handed over merely to fill the argument.
    ShowFullScreen(KindOf(type), NameOf(type), std::move(actionAfterAd), specificID, loadingAdBGTimer, false,
                   Time::timeScale);
}

void Manager::ShowNativeFullScreen(float timeScale, std::function<void(bool)> actionAfterAd,
                                   std::string_view specificID, float loadingAdBGTimer, bool showAdBreak) {
    (void)showAdBreak;
    // Treated like an interstitial as far as the time scale goes: the caller's value is applied on
    // acceptance and on refusal.
    ShowFullScreen(AdKind::NativeOverlayFullScreen, "NativeOverlayFullScreen", std::move(actionAfterAd),
                   specificID, loadingAdBGTimer, true, timeScale);
}

void Manager::ShowAppOpenAd(std::function<void(bool)> actionAfterAd, std::string_view specificID,
                            float loadingAdBGTimer, bool showAdBreak, bool isShowAdForcefully) {
    (void)showAdBreak;
    (void)isShowAdForcefully;
    // Like a rewarded ad, an app-open ad leaves the time scale as it is when the show is accepted
    // or refused.
    ShowFullScreen(AdKind::AppOpen, "AppOpen", std::move(actionAfterAd), specificID, loadingAdBGTimer, false,
                   Time::timeScale);
}

// The common end for a show that does not start. The time scale is set before the action runs, so
// the caller's code already sees the speed it asked for. The action runs inside the call, before
// the show method returns, and an empty one is skipped.
void Manager::Refuse(std::function<void(bool)>& action, bool setsTimeScale, float timeScale,
                     const std::string& why) {
    ShowDebugLog(why);
    if (setsTimeScale) Time::timeScale = timeScale;
    if (action) action(false);
}

// The one road for full-screen ads. It has two halves: the checks and the reservation run now, and
// the presentation runs after a delay in the lambda. The unit may change in between, so the second
// half looks everything up afresh.
void Manager::ShowFullScreen(AdKind kind, std::string_view logName, std::function<void(bool)> action,
                             std::string_view specificID, float loadingTimer, bool setsTimeScale,
                             float timeScale) {
    const KindInfo& info = Info(kind);
    const std::string name(logName);
    try {
        if (!IsInternetConnection())
            return Refuse(action, setsTimeScale, timeScale, "No " + name + " Shown.\nReason : No Internet");
        // Each kind names its own floor through a member pointer, so a floor changed by remote
        // configuration counts from the next show.
        if (IsLowMemory(this->*info.floor))
            return Refuse(action, setsTimeScale, timeScale, "No " + name + " Shown.\nReason : Low Memory");
        if (!RemoteAllows(info.loadSwitch))
            return Refuse(action, setsTimeScale, timeScale,
                          "No " + name + " Shown.\nReason : RemoteConfig Not Allowed.");
        // One full-screen ad at a time: a second caller hears no at once, the first still gets its answer.
        if (showInProgress)
            return Refuse(action, setsTimeScale, timeScale,
                          "No " + name + " Shown.\nReason : Another Ad Is Showing.");
        // The exact kind comes first, and a substitute is tried only when it has nothing loaded.
        // With a static ad as substitute, the rest of the road uses the static unit's key and
        // kind.
        AdUnit* unit = FindLoaded(kind, specificID);
        if (!unit && kind == AdKind::Interstitial && BackfillAllowed(kInterstitialBackfill))
            unit = FindLoaded(AdKind::InterstitialStatic, specificID);
        if (!unit && kind == AdKind::Rewarded && BackfillAllowed(kRewardedBackfill))
            unit = FindLoaded(AdKind::RewardedInterstitial, specificID);
        if (!unit) {
            // Asks for a load so that a later attempt can succeed, and refuses this one without
            // waiting for it.
            LoadKind(kind, name, "", nullptr);
            return Refuse(action, setsTimeScale, timeScale,
                          "No " + name + " Available.\nReason : No Any Ad Available.");
        }
        // From here on the slot is taken. Both halves of the road must release it, or later shows
        // would be refused as "Another Ad Is Showing".
        showInProgress = true;
        pendingShow = PendingShow{unit->key, std::move(action), timeScale, !setsTimeScale, false, false};
        IsSdkShowingFullScreenAd = true;
        IsAppOpenCanShow = false;
        // Saved before the line below changes the scale. If the game runs at 0.5 and the caller
        // asks for 1, then 0.5 is kept here and 1 is applied.
        lastTimeScale = Time::timeScale;
        if (setsTimeScale) Time::timeScale = timeScale;
        // Key and kind are copied because the pointer to the unit may no longer be valid once the
        // delay has passed.
        const std::string key = unit->key;
        const AdKind unitKind = unit->kind;
        // The wait is the caller's timer if it is above zero, otherwise loadingAdTimeDelay. A
        // timer of 1.5 waits 1.5, and 0 takes the general delay.
        ActionsPerformWithDelay(
            [this, key, unitKind] {
                // Uses the unit's own kind, which differs from the requested one after a
                // back-fill. The requested kind could lead to the wrong registry.
                std::map<std::string, AdUnit>& registry = RegistryOf(unitKind);
                auto found = registry.find(key);
                // The key is compared with pendingShow as well, so a delayed call whose
                // reservation has been replaced does not present its unit.
                if (found == registry.end() || !found->second.loaded || pendingShow.key != key) {
                    // The unit went while the show waited: the road ends as a refusal does.
                    ShowDebugLog("No " + std::string(Info(unitKind).prefix) + " Available");
                    IsSdkShowingFullScreenAd = false;
                    // Goes back to the saved scale when the show was to restore it, otherwise to
                    // the one the caller wanted after the ad.
                    Time::timeScale =
                        pendingShow.restoresTimeScale ? lastTimeScale : pendingShow.afterAdTimeScale;
                    // The action is moved out and the slot freed before it is called, so the
                    // action can start another show without being refused.
                    auto pending = std::move(pendingShow.action);
                    pendingShow = {};
                    showInProgress = false;
                    if (pending) pending(false);
                    return;
                }
                found->second.showing = true;
                // A unit is used up by its show. Clearing the flag before the SDK call keeps it
                // from being taken as ready a second time.
                found->second.loaded = false;
                ShowDebugLog("Show " + std::string(Info(unitKind).prefix) + "\nID: " + key);
                try {
                    PartnerServices::Ads().Show(found->second.handle);
                } catch (const std::exception& e) {
                    // A show the SDK refused by throwing ends as a failed show.
                    registry.erase(found);
                    IsSdkShowingFullScreenAd = false;
                    Time::timeScale = lastTimeScale;
                    FinishShow(false);
                    SendExceptionToCrashReports(e, "", "ShowAd");
                }
            },
            loadingTimer > 0.0f ? loadingTimer : loadingAdTimeDelay);
    } catch (const std::exception& e) {
        SendExceptionToCrashReports(e, "", "ShowAd");
    }
}

// Ends a show with its result. The slot is freed at once and the answer follows after
// kAfterAdDelay, so another show can be accepted in between.
void Manager::FinishShow(bool result) {
    // Moved out before pendingShow is reset, as the reset would otherwise discard it.
    std::function<void(bool)> action = std::move(pendingShow.action);
    pendingShow = {};
    showInProgress = false;
    // The delayed lambda carries its own action and result, so a new show that fills pendingShow
    // meanwhile can't mix up the two answers.
    if (action) ActionsPerformWithDelay([action, result] { action(result); }, kAfterAdDelay);
}
