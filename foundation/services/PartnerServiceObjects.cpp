/*
 * Builds the three partner wrappers, each as a component on a newly created object, and copies the
 * build's settings into their public fields. Nothing here looks for existing wrappers, so each
 * call to Create makes another set.
 */
#include "foundation/services/PartnerServiceObjects.h"

#include "foundation/AppSettings.h"
#include "foundation/services/AttributionManager.h"
#include "foundation/services/InAppReviewManager.h"
#include "foundation/services/MarketingEventManager.h"
#include "platform/core/GameObject.h"

namespace PartnerServiceObjects {

void Create(const AppSettings& settings) {
    // The fields are filled only after AddComponent has returned, so nothing that runs inside that
    // call may depend on them; the same order holds for the marketing wrapper below.
    auto& attribution = GameObject::Create("AttributionManager").AddComponent<AttributionManager>();
    attribution.devKey = settings.attributionDevKey;
    attribution.storeName = settings.attributionStoreName;
    attribution.getConversionData = true;
    attribution.isTestMode = settings.attributionTestMode;
    attribution.isConversionDataLog = settings.attributionLogConversionData;
    attribution.isDebugLog = true;

    auto& marketing = GameObject::Create("MarketingEventManager").AddComponent<MarketingEventManager>();
    marketing.androidAccessToken = settings.marketingAccessToken;
    marketing.androidAppId = settings.marketingAppId;
    marketing.androidSdkAppId = settings.marketingSdkAppId;
    // The SDK's debug mode sends events to its test console and its debug level logs every payload:
    // both only for a debug build.
    marketing.openDebugMode = settings.marketingDebugMode;
    marketing.logLevel = settings.marketingDebugMode ? MarketingLogLevel::Debug : MarketingLogLevel::Warning;
    marketing.isDebugLog = true;

    GameObject::Create("InAppReviewManager").AddComponent<InAppReviewManager>().isDebugLog = true;
}

}  // namespace PartnerServiceObjects
