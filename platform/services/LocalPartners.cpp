/*
 * Builds the local partner services and returns them as one set. They share a single ServicesLog,
 * so their calls land in the same file, and each gets its own delay from the options.
 */
#include "platform/services/LocalPartners.h"

#include <memory>

#include "platform/app/Application.h"
#include "platform/services/LocalAdService.h"
#include "platform/services/LocalAttributionService.h"
#include "platform/services/LocalMarketingService.h"
#include "platform/services/LocalStoreReviewService.h"
#include "platform/services/ServicesLog.h"

PartnerServiceSet MakeLocalPartners(const LocalPartnerOptions& options) {
    std::string dir = options.dataDir.empty() ? Application::persistentDataPath : options.dataDir;
    // Without a data folder nothing is kept on disk rather than written into the working folder.
    auto log = std::make_shared<ServicesLog>(dir.empty() ? std::string() : dir + "/services.log");
    PartnerServiceSet set;
    // Attribution and marketing answer through weak_from_this, so they must be owned by a
    // shared_ptr; otherwise their delayed answers would be dropped.
    set.attribution = std::make_shared<LocalAttributionService>(log, options.attributionResponseSeconds);
    set.marketing = std::make_shared<LocalMarketingService>(log, options.marketingInitSeconds);
    set.storeReview = std::make_shared<LocalStoreReviewService>(log, options.reviewStepSeconds);
    set.ads = std::make_shared<LocalAdService>(log, options.adInitSeconds);
    return set;
}
