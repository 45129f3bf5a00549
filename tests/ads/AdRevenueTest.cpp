/*
 * Feeds scripted paid-impression reports into a booted ad stack and checks where the revenue ends
 * up: with attribution, with marketing, or in the running total kept in PlayerPrefs and sent on as
 * an analytics event. Every test boots through BootReporting, loads an ad to get its handle and
 * fires the payment on that handle. Firing alone sends nothing, so frames have to run before the
 * call lists are read. World time matters as well, because attribution starts only after a delay.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/services/AnalyticsManager.h"
#include "foundation/services/AttributionManager.h"
#include "foundation/services/MarketingEventManager.h"
#include "foundation/services/RemoteConfigManager.h"
#include "platform/services/ConfigText.h"
#include "platform/store/PlayerPrefs.h"
#include "tests/ads/AdTestWorld.h"

namespace {

// The services a paid impression is reported to: remote configuration (the two switches), analytics,
// attribution and marketing, each as the start-up creates them.
void MakeReportServices() {
    auto& remote = GameObject::Create("RemoteConfigManager").AddComponent<RemoteConfigManager>();
    remote.scriptableObject = std::make_shared<RemoteConfig_Scriptable>();
    remote.isStartingDelay = false;
    GameObject::Create("AnalyticsManager").AddComponent<AnalyticsManager>().isStartingInitilizeDelay = false;
    auto& attribution = GameObject::Create("AttributionManager").AddComponent<AttributionManager>();
    attribution.devKey = "TestDevKey000000000000";
    attribution.isDebugLog = true;
    auto& marketing = GameObject::Create("MarketingEventManager").AddComponent<MarketingEventManager>();
    marketing.androidAccessToken = "token";
    marketing.androidAppId = "app";
}

class AdRevenueTest : public AdTestWorld {
protected:
    // 2500 is in micros, millionths of the currency unit, so this impression is worth 0.0025 USD.
    // Attribution is expected to receive the converted amount and marketing the raw 2500.
    static constexpr AdValue kPaid{2500, "USD", AdPrecision::Precise};

    // The services are built inside the scene, ahead of the mediation manager. That manager does
    // not start by itself in this world, so Initialise has to follow the boot before an ad can
    // load.
    void BootReporting() {
        Boot({}, MakeReportServices);
        Initialise();
    }
    // Settle must come before the handle is read, since the answer to the load crosses the
    // main-thread queue. BootReporting has to have run, or `ads` is still null.
    AdHandle LoadedInterstitial() {
        ads->LoadInterstitial();
        Settle();
        return partners->LastHandle(AdFormat::Interstitial);
    }
    // The position of the first call of `method` in the call list, or -1.
    long IndexOf(const std::string& method) const {
        auto calls = partners->Calls();
        for (std::size_t i = 0; i < calls.size(); ++i)
            if (calls[i].method == method) return static_cast<long>(i);
        return -1;
    }
};

TEST_F(AdRevenueTest, AReportFromAWorkerThreadReachesAttributionThenMarketingOnTheMainThread) {
    BootReporting();
    world.RunFor(1.5);  // attribution starts at 1 s; marketing said it was ready long before
    ASSERT_TRUE(AttributionManager::Instance()->IsInitialized());
    ASSERT_TRUE(MarketingEventManager::Instance()->IsInitialized());
    const AdHandle handle = LoadedInterstitial();

    ASSERT_TRUE(partners->FirePaid(handle, kPaid));
    EXPECT_EQ(partners->CountOf("LogAdRevenue"), 0u) << "nothing is sent from the SDK's thread";
    // One frame is enough to carry the report over to the main thread and through both senders.
    world.RunFrames(1);
    auto attribution = partners->CallsOf("LogAdRevenue");
    auto marketing = partners->CallsOf("TrackAdRevenue");
    ASSERT_EQ(attribution.size(), 1u);
    ASSERT_EQ(marketing.size(), 1u);
    EXPECT_TRUE(attribution[0].onMainThread);
    EXPECT_TRUE(marketing[0].onMainThread);
    // IndexOf gives -1 for a missing call, which would sort before any real position. The two size
    // assertions above rule that out, so this compares real positions.
    EXPECT_LT(IndexOf("LogAdRevenue"), IndexOf("TrackAdRevenue"));
    EXPECT_EQ(attribution[0].detail, std::string("adkit AdKit USD 0.0025 ad_type=interstitial ad_unit=") +
                                         kInterstitial + " placement=place");
    EXPECT_EQ(marketing[0].detail,
              std::string("id= device_ad_mediation_platform=ad_kit value=2500 currency_code=USD precision=3 "
                          "ad_unit_id=") +
                  kInterstitial +
                  " ad_source_name=Scripted source ad_source_id=11 ad_source_instance_name=Scripted instance "
                  "ad_source_instance_id=12 mediation_group_name= mediation_ab_test_name= "
                  "mediation_ab_test_variant= ad_format=Interstitial");
}

TEST_F(AdRevenueTest, NoSenderHearsOfRevenueWhenSwitchedOffAfterTheFetchOrBeforeTheyAreReady) {
    enum class Case { SwitchedOff, NotReadyYet };
    for (Case c : {Case::SwitchedOff, Case::NotReadyYet}) {
        SCOPED_TRACE(c == Case::SwitchedOff ? "switched off" : "not ready yet");
        // Each case needs its own world. The partners are installed anew so that call counts start
        // from zero, and the log is cleared because the checks below look for lines that must be
        // absent.
        world.Kill();
        world.ClearLog();
        vendor = ScriptedVendor::Install();
        partners = ScriptedPartners::Install();
        // The scripted answers have to be in place before BootReporting, because the services
        // begin starting up during the boot.
        if (c == Case::SwitchedOff)
            vendor->SetRemoteValues({{"isAttributionEnable", "False"}, {"isMarketingEventsEnable", "False"}});
        else
            partners->ScriptMarketingInit({true, 0, "ok", 0.0, true});
        BootReporting();
        // Only the switched-off case runs past attribution's start at 1 s. The other fires its
        // payment earlier, while StartSDK has not been called yet.
        if (c == Case::SwitchedOff) {
            world.RunFor(1.5);
            ASSERT_TRUE(RemoteConfigManager::Instance()->IsRemoteValueFetched());
        }
        partners->FirePaid(LoadedInterstitial(), kPaid);
        world.RunFrames(2);
        EXPECT_EQ(partners->CountOf("LogAdRevenue"), 0u);
        EXPECT_EQ(partners->CountOf("TrackAdRevenue"), 0u);
        EXPECT_FALSE(world.Logged(LogLevel::Info, "SendEvent_AdRevenue"));
        // The mediation manager asks marketing only once it is ready, so not even its error line comes.
        EXPECT_FALSE(world.Logged(LogLevel::Error, "Can't send ad revenue"));
        if (c == Case::SwitchedOff) {
            // The SDKs stay started; only their senders are off.
            EXPECT_EQ(partners->CountOf("StartSDK"), 1u);
            EXPECT_TRUE(MarketingEventManager::Instance()->IsInitialized());
        } else {
            EXPECT_EQ(partners->CountOf("StartSDK"), 0u);
        }
    }
}

TEST_F(AdRevenueTest, ANativeImpressionReachesAttributionButNotMarketing) {
    BootReporting();
    world.RunFor(1.5);
    // Called for its side effect: with true, the query also requests a native ad, which Settle
    // then lets arrive.
    ads->IsNativeLoaded(true);
    Settle();
    partners->FirePaid(partners->LastHandle(AdFormat::Native), kPaid);
    world.RunFrames(1);
    ASSERT_EQ(partners->CountOf("LogAdRevenue"), 1u);
    EXPECT_NE(partners->CallsOf("LogAdRevenue")[0].detail.find("ad_type=nativeoverlayfullscreen"),
              std::string::npos);
    EXPECT_EQ(partners->CountOf("TrackAdRevenue"), 0u);
}

// Worked through in micros: 400 + 500 = 900, stored as 0.0009 and still below the threshold.
// Another 200 makes 1100, which crosses it, so 0.0011 is reported in one event and the stored
// total goes back to 0.
TEST_F(AdRevenueTest, SmallImpressionsAddUpUntilTheThresholdIsReached) {
    BootReporting();
    world.RunFor(1.5);
    const AdHandle handle = LoadedInterstitial();
    // The frame after each payment lets it be added to the total before the next one is fired.
    for (std::int64_t micros : {400, 500}) {
        partners->FirePaid(handle, {micros, "USD", AdPrecision::Estimated});
        world.RunFrames(1);
    }
    // The total is stored as text and built up by floating-point addition, so it is parsed and
    // compared with a tolerance.
    EXPECT_NEAR(ConfigText::ToDouble(PlayerPrefs::GetString("AdRevenueKey")), 0.0009, 1e-12);
    partners->FirePaid(handle, {200, "USD", AdPrecision::Estimated});
    world.RunFor(3.0);  // the analytics queue merges for 2.5 s
    EXPECT_EQ(PlayerPrefs::GetString("AdRevenueKey"), "0");
    // Other analytics events may be in the list too. The space ending the prefix keeps out longer
    // event names that begin the same way, and the last match wins.
    std::string reported;
    for (const ServiceCall& call : vendor->CallsOf("LogEvent"))
        if (call.detail.rfind("ad_impression_custom ", 0) == 0) reported = call.detail;
    ASSERT_FALSE(reported.empty());
    const std::size_t value = reported.find("value=");
    ASSERT_NE(value, std::string::npos);
    // Adding 6 skips the characters of "value=". std::stod stops at the first character that is
    // not part of the number, so the parameters that follow do no harm.
    EXPECT_NEAR(std::stod(reported.substr(value + 6)), 0.0011, 1e-12);
    EXPECT_NE(reported.find("currency=USD"), std::string::npos);
}

}  // namespace
