/*
 * Connects the ad manager with remote configuration in both directions.
 * AddRemoteValueToRemoteConfig first registers the keys with their defaults, taken partly from the
 * manager's fields. Once values have arrived, RemoteConfigSuccessTrigger copies them back into
 * those fields, from unit identifiers and memory floors to switches and timers, and then starts
 * the first loads. A key that is absent leaves its field as it was, so the built-in settings keep
 * working without remote data. RemoteAllows and IsValidID answer separate questions, whether a
 * load switch is on and whether an identifier has the right form.
 */
#include <algorithm>
#include <array>
#include <charconv>
#include <nlohmann/json.hpp>

#include "ads/AdMediationManager.h"
#include "foundation/services/RemoteConfigManager.h"
#include "platform/core/Log.h"
#include "platform/services/ConfigText.h"
#include "platform/store/PlayerPrefs.h"

using Manager = AdMediationManager;

namespace {
// When a key is registered: always, with the kind's identifiers, with the memory floors, with the watchdog.
enum class When { Always, IdsAvailable, MemoryFloors, Watchdog };

// One row of the registration table. The row count in the array's type has to match the rows: a
// larger count would leave rows with a null key, and a smaller one does not compile.
struct RemoteKey {
    const char* key;
    // Checked against the manager's flags at registration, so a key whose flag is off is not
    // registered at all.
    When when;
    Manager::AdKind kind;  // the kind whose availability flag decides (IdsAvailable only)
};

using K = Manager::AdKind;
// The ad kit's keys, in the order they are registered; the defaults come from the manager's fields.
constexpr std::array<RemoteKey, 46> kRemoteKeys = {{
    {"smallBannerAdIDRemoteValue", When::IdsAvailable, K::SmallBanner},
    {"smallBannerGamePlayAdIDRemoteValue", When::IdsAvailable, K::SmallBannerGamePlay},
    {"largeBannerAdIDRemoteValue", When::IdsAvailable, K::LargeBanner},
    {"adaptiveBannerAdIDRemoteValue", When::IdsAvailable, K::AdaptiveBanner},
    {"smartBannerAdIDRemoteValue", When::IdsAvailable, K::SmartBanner},
    {"nativeOverlayAdIDRemoteValue", When::IdsAvailable, K::NativeOverlay},
    {"nativeOverlayFullScreenAdIDRemoteValue", When::IdsAvailable, K::NativeOverlayFullScreen},
    {"customBannerAdIDRemoteValue", When::IdsAvailable, K::CustomBanner},
    {"interstitialAdIDRemoteValue", When::IdsAvailable, K::Interstitial},
    {"interstitialStaticAdIDRemoteValue", When::IdsAvailable, K::InterstitialStatic},
    {"rewardedAdIDRemoteValue", When::IdsAvailable, K::Rewarded},
    {"rewardedInterstitialAdIDRemoteValue", When::IdsAvailable, K::RewardedInterstitial},
    {"appOpenAdIDRemoteValue", When::IdsAvailable, K::AppOpen},
    {"InitilizationMemoryThreshold", When::MemoryFloors, K::AppOpen},
    {"BannerMemoryThreshold", When::MemoryFloors, K::AppOpen},
    {"InterstitialMemoryThreshold", When::MemoryFloors, K::AppOpen},
    {"RewardedMemoryThreshold", When::MemoryFloors, K::AppOpen},
    {"Anr_Supervisor", When::Watchdog, K::AppOpen},
    {"DebugLog", When::Always, K::AppOpen},
    {"isSmallBannerLoad", When::Always, K::AppOpen},
    {"isLargeBannerLoad", When::Always, K::AppOpen},
    {"isAdaptiveBannerLoad", When::Always, K::AppOpen},
    {"isSmartBannerLoad", When::Always, K::AppOpen},
    {"isCustomBannerLoad", When::Always, K::AppOpen},
    {"isNativeOverlayLoad", When::Always, K::AppOpen},
    {"isNativeOverlayFullScreenLoad", When::Always, K::AppOpen},
    {"isInterstitialLoad", When::Always, K::AppOpen},
    {"isInterstitialStaticLoad", When::Always, K::AppOpen},
    {"isRewardedLoad", When::Always, K::AppOpen},
    {"isRewardedInterstitialLoad", When::Always, K::AppOpen},
    {"isAppOpenLoad", When::Always, K::AppOpen},
    {"isInterstitialStaticBackfillToInterstitial", When::Always, K::AppOpen},
    {"isRewardedInterstitialBackfillToRewarded", When::Always, K::AppOpen},
    {"Loading_Ad_Default_Timer", When::Always, K::AppOpen},
    {"ROAS_Threshold_Revenue", When::Always, K::AppOpen},
    {"isAppOpenOrNativeOnAppStateChange", When::Always, K::AppOpen},
    {"isAppOpenOnAppStateChange", When::Always, K::AppOpen},
    {"isNativeReloadOnCTR", When::Always, K::AppOpen},
    {"isNativeFullScreenReloadOnCTR", When::Always, K::AppOpen},
    {"isNativeReloadOnNumberOfImpression", When::Always, K::AppOpen},
    {"isNativeFullScreenReloadOnNumberOfImpression", When::Always, K::AppOpen},
    {"nativeReloadOnNumberOfImpressionCount", When::Always, K::AppOpen},
    {"nativeFullScreenReloadOnNumberOfImpressionCount", When::Always, K::AppOpen},
    {"isSendAnalyticsToCrashReports", When::Always, K::AppOpen},
    {"isMemoryInfo", When::Always, K::AppOpen},
    {"focusInOutMinAdTimer", When::Always, K::AppOpen},
}};

// The identifier keys in the order the remote walk visits them.
constexpr std::array kIdWalk = {
    K::Interstitial,  K::InterstitialStatic,      K::Rewarded,    K::RewardedInterstitial, K::AppOpen,
    K::SmallBanner,   K::SmallBannerGamePlay,     K::LargeBanner, K::AdaptiveBanner,       K::SmartBanner,
    K::NativeOverlay, K::NativeOverlayFullScreen, K::CustomBanner};

// A float's shortest text with a point, as the default of a remote key ("0.2").
std::string FloatText(float value) {
    // The shortest form of a float needs far fewer than 32 characters, so the conversion can't run
    // out of room and its error code is dropped below.
    std::array<char, 32> text{};
    // The conversion works on the float itself. Widened to double first, 0.2f would come out as
    // 0.20000000298023224. It also ignores the locale, so the separator is not turned into a
    // comma.
    auto [end, code] = std::to_chars(text.data(), text.data() + text.size(), value);
    (void)code;
    // The conversion writes no terminating zero, so the length comes from the end pointer.
    return std::string(text.data(), end);
}

// Searching backwards from position 0 can match at the start alone, so a prefix further inside the
// text does not count.
bool StartsWithPrefix(const std::string& id) {
    return id.rfind(Manager::kUnitIdPrefix, 0) == 0;
}
}  // namespace

