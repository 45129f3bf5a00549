#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/services/CallbackList.h"

/// The mediation layer a paid impression came through, as the attribution SDK names it.
enum class AttributionMediationNetwork { Custom, AdKit, DirectMonetization };

/// The enumeration's name ("Custom", "AdKit", ...), as the SDK logs it.
const char* AttributionMediationNetworkName(AttributionMediationNetwork network);

/// The attribution SDK's name of the ad SDK's network, for paid impressions that came through it.
inline constexpr const char* kAttributionAdKitNetwork = "adkit";

/// One paid ad impression, in the attribution SDK's own record.
struct AttributionAdRevenue {
    /// The network that served the ad.
    std::string monetizationNetwork;
    /// The mediation layer it came through.
    AttributionMediationNetwork mediationNetwork = AttributionMediationNetwork::Custom;
    /// ISO 4217 currency code.
    std::string currencyIso4217Code;
    /// The revenue in units of that currency.
    double eventRevenue = 0.0;
};

/// Extra parameters of an attribution event, by name.
using AttributionParameters = std::map<std::string, std::string>;

/// The SDK's answer to one of its own requests: the launch request or an in-app event.
struct AttributionResponse {
    /// HTTP-like status (200 is success; 0: the request never reached the server).
    int statusCode = 0;
    /// What went wrong, when something did.
    std::string errorDescription;
};

/// What the SDK reports about the install and deep links. The SDK calls it on a thread of its own.
class ConversionDataListener {
public:
    virtual ~ConversionDataListener() = default;
    /// The install's conversion data (a JSON text).
    virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
    /// The conversion data could not be had.
    virtual void onConversionDataFail(const std::string& error) = 0;
    /// The app was opened through a deep link (its data as a JSON text).
    virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
    /// A deep link's data could not be had.
    virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

/// The install-attribution SDK: configured, initialised with the developer key, started once, then sent
/// named events and paid impressions. Its two response events are raised on the SDK's own thread.
class AttributionService {
public:
    virtual ~AttributionService() = default;
    /// The SDK's own debug mode.
    virtual void SetIsDebug(bool debug) = 0;
    /// Tells the SDK that the app comes from this store rather than the usual one.
    virtual void SetOutOfStore(std::string_view storeName) = 0;
    /// Initialises with the developer key, an optional app identifier and an optional listener.
    virtual void InitSDK(std::string_view devKey, std::string_view appId,
                         std::shared_ptr<ConversionDataListener> listener) = 0;
    /// Starts the SDK: it sends its launch request and, with a listener, reports the conversion data.
    virtual void StartSDK() = 0;
    /// Sends one named event with its parameters.
    virtual void SendEvent(std::string_view eventName, const AttributionParameters& parameters) = 0;
    /// Reports one paid impression with extra parameters.
    virtual void LogAdRevenue(const AttributionAdRevenue& revenue,
                              const AttributionParameters& parameters) = 0;
    /// The SDK's own logging facility.
    virtual void Log(std::string_view tag, std::string_view message) = 0;

    /// Raised with the answer to the launch request.
    CallbackList<AttributionResponse>& OnRequestResponse() { return requestResponse; }
    /// Raised with the answer to each in-app event.
    CallbackList<AttributionResponse>& OnInAppResponse() { return inAppResponse; }

protected:
    /// The launch request's answers.
    CallbackList<AttributionResponse> requestResponse;
    /// The in-app events' answers.
    CallbackList<AttributionResponse> inAppResponse;
};
