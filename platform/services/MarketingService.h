#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

/// How much the marketing SDK writes into its own log.
enum class MarketingLogLevel { None, Error, Warning, Info, Debug, Verbose };

/// The level's name ("Info", "Debug", ...).
const char* MarketingLogLevelName(MarketingLogLevel level);

/// The marketing SDK's configuration record: the app's identifiers on each platform and the SDK's options.
struct MarketingConfig {
    /// Access token, store app identifier and the SDK's own app identifier on the phones the game ships on.
    std::string androidAccessToken, androidAppId, androidSdkAppId;
    /// The same for the other phone platform (empty: the game does not ship there).
    std::string iosAccessToken, iosAppId, iosSdkAppId;
    /// The SDK's log level.
    MarketingLogLevel logLevel = MarketingLogLevel::Warning;
    /// The SDK's debug mode (events go to its test console).
    bool debugMode = false;
    /// Switches off the SDK's own automatic events.
    bool disableAutoTrack = false, disableInstallTrack = false, disableLaunchTrack = false,
         disableRetentionTrack = false;
    /// Limited data use.
    bool limitedDataUse = false;
};

/// A property value of a marketing event: text, a whole number, a decimal number or a switch.
using MarketingValue = std::variant<std::string, std::int64_t, double, bool>;
/// An event's properties, in the order given.
using MarketingProperties = std::vector<std::pair<std::string, MarketingValue>>;

/// The value's text ("5", "0.25", "True").
std::string MarketingValueText(const MarketingValue& value);

/// A named marketing event.
struct MarketingEvent {
    /// The event's name.
    std::string name;
    /// Its properties.
    MarketingProperties properties;
    /// The caller's identifier of the event (empty: none).
    std::string eventId;
    /// "name {key: value, ...}".
    std::string ToString() const;
};

/// The SDK's ad-revenue event: one paid impression.
struct MarketingAdRevenueEvent {
    /// The impression's fields.
    MarketingProperties data;
    /// The caller's identifier of the event (empty: none).
    std::string eventId;
};

/// The marketing SDK's fixed name of the ad platform the game's ads come from.
inline constexpr const char* kMarketingAdKitPlatform = "ad_kit";

/// How initialisation ended: success, a code and a message. The SDK calls it on a thread of its own.
using MarketingInitCompletion = std::function<void(bool success, int code, const std::string& message)>;

/// The marketing-event SDK: initialised once with a configuration record, then given events to track.
class MarketingService {
public:
    virtual ~MarketingService() = default;
    /// Initialises the SDK; `completion` learns the outcome later.
    virtual void Initialize(const MarketingConfig& config, MarketingInitCompletion completion) = 0;
    /// Tracks one named event.
    virtual void TrackEvent(const MarketingEvent& event) = 0;
    /// Tracks one ad-revenue event.
    virtual void TrackAdRevenue(const MarketingAdRevenueEvent& event) = 0;
};