// Must run before the reads that expect a default to be present. It reads the manager's current
// fields, so values set before this call become the defaults and later changes don't reach them.
void Manager::AddRemoteValueToRemoteConfig() {
    RemoteConfigManager* remote = RemoteConfigManager::Instance();
    if (!remote) {
        ShowDebugLog("No RemoveValue Added.\nReason: RemoteConfig.Instance = null");
        return;
    }
    // Only keys whose default is neither empty nor "True" need a row, apart from "Anr_Supervisor",
    // which is spelled out. A new key that must start off has to be added here, or it is
    // registered as "True".
    const std::map<std::string, std::string, std::less<>> defaults = {
        {"InitilizationMemoryThreshold", std::to_string(NoInitilizationBelow)},
        {"BannerMemoryThreshold", std::to_string(NoSmallBannerBelow)},
        {"InterstitialMemoryThreshold", std::to_string(NoAnyInterstitialBelow)},
        {"RewardedMemoryThreshold", std::to_string(NoAnyRewardedBelow)},
        {"Anr_Supervisor", "True"},
        {"DebugLog", "False"},
        {"isInterstitialStaticBackfillToInterstitial", "False"},
        {"isRewardedInterstitialBackfillToRewarded", "False"},
        {"Loading_Ad_Default_Timer", FloatText(loadingAdTimeDelay)},
        {"ROAS_Threshold_Revenue", ConfigText::FromDouble(RevenueThreshold)},
        {"isNativeReloadOnCTR", "False"},
        {"isNativeFullScreenReloadOnCTR", "False"},
        {"isNativeReloadOnNumberOfImpression", "False"},
        {"isNativeFullScreenReloadOnNumberOfImpression", "False"},
        {"nativeReloadOnNumberOfImpressionCount", "5"},
        {"nativeFullScreenReloadOnNumberOfImpressionCount", "5"},
        {"isSendAnalyticsToCrashReports", "False"},
        {"isMemoryInfo", "False"},
        {"focusInOutMinAdTimer", "0"},
    };
    // The table's order is the registration order.
    for (const RemoteKey& entry : kRemoteKeys) {
        // An IdsAvailable row looks up its kind's availability flag through a member pointer. For
        // example, "appOpenAdIDRemoteValue" is registered when the AppOpen flag is set, whatever
        // the other kinds have.
        const bool registered = entry.when == When::Always ||
                                (entry.when == When::IdsAvailable && this->*Info(entry.kind).available) ||
                                (entry.when == When::MemoryFloors && isMemoryThreshold) ||
                                (entry.when == When::Watchdog && isANRSupervisor);
        // A key that already has a value is left alone, so a second call does not put a default
        // over it.
        if (!registered || remote->HasRemoteConfigValue(entry.key)) continue;
        // Three cases follow. "DebugLog" is found and gives "False", "rewardedAdIDRemoteValue" is
        // not found but is an identifier key and gives an empty text, and "isRewardedLoad" is
        // neither and gives "True".
        auto found = defaults.find(entry.key);
        // The identifier keys start empty; the load switches and app-state switches start on.
        const std::string value = found != defaults.end()            ? found->second
                                  : entry.when == When::IdsAvailable ? std::string()
                                                                     : std::string("True");
        remote->AddRemoteConfig(entry.key, value);
    }
}

