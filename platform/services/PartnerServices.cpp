/*
 * Holds the one process-wide set of partner services and fills its gaps with local ones. The
 * accessors go through EnsureInstalled, which installs on first use or after a Reset and attaches
 * the executor to the running engine before a reference is handed out. The set has no lock. A
 * returned reference does not keep its service alive across a later Install or Reset.
 */
#include "platform/services/PartnerServices.h"

#include <utility>

#include "platform/core/StaticReset.h"
#include "platform/services/LocalPartners.h"
#include "platform/services/MainThreadExecutor.h"

namespace {
PartnerServiceSet& Installed() {
    static PartnerServiceSet set;
    return set;
}

// Each test starts with the local services unless it installs its own.
const bool resetRegistered = [] {
    StaticReset::Register("PartnerServices", [] { PartnerServices::Reset(); });
    return true;
}();

bool Complete(const PartnerServiceSet& set) {
    return set.attribution && set.marketing && set.storeReview && set.ads;
}

PartnerServiceSet& EnsureInstalled() {
    PartnerServiceSet& set = Installed();
    // Install takes its argument by value, so set is copied before the slot it refers to is
    // overwritten.
    if (!Complete(set)) PartnerServices::Install(set);
    // The local services time their answers on the executor; a new engine needs it attached again.
    MainThreadExecutor::AttachToRunningEngine();
    return set;
}
}  // namespace

void PartnerServices::Install(PartnerServiceSet services) {
    (void)resetRegistered;
    if (!Complete(services)) {
        PartnerServiceSet local = MakeLocalPartners();
        if (!services.attribution) services.attribution = std::move(local.attribution);
        if (!services.marketing) services.marketing = std::move(local.marketing);
        if (!services.storeReview) services.storeReview = std::move(local.storeReview);
        if (!services.ads) services.ads = std::move(local.ads);
    }
    Installed() = std::move(services);
    MainThreadExecutor::AttachToRunningEngine();
}

AttributionService& PartnerServices::Attribution() {
    return *EnsureInstalled().attribution;
}

MarketingService& PartnerServices::Marketing() {
    return *EnsureInstalled().marketing;
}

StoreReviewService& PartnerServices::StoreReview() {
    return *EnsureInstalled().storeReview;
}

AdService& PartnerServices::Ads() {
    return *EnsureInstalled().ads;
}

void PartnerServices::Reset() {
    // Moved out first, so the slot is already empty when the dropped services are released at the
    // end of the function.
    PartnerServiceSet dropped = std::move(Installed());
    Installed() = {};
}
