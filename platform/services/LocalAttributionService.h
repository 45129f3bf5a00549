#pragma once
#include <memory>
#include <string>

#include "platform/services/AttributionService.h"
#include "platform/services/ServicesLog.h"

/// The local attribution SDK: calls are written to the services log (the developer key never, only its
/// length); the launch request and each event are answered after a delay from a worker thread, with 200
/// online and status 0 offline, and a started SDK with a listener reports an organic install.
class LocalAttributionService : public AttributionService,
                                public std::enable_shared_from_this<LocalAttributionService> {
public:
    /// `log`: where calls go; `responseSeconds`: real seconds before each answer.
    LocalAttributionService(std::shared_ptr<ServicesLog> log, double responseSeconds);
    /// Logged.
    void SetIsDebug(bool debug) override;
    /// Logged.
    void SetOutOfStore(std::string_view storeName) override;
    /// Keeps the listener; logs the key's length only.
    void InitSDK(std::string_view devKey, std::string_view appId,
                 std::shared_ptr<ConversionDataListener> listener) override;
    /// Sends the launch request once; refused before InitSDK.
    void StartSDK() override;
    /// Logged, and answered with an in-app response.
    void SendEvent(std::string_view eventName, const AttributionParameters& parameters) override;
    /// Logged.
    void LogAdRevenue(const AttributionAdRevenue& revenue, const AttributionParameters& parameters) override;
    /// Logged as the SDK's own line.
    void Log(std::string_view tag, std::string_view message) override;

    /// The conversion data a started SDK reports online.
    static constexpr const char* kOrganicInstall = R"({"install_type":"organic","is_first_launch":true})";

private:
    void Answer(bool launch);
    std::shared_ptr<ServicesLog> log;
    double responseSeconds;
    std::shared_ptr<ConversionDataListener> listener;
    bool initialised = false;
    bool started = false;
};
