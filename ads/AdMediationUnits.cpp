/*
 * Runs the life of an ad unit from load request to removal. LoadKind takes a kind through its
 * gates, and RequestUnit enters a record per identifier in the map that RegistryOf picks. SDK
 * events then arrive at OnAdEvent, which finds the record by its handle and passes it to the
 * handler for that event. Units that close, or fail to load or show, leave the map, after which
 * LoadKind may be started again. pendingShow tells the events of the show in progress from those
 * of other units.
 */
#include <algorithm>

#include "ads/AdMediationManager.h"
#include "platform/services/PartnerServices.h"
#include "platform/time/Time.h"

using Manager = AdMediationManager;

namespace {
bool IsBanner(Manager::AdKind kind) {
    return Manager::Info(kind).format == AdFormat::Banner;
}

// The enum value itself is the slot in bannerPosition and bannerShown, so reordering AdKind also
// moves the slots.
std::size_t BannerIndex(Manager::AdKind kind) {
    return static_cast<std::size_t>(kind);
}

}  // namespace

// All three middle-row positions become Center, so left and right are lost there. A value outside
// the enum leaves the switch and becomes Top.
AdPosition Manager::ToSdkPosition(BannerPosition position) {
    using P = Manager::BannerPosition;
    switch (position) {
        case P::TopLeft:
            return AdPosition::TopLeft;
        case P::TopCenter:
            return AdPosition::Top;
        case P::TopRight:
            return AdPosition::TopRight;
        case P::Centered:
        case P::CenterLeft:
        case P::CenterRight:
            return AdPosition::Center;
        case P::BottomLeft:
            return AdPosition::BottomLeft;
        case P::BottomCenter:
            return AdPosition::Bottom;
        case P::BottomRight:
            return AdPosition::BottomRight;
    }
    return AdPosition::Top;
}

// Banner kinds share one map and the two native kinds another; the rest share AdvertisementData.
// As a map can hold several kinds, FindLoaded also compares unit.kind.
std::map<std::string, Manager::AdUnit>& Manager::RegistryOf(AdKind kind) {
    if (IsBanner(kind)) return BannerData;
    if (kind == AdKind::NativeOverlay || kind == AdKind::NativeOverlayFullScreen) return NativeData;
    return AdvertisementData;
}

// KindInfo holds pointers to this manager's members, so the same steps serve different kinds. A
// gate that refuses ends the attempt. Only CheckInitialization is handed retry; a load stopped by
// missing internet, low memory or remote config is not queued here.
void Manager::LoadKind(AdKind kind, std::string_view logName, std::string_view specificID,
                       std::function<void()> retry, bool showAfterLoad) {
    try {
        const KindInfo& info = Info(kind);
        // The retry closure can outlive the text behind the caller's string_view, so it captures
        // owned copies of the name and id.
        const std::string name(logName);
        if (!IsInternetConnection()) {
            ShowDebugLog("No " + name + " Load.\nReason : No Internet.");
            return;
        }
        if (!retry) {
            std::string id(specificID);
            retry = [this, kind, name, id, showAfterLoad] {
                LoadKind(kind, name, id, nullptr, showAfterLoad);
            };
        }
        if (!CheckInitialization(false, retry)) {
            ShowDebugLog("No " + name + " Load.\nReason : No SDK Initilized.");
            return;
        }
        if (IsLowMemory(this->*info.floor)) {
            ShowDebugLog("No " + name + " Load.\nReason : Low Available Memory");
            return;
        }
        if (!RemoteAllows(info.loadSwitch)) {
            ShowDebugLog("No " + name + " Load.\nReason : RemoteConfig Not Allowed.\nKey: " +
                         info.loadSwitch + ", value :" + "False");
            return;
        }
        const std::vector<std::string>& ids = this->*info.ids;
        // Unlike the gates above, this exit writes no log line.
        if (!(this->*info.available) || ids.empty()) return;
        for (std::size_t index = 0; index < ids.size(); ++index) {
            std::string id = ids[index];
            if (id.empty() || !IsValidID(id, info.prefix)) continue;
            // specificID is a substring filter: "77" lets through both "a77" and "b770". An empty
            // one filters nothing.
            if (!specificID.empty() && id.find(specificID) == std::string::npos) continue;
            // index counts skipped identifiers too, so an id keeps the same key from call to call
            // while the list is unchanged.
            RequestUnit(info, index, std::move(id), showAfterLoad);
        }
    } catch (const std::exception& e) {
        SendExceptionToCrashReports(e, "", "LoadAd");
    }
}