// Meant to run when remote values have arrived. The settings are applied before the loads start,
// so that the first requests already use the new identifiers, floors and switches.
void Manager::RemoteConfigSuccessTrigger() {
    try {
        ShowDebugLog("RemoteConfig Triggered.");
        CheckNewIDReceivedFromRemote();
        CheckMemoryThreshold();
        CheckANRSupervisor();
        CheckDebugLog();
        UpdateRemote_Others();
        // If the SDK is ready the loads start at once. Otherwise they are left to a coroutine, and
        // this call returns without waiting.
        if (CheckInitialization(false, nullptr))
            LoadInitialAds();
        else
            StartCoroutine("LoadInitialAdIenum", LoadInitialAdIenum());
    } catch (const std::exception& e) {
        // The exception stops here and does not reach the caller. Steps that finished before it
        // keep their effect, and the later ones, the loads included, are skipped for this trigger.
        SendExceptionToCrashReports(e, "", "RemoteConfigSuccessTrigger");
    }
}

// Expects each key to hold JSON of the form {"ReceiveData":{"IDs":["first","second"]}} and
// rewrites that kind's identifier list in the manager. Kinds are handled one by one, so bad data
// for one leaves the others to go on. What was found is gathered into a single log text.
void Manager::CheckNewIDReceivedFromRemote() {
    RemoteConfigManager* remote = RemoteConfigManager::Instance();
    if (!remote) return;
    std::string text = "RemoteConfig Ad ID's Update Data\n\n";
    for (AdKind kind : kIdWalk) {
        const KindInfo& info = Info(kind);
        const std::string key = info.remoteIdKey;
        if (!remote->HasRemoteConfigValue(key)) {
            text += "No Remote Config Data Found: " + key + "\n\n";
            continue;
        }
        // The text is kept outside the try block so that the handler can quote it when parsing
        // fails.
        const std::string value = remote->GetRemoteConfig(key, false);
        // An empty text is not JSON. Without this check the parse would throw, and a kind that
        // simply has no data would be reported as invalid.
        if (value.empty()) {
            text += "No Remote Config Data Found against :" + key + "\n\n";
            continue;
        }
        try {
            const nlohmann::json record = nlohmann::json::parse(value);
            // Reading a missing key from a constant JSON object is not allowed, so each level is
            // tested before it is opened. Valid JSON of another shape is passed over without a
            // line in the log text.
            if (!record.is_object() || !record.contains("ReceiveData") || !record["ReceiveData"].is_object())
                continue;
            const nlohmann::json& received = record["ReceiveData"];
            // The list must also hold something, because the first identifier is read below
            // without a further check.
            if (!received.contains("IDs") || !received["IDs"].is_array() || received["IDs"].empty()) continue;
            // Converts the whole list before the manager's own is touched. An entry that is not a
            // string throws here and leaves the existing identifiers as they were.
            const auto ids = received["IDs"].get<std::vector<std::string>>();
            std::vector<std::string>& list = this->*info.ids;
            // Identifiers of the right form replace the built-in ones; others are added after them.
            if (StartsWithPrefix(ids.front())) list.clear();
            text += key + " Add ID's:\n";
            // Entries without the prefix are dropped one by one. With a good, a bad and a good
            // entry, the list is cleared and ends with the two good ones. With a bad entry first
            // and a good one second, the built-in identifiers stay and the good one follows them.
            for (const std::string& id : ids) {
                if (!StartsWithPrefix(id)) continue;
                list.push_back(id);
                text += id + "\n";
            }
            text += "\n";
        } catch (const std::exception& e) {
            // Notes the bad key and its raw text, then the walk goes on with the next kind.
            text += "Invalid Data '" + key + "' From Remote Config.\nData : " + value + "\n\n";
            SendExceptionToCrashReports(e, "", "CheckNewIDReceivedFromRemote");
        }
    }
    ShowDebugLog(text);
}

