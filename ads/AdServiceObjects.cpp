/*
 * Builds the ad layer's two objects at start-up and copies the build's settings into the mediation
 * component. A table pairs each settings key with the list and flag it fills, so a single loop
 * configures all the ad kinds. The mediation object stays inactive until its fields are set.
 */
#include "ads/AdServiceObjects.h"

#include <utility>

#include "ads/AdMediationManager.h"
#include "ads/AdsManager.h"
#include "foundation/AppSettings.h"
#include "platform/core/GameObject.h"

namespace AdServiceObjects {
namespace {
// Members are named by pointer, so an entry describes a field without needing a manager to exist
// yet.
struct UnitList {
    const char* kind;
    std::vector<std::string> AdMediationManager::*ids;
    bool AdMediationManager::*available;
};
using M = AdMediationManager;
// The kind strings must match the keys of adUnitIds exactly; a key without an entry here is
// ignored. A new ad kind needs a row.
constexpr UnitList kLists[] = {
    {"appOpen", &M::appOpenID, &M::isAppOpenIdAvailable},
    {"interstitial", &M::interstitialID, &M::isInterstitialIdAvailable},
    {"interstitialStatic", &M::interstitialStaticID, &M::isInterstitialStaticIdAvailable},
    {"rewarded", &M::rewardedID, &M::isRewardedVideoIdAvailable},
    {"rewardedInterstitial", &M::rewardedInterstitialID, &M::isRewardedInterstitialIdAvailable},
    {"smallBanner", &M::smallBannerID, &M::isSmallBannerIdAvailable},
    {"smallBannerGamePlay", &M::smallBannerGamePlayID, &M::isSmallBannerGamePlayIdAvailable},
    {"largeBanner", &M::largeBannerID, &M::isLargeBannerIdAvailable},
    {"adaptiveBanner", &M::adaptiveBannerID, &M::isAdaptiveBannerIdAvailable},
    {"smartBanner", &M::smartBannerID, &M::isSmartBannerIdAvailable},
    {"customBanner", &M::customBannerID, &M::isCustomBannerIdAvailable},
    {"nativeOverlay", &M::nativeID, &M::isNativeIdAvailable},
    {"nativeOverlayFullScreen", &M::nativeFullScreenID, &M::isNativeFullScreenIdAvailable},
};
}  // namespace

void Create(const AppSettings& settings) {
    // Built inactive, so the manager wakes (and registers its remote keys) with its identifiers in place.
    GameObject& object = GameObject::Create("AdMediationManager");
    object.SetActive(false);
    auto& mediation = object.AddComponent<AdMediationManager>();
    mediation.appId = settings.adAppId;
    for (const UnitList& list : kLists) {
        auto found = settings.adUnitIds.find(list.kind);
        // A kind without identifiers keeps its default list and flag. Elsewhere the two are set
        // together, as LoadKind requires both before it requests anything.
        if (found == settings.adUnitIds.end() || found->second.empty()) continue;
        mediation.*list.ids = found->second;
        mediation.*list.available = true;
    }
    mediation.isDebugLog = settings.adDebugLog;
    mediation.isAutoReload = true;
    mediation.isInterstitialReloadAfterShow = true;
    mediation.isRewardedReloadAfterShow = true;
    mediation.isAppOpenReloadAfterShow = true;
    // Fields the manager reads on waking must be assigned above this line.
    object.SetActive(true);

    GameObject::Create("AdsManager").AddComponent<AdsManager>();
}

}  // namespace AdServiceObjects