void Manager::RequestUnit(const KindInfo& info, std::size_t index, std::string id, bool showAfterLoad) {
    // Prefix P, index 1 and id X give the key "P_1_:X". The index keeps an id listed twice as two
    // separate units.
    const std::string key = std::string(info.prefix) + "_" + std::to_string(index) + "_:" + id;
    std::map<std::string, AdUnit>& registry = RegistryOf(info.kind);
    // A key already present belongs to a unit that has been requested and not yet removed, so
    // repeated loads or several retries landing together send no second request for it.
    if (registry.count(key)) return;
    AdUnit unit;
    unit.kind = info.kind;
    unit.key = key;
    unit.id = id;
    unit.showAfterLoad = showAfterLoad;
    AdService& sdk = PartnerServices::Ads();
    registry[key] = unit;
    const AdHandle handle =
        info.format == AdFormat::Banner
            ? sdk.LoadBanner(id, info.bannerSize, ToSdkPosition(bannerPosition[BannerIndex(info.kind)]))
            : sdk.Load(info.format, id);
    // The map may have changed during the SDK call, so the entry is looked up again by key; if it
    // has gone, the handle is dropped.
    if (auto found = registry.find(key); found != registry.end()) found->second.handle = handle;
    ShowDebugLog("Load " + std::string(info.prefix) + "\nID: " + key);
    SendAnalytics(info.event, ParameterKey::myParameter, ParameterValue::AdRequestSend);
}

// The pointer leads into a map node. It survives inserts and erases of other units, but not the
// erase of its own key.
Manager::AdUnit* Manager::FindByHandle(AdHandle handle) {
    for (auto* registry : {&BannerData, &NativeData, &AdvertisementData})
        for (auto& [key, unit] : *registry)
            if (unit.handle == handle) return &unit;
    return nullptr;
}

// A specificID is searched for in the whole key, so it can also match the prefix or index. Units
// already showing are passed over.
Manager::AdUnit* Manager::FindLoaded(AdKind kind, std::string_view specificID) {
    std::map<std::string, AdUnit>& registry = RegistryOf(kind);
    auto usable = [kind](const AdUnit& unit) { return unit.kind == kind && unit.loaded && !unit.showing; };
    if (!specificID.empty()) {
        for (auto& [key, unit] : registry)
            if (usable(unit) && key.find(specificID) != std::string::npos) return &unit;
        return nullptr;
    }
    // The identifier listed first wins when several units of a kind are loaded.
    for (const std::string& id : this->*Info(kind).ids)
        for (auto& [key, unit] : registry)
            if (usable(unit) && !id.empty() && key.find(id) != std::string::npos) return &unit;
    // Reached when no listed identifier matches a usable unit, for instance after the list was
    // replaced. Keys sort as text, so "P_10_" comes before "P_2_".
    for (auto& [key, unit] : registry)
        if (usable(unit)) return &unit;
    return nullptr;
}

void Manager::OnAdEvent(const AdEvent& event) {
    try {
        AdUnit* unit = FindByHandle(event.handle);
        // Events for a unit that has already been erased end here.
        if (!unit) return;
        switch (event.kind) {
            case AdEventKind::Loaded:
                OnLoaded(*unit, event);
                break;
            case AdEventKind::FailedToLoad:
                OnLoadFailed(*unit, event);
                break;
            case AdEventKind::Opened:
                // Another unit's Opened event is still sent to analytics, but does not stop the
                // game.
                if (pendingShow.key == unit->key) {
                    pendingShow.opened = true;
                    // The ad covers the game: it stands still until the ad closes.
                    Time::timeScale = 0.0f;
                }
                SendAnalytics(std::string(NameOf(Info(unit->kind).event)) + "_Show");
                break;
            case AdEventKind::Impression:
                break;
            case AdEventKind::Paid:
                OnPaid(*unit, event);
                break;
            case AdEventKind::EarnedReward:
                if (pendingShow.key == unit->key) {
                    // OnClosed reads this flag as the result of the show. The delayed GetReward
                    // runs on its own and does not wait for Closed.
                    pendingShow.earned = true;
                    ActionsPerformWithDelay([this] { GetReward(); }, 0.2f);
                }
                break;
            case AdEventKind::Closed:
                OnClosed(*unit);
                break;
            case AdEventKind::FailedToShow:
                OnShowFailed(*unit, event);
                break;
        }
    } catch (const std::exception& e) {
        SendExceptionToCrashReports(e, "", "OnAdEvent");
    }
}

