#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdMediationManager.h"
#include "ads/AdsManager.h"
#include "foundation/MainThreadQueue.h"
#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/ScriptedPartners.h"
#include "platform/services/ScriptedVendor.h"
#include "tests/support/TestWorld.h"

/// A test world with scripted partner services, the main-thread queue, an ad-mediation manager that
/// starts only when told (one unit identifier per full-screen kind and banner size) and the front end.
class AdTestWorld : public ::testing::Test {
protected:
    static constexpr const char* kAppOpen = "ca-app-pub-test/app-open";
    static constexpr const char* kInterstitial = "ca-app-pub-test/interstitial";
    static constexpr const char* kInterstitialStatic = "ca-app-pub-test/interstitial-static";
    static constexpr const char* kRewarded = "ca-app-pub-test/rewarded";
    static constexpr const char* kNative = "ca-app-pub-test/native-full-screen";
    static constexpr const char* kSmallBanner = "ca-app-pub-test/banner-small";
    static constexpr const char* kLargeBanner = "ca-app-pub-test/banner-large";

    TestWorld world;
    std::shared_ptr<ScriptedVendor> vendor = ScriptedVendor::Install();
    std::shared_ptr<ScriptedPartners> partners = ScriptedPartners::Install();
    AdMediationManager* mediation = nullptr;
    AdsManager* ads = nullptr;

    /// Boots a scene with the queue, the mediation manager (configured further by `configure`) and the
    /// front end; `extra` adds more objects first.
    void Boot(std::function<void(AdMediationManager&)> configure = {}, std::function<void()> extra = {}) {
        SceneManager::RegisterScene("AdTest", [configure, extra] {
            MainThreadQueue::Bootstrap();
            if (extra) extra();
            GameObject& object = GameObject::Create("AdMediationManager");
            object.SetActive(false);
            auto& manager = object.AddComponent<AdMediationManager>();
            manager.isAutoInitilize = false;
            manager.isDebugLog = true;
            Give(manager.appOpenID, manager.isAppOpenIdAvailable, kAppOpen);
            Give(manager.interstitialID, manager.isInterstitialIdAvailable, kInterstitial);
            Give(manager.interstitialStaticID, manager.isInterstitialStaticIdAvailable, kInterstitialStatic);
            Give(manager.rewardedID, manager.isRewardedVideoIdAvailable, kRewarded);
            Give(manager.nativeFullScreenID, manager.isNativeFullScreenIdAvailable, kNative);
            Give(manager.smallBannerID, manager.isSmallBannerIdAvailable, kSmallBanner);
            Give(manager.largeBannerID, manager.isLargeBannerIdAvailable, kLargeBanner);
            if (configure) configure(manager);
            object.SetActive(true);
            GameObject::Create("AdsManager").AddComponent<AdsManager>();
        });
        world.Boot("AdTest");
        mediation = AdMediationManager::Instance();
        ads = AdsManager::Instance();
    }
    /// Starts the SDK now and runs until it reports in.
    void Initialise() {
        mediation->CheckInitialization(true, nullptr);
        ASSERT_TRUE(world.RunUntil(
            [&] { return mediation->initilizeStatus == AdMediationManager::InitilizeStatus::Initilized; },
            2.0));
    }
    /// Runs the frames the SDK's answers need to cross the main-thread queue.
    void Settle(double seconds = 0.1) { world.RunFor(seconds); }

private:
    static void Give(std::vector<std::string>& list, bool& available, const char* id) {
        list = {id};
        available = true;
    }
};