// Moves the floors that decide whether an ad may load or show. One remote number can set several
// fields, so kinds that share a floor stay in step.
void Manager::CheckMemoryThreshold() {
    RemoteConfigManager* remote = RemoteConfigManager::Instance();
    // Both flags must be on: one switches memory floors on at all, the other lets remote
    // configuration change them.
    if (!remote || !isMemoryThreshold || !isMemoryThresholdRemoteConfig) return;
    // Reads a key and hands the number to the given function. An absent key skips the call, so its
    // floors keep their present values.
    auto read = [remote](const char* key, auto apply) {
        if (!remote->HasRemoteConfigValue(key)) return;
        std::int64_t value = 0;
        remote->GetRemoteConfig(key, RemoteConfig_Type::Long, value);
        apply(static_cast<int>(value));
    };
    read("InitilizationMemoryThreshold", [this](int v) { NoInitilizationBelow = v; });
    // Banners and native ads share one floor.
    read("BannerMemoryThreshold", [this](int v) { NoSmallBannerBelow = NoNativeBelow = v; });
    // Also raises the limit under which the video interstitial gives way to the static one. A
    // remote value of 300 sets the interstitial and app-open floors to 300 and that limit to 400,
    // the figure LoadInterstitial passes to its memory test.
    read("InterstitialMemoryThreshold", [this](int v) {
        NoAnyInterstitialBelow = NoAppOpenBelow = v;
        NoInterstitialStaticAbove = v + 100;
    });
    // The same derivation for rewarded ads: 300 gives a floor of 300 and a limit of 400 for the
    // rewarded interstitial.
    read("RewardedMemoryThreshold", [this](int v) {
        NoAnyRewardedBelow = v;
        NoRewardedInterstitialAbove = v + 100;
    });
}

void Manager::CheckANRSupervisor() {
    // The watchdog itself comes with the not-responding supervisor; the switch is kept for it.
    RemoteConfigManager* remote = RemoteConfigManager::Instance();
    // The key is registered while isANRSupervisor is on, so its default "True" agrees with the
    // field until a remote value says otherwise.
    if (remote && remote->HasRemoteConfigValue("Anr_Supervisor"))
        remote->GetRemoteConfig("Anr_Supervisor", RemoteConfig_Type::Boolean, isANRSupervisor);
}

void Manager::CheckDebugLog() {
    RemoteConfigManager* remote = RemoteConfigManager::Instance();
    // Remote configuration may switch the log on, never off.
    if (isDebugLog || !remote || !remote->HasRemoteConfigValue("DebugLog")) return;
    // Reads straight into the field, which is known to be false at this point because of the check
    // above.
    remote->GetRemoteConfig("DebugLog", RemoteConfig_Type::Boolean, isDebugLog);
}