void Manager::OnLoaded(AdUnit& unit, const AdEvent& event) {
    unit.loaded = true;
    unit.response = event.response;
    // A success clears the doubled delay, so the kind's next failure waits autoReloadAdTime again.
    retryDelay.erase(unit.kind);
    ShowDebugLog(std::string(Info(unit.kind).prefix) + " Loaded.\nID: " + unit.key);
    SendAnalytics(Info(unit.kind).event, ParameterKey::myParameter, ParameterValue::AdRequestSuccess);
    // showAfterLoad dates from the request, while bannerShown and the position are read now, so
    // changes made during the load count.
    if (IsBanner(unit.kind) && unit.showAfterLoad && bannerShown[BannerIndex(unit.kind)]) {
        AdService& sdk = PartnerServices::Ads();
        sdk.SetPosition(unit.handle, ToSdkPosition(bannerPosition[BannerIndex(unit.kind)]));
        sdk.Show(unit.handle);
        unit.showing = true;
    }
}

// Takes the unit by value because the erase below destroys the map's own record, while its key and
// kind are still needed.
void Manager::OnLoadFailed(AdUnit unit, const AdEvent& event) {
    RegistryOf(unit.kind).erase(unit.key);
    ShowDebugLog(std::string(Info(unit.kind).prefix) + " Failed To Load.\nID: " + unit.key +
                     "\nError : " + event.error.message,
                 LogType::Error);
    SendAnalytics(Info(unit.kind).event, ParameterKey::myParameter, ParameterValue::AdRequestFail);
    if (!IsBanner(unit.kind) && isAutoReload) RetryLoad(unit.kind);
}

void Manager::RetryLoad(AdKind kind) {
    // With autoReloadAdTime 10 and maxReloadAdTime 60, failures in a row wait 10, 20, 40, 60 and
    // 60. The delay belongs to the kind, so two of its units failing together wait 10 and 20.
    auto found = retryDelay.find(kind);
    const float delay = found == retryDelay.end() ? autoReloadAdTime : found->second;
    // Each failure in a row waits twice as long, up to the longest wait.
    retryDelay[kind] = std::min(delay * 2.0f, maxReloadAdTime);
    ActionsPerformWithDelay([this, kind] { LoadKind(kind, Info(kind).prefix, "", nullptr); }, delay);
}

bool Manager::ReloadsAfterShow(AdKind kind) const {
    switch (kind) {
        case AdKind::Interstitial:
        case AdKind::InterstitialStatic:
            return isInterstitialReloadAfterShow;
        case AdKind::Rewarded:
        case AdKind::RewardedInterstitial:
            return isRewardedReloadAfterShow;
        case AdKind::AppOpen:
            return isAppOpenReloadAfterShow;
        case AdKind::NativeOverlayFullScreen:
            return true;
        // NativeOverlay and the banner kinds end up here and are not replaced after a show.
        default:
            return false;
    }
}

void Manager::ReloadAfterShow(AdKind kind) {
    if (isAutoReload && ReloadsAfterShow(kind)) LoadKind(kind, Info(kind).prefix, "", nullptr);
}

void Manager::OnClosed(AdUnit& unit) {
    // Copies are taken first, because erasing the key leaves the unit reference dangling.
    const AdKind kind = unit.kind;
    const std::string key = unit.key;
    const AdHandle handle = unit.handle;
    RegistryOf(kind).erase(key);
    PartnerServices::Ads().Destroy(handle);
    ShowDebugLog(std::string(Info(kind).prefix) + " Closed.\nID: " + key);
    if (pendingShow.key == key) {
        IsSdkShowingFullScreenAd = false;
        // Set before FinishShow, so a time scale changed during that call is not overwritten here.
        Time::timeScale = pendingShow.restoresTimeScale ? lastTimeScale : pendingShow.afterAdTimeScale;
        // Rewarded kinds succeed only if EarnedReward came before Closed; for other kinds, closing
        // is enough.
        const bool rewards = kind == AdKind::Rewarded || kind == AdKind::RewardedInterstitial;
        FinishShow(rewards ? pendingShow.earned : true);
    }
    // The old key was erased above; otherwise RequestUnit would take it for a duplicate and skip
    // the load.
    ReloadAfterShow(kind);
}

void Manager::OnShowFailed(AdUnit& unit, const AdEvent& event) {
    const AdKind kind = unit.kind;
    const std::string key = unit.key;
    const AdHandle handle = unit.handle;
    RegistryOf(kind).erase(key);
    PartnerServices::Ads().Destroy(handle);
    ShowDebugLog(
        std::string(Info(kind).prefix) + " Failed To Show.\nID: " + key + "\nError : " + event.error.message,
        LogType::Error);
    if (pendingShow.key == key) {
        IsSdkShowingFullScreenAd = false;
        // A failed show goes back to lastTimeScale whatever afterAdTimeScale asked for.
        Time::timeScale = lastTimeScale;
        FinishShow(false);
    }
    ReloadAfterShow(kind);
}
