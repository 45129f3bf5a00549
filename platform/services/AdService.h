#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

/// The kinds of ad the ad SDK serves.
enum class AdFormat { Banner, Interstitial, Rewarded, RewardedInterstitial, AppOpen, Native };
/// Banner sizes: the standard strip, the medium rectangle, and the two that follow the screen.
enum class BannerSize { Standard, MediumRectangle, Adaptive, Smart };
/// Where the SDK places a banner on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
/// How exact a paid impression's value is.
enum class AdPrecision { Unknown = 0, Estimated = 1, PublisherProvided = 2, Precise = 3 };
/// What an ad event reports.
enum class AdEventKind { Loaded, FailedToLoad, Opened, Impression, Paid, EarnedReward, Closed, FailedToShow };

/// The format's name ("Interstitial", ...).
const char* AdFormatName(AdFormat format);
/// The precision's name ("Precise", ...).
const char* AdPrecisionName(AdPrecision precision);
/// The event kind's name ("Loaded", ...).
const char* AdEventKindName(AdEventKind kind);

/// Error codes of failed loads and shows.
struct AdErrorCode {
    /// The SDK failed inside, or is not initialised.
    static constexpr int kInternal = 0;
    /// The request was malformed (an empty unit identifier, an unknown handle).
    static constexpr int kInvalidRequest = 1;
    /// The server could not be reached.
    static constexpr int kNetworkError = 2;
    /// No ad was available for the request.
    static constexpr int kNoFill = 3;
    /// Shown before it loaded, or after it was shown.
    static constexpr int kNotReady = 4;
};

/// Why a load or a show failed.
struct AdError {
    /// One of AdErrorCode.
    int code = AdErrorCode::kInternal;
    /// The SDK's text.
    std::string message;
};

/// What one impression paid.
struct AdValue {
    /// The value in micro-units of the currency (a 64-bit integer, as the SDK reports it).
    std::int64_t valueMicros = 0;
    /// ISO 4217 code of the currency.
    std::string currencyCode;
    /// How exact the value is.
    AdPrecision precision = AdPrecision::Unknown;
};

/// The mediated source that served a loaded ad.
struct AdSourceInfo {
    /// The source's name, identifier, instance name and instance identifier.
    std::string adSourceName, adSourceId, adSourceInstanceName, adSourceInstanceId;
};

/// The response to a load that filled.
struct AdResponseInfo {
    /// The SDK's identifier of the response.
    std::string responseId;
    /// The source whose ad was loaded.
    AdSourceInfo loadedAdapter;
    /// Extras of the mediation ("mediation_group_name", "mediation_ab_test_name", ...).
    std::map<std::string, std::string> extras;
};

/// The reward a rewarded ad pays once watched.
struct AdReward {
    /// The reward's type and amount as set up on the ad unit.
    std::string type;
    double amount = 0.0;
};

/// The SDK's handle of one ad object (one load of one unit); 0 is never a handle.
using AdHandle = std::uint64_t;

/// One event of an ad object, with what the event kind carries.
struct AdEvent {
    AdEventKind kind = AdEventKind::Loaded;
    /// The ad object and what it was loaded for.
    AdHandle handle = 0;
    AdFormat format = AdFormat::Interstitial;
    std::string unitId;
    /// FailedToLoad, FailedToShow.
    AdError error;
    /// Paid.
    AdValue value;
    /// Loaded, Paid: the response of the load.
    AdResponseInfo response;
    /// EarnedReward.
    AdReward reward;
};

/// The SDK's state after initialisation: each mediation adapter's name and whether it is ready.
struct AdInitStatus {
    std::map<std::string, bool> adapters;
};

/// How initialisation ended: the status, or none when it failed. Called on a thread of the SDK.
using AdInitCompletion = std::function<void(const std::optional<AdInitStatus>& status)>;
/// The game's handler of every ad event. Called on a thread of the SDK, never the main thread.
using AdEventHandler = std::function<void(const AdEvent& event)>;

/// The ad SDK: initialised once, it loads ads by unit identifier into ad objects, shows them, and reports
/// every load, show, close, reward and paid impression to one handler from its own threads.
class AdService {
public:
    virtual ~AdService() = default;
    /// Initialises the SDK for the app; `completion` learns the outcome later.
    virtual void Initialize(std::string_view appId, AdInitCompletion completion) = 0;
    /// The handler of every ad event from now on (replaces the last one).
    virtual void SetEventHandler(AdEventHandler handler) = 0;
    /// Starts loading a full-screen ad of a unit; the answer comes as Loaded or FailedToLoad.
    virtual AdHandle Load(AdFormat format, std::string_view unitId) = 0;
    /// Starts loading a banner of a unit, placed at `position` and hidden until shown.
    virtual AdHandle LoadBanner(std::string_view unitId, BannerSize size, AdPosition position) = 0;
    /// Whether the ad object holds a loaded ad not yet shown (a banner: loaded).
    virtual bool IsLoaded(AdHandle handle) const = 0;
    /// Shows the ad: a full-screen ad covers the game until it is closed; a banner appears.
    virtual void Show(AdHandle handle) = 0;
    /// Hides a banner (it stays loaded).
    virtual void Hide(AdHandle handle) = 0;
    /// Moves a banner.
    virtual void SetPosition(AdHandle handle, AdPosition position) = 0;
    /// Releases the ad object (a full-screen ad on screen is closed first).
    virtual void Destroy(AdHandle handle) = 0;
};