// Copies the remaining switches, counts and timers into the manager's fields. Each is tested for
// presence first, so one missing key does not disturb the rest.
void Manager::UpdateRemote_Others() {
    RemoteConfigManager* remote = RemoteConfigManager::Instance();
    if (!remote) return;
    // Takes the field by reference and writes to it directly. Without the key the field is not
    // touched.
    auto readBool = [remote](const char* key, bool& into) {
        if (remote->HasRemoteConfigValue(key)) remote->GetRemoteConfig(key, RemoteConfig_Type::Boolean, into);
    };
    auto readLong = [remote](const char* key, std::int64_t& into) {
        if (remote->HasRemoteConfigValue(key)) remote->GetRemoteConfig(key, RemoteConfig_Type::Long, into);
    };
    readBool(isSendAnalyticsToCrashReportsKey, isSendAnalyticsToCrashReports);
    // SendExceptionToCrashReports_Static reads this copy. It is set after the read above so that
    // both report roads follow the same switch.
    isSendAnalyticsToCrashReports_Static = isSendAnalyticsToCrashReports;
    if (remote->HasRemoteConfigValue("Loading_Ad_Default_Timer")) {
        // The field is a float but the value is read as a double, so it goes through a local.
        // Starting from the present delay keeps it if the read writes nothing.
        double timer = loadingAdTimeDelay;
        remote->GetRemoteConfig("Loading_Ad_Default_Timer", RemoteConfig_Type::Double, timer);
        // ShowFullScreen uses this delay when its caller gives no positive timer of its own.
        loadingAdTimeDelay = static_cast<float>(timer);
    }
    readBool("isMemoryInfo", isLowMemoryAnalytics);
    readBool("isInterstitialStaticBackfillToInterstitial", isInterstitialStaticBackfillToInterstitial);
    readBool("isRewardedInterstitialBackfillToRewarded", isRewardedInterstitialBackfillToRewarded);
    readBool("isAppOpenOrNativeOnAppStateChange", isAppOpenOrNativeOnAppStateChange);
    readBool("isAppOpenOnAppStateChange", isAppOpenOnAppStateChange);
    readBool("isNativeReloadOnCTR", isNativeReloadOnCTR);
    readBool("isNativeFullScreenReloadOnCTR", isNativeFullScreenReloadOnCTR);
    readBool("isNativeReloadOnNumberOfImpression", isNativeReloadOnNumberOfImpression);
    readBool("isNativeFullScreenReloadOnNumberOfImpression", isNativeFullScreenReloadOnNumberOfImpression);
    readLong("nativeReloadOnNumberOfImpressionCount", nativeReloadOnNumberOfImpressionCount);
    readLong("nativeFullScreenReloadOnNumberOfImpressionCount",
             nativeFullScreenReloadOnNumberOfImpressionCount);
    if (remote->HasRemoteConfigValue("focusInOutMinAdTimer"))
        remote->GetRemoteConfig("focusInOutMinAdTimer", RemoteConfig_Type::Double, focusInOutMinAdTimer);
}

// Tests an identifier's form and remembers the verdict. The type text itself is the preference
// key, so it must be different for each kind and must not clash with other stored keys. The value
// is 1 for valid and 0 for invalid.
bool Manager::IsValidID(std::string& id, std::string_view type) {
    const std::string key(type);
    // The first identifier tested on the device decides for its kind.
    if (PlayerPrefs::HasKey(key)) return PlayerPrefs::GetInt(key) != 0;
    // Removes spaces in the caller's own string, so "ab cd" comes back as "abcd" and the prefix
    // test sees the cleaned text.
    std::erase(id, ' ');
    if (!id.empty() && StartsWithPrefix(id)) {
        PlayerPrefs::SetInt(key, 1);
        return true;
    }
    Debug::LogError("Invalid ID Found Against '" + key + "'");
    // The refusal is stored too, so later calls for this type return false from the check at the
    // top without logging the error again.
    PlayerPrefs::SetInt(key, 0);
    return false;
}

// Answers for a load switch, and a missing service or key counts as yes. An ad kind is therefore
// held back only by a value that says so. The back-fill switches work the other way round.
bool Manager::RemoteAllows(const char* key) {
    RemoteConfigManager* remote = RemoteConfigManager::Instance();
    if (!remote || !remote->HasRemoteConfigValue(key)) return true;
    // Starts as true so that a read which writes nothing still allows.
    bool allowed = true;
    remote->GetRemoteConfig(key, RemoteConfig_Type::Boolean, allowed);
    return allowed;
}
