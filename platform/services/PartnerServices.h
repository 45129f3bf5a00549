#pragma once
#include <memory>

#include "platform/services/AdService.h"
#include "platform/services/AttributionService.h"
#include "platform/services/MarketingService.h"
#include "platform/services/StoreReviewService.h"

/// The services of the game's other partners, each from its own maker: install attribution, marketing
/// events, the store's in-app review and the ad SDK.
struct PartnerServiceSet {
    /// Install attribution.
    std::shared_ptr<AttributionService> attribution;
    /// Marketing events.
    std::shared_ptr<MarketingService> marketing;
    /// The store's in-app review.
    std::shared_ptr<StoreReviewService> storeReview;
    /// Advertising.
    std::shared_ptr<AdService> ads;
};

/// The partner services the game calls: the local ones unless something else was installed (tests
/// install scripted ones). Main thread only.
class PartnerServices {
public:
    /// Uses these services from now on; a member left empty gets the local service.
    static void Install(PartnerServiceSet services);
    /// Install attribution.
    static AttributionService& Attribution();
    /// Marketing events.
    static MarketingService& Marketing();
    /// The store's in-app review.
    static StoreReviewService& StoreReview();
    /// Advertising.
    static AdService& Ads();
    /// Forgets the installed services (the next use installs the local ones).
    static void Reset();
};
