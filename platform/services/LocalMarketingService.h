#pragma once
#include <memory>

#include "platform/services/MarketingService.h"
#include "platform/services/ServicesLog.h"

/// The local marketing SDK: calls are written to the services log (which identifiers are set, never
/// their values); initialisation succeeds after a delay, from a worker thread, when the access token and
/// the app id are given, and fails with code 1001 otherwise. Events before success are dropped.
class LocalMarketingService : public MarketingService,
                              public std::enable_shared_from_this<LocalMarketingService> {
public:
    /// The failure code of a configuration without its access token or app id.
    static constexpr int kMissingIdentifiers = 1001;

    /// `log`: where calls go; `initSeconds`: real seconds before initialisation answers.
    LocalMarketingService(std::shared_ptr<ServicesLog> log, double initSeconds);
    /// Logged; answered after the delay.
    void Initialize(const MarketingConfig& config, MarketingInitCompletion completion) override;
    /// Logged.
    void TrackEvent(const MarketingEvent& event) override;
    /// Logged.
    void TrackAdRevenue(const MarketingAdRevenueEvent& event) override;

private:
    std::shared_ptr<ServicesLog> log;
    double initSeconds;
    bool initialised = false;
};
