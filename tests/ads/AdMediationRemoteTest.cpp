/*
 * Tests how the ad mediation works together with remote configuration, stored decisions and the
 * crash log. Each test boots a world with scripted partners, adjusts the mediation and the remote
 * configuration through callbacks given to Boot, runs simulated time and then reads the resulting
 * fields, logs and recorded calls. Values the server is to return must be scripted before Boot,
 * because the configuration can start fetching by itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <stdexcept>

#include "foundation/services/CrashReportManager.h"
#include "foundation/services/RemoteConfigManager.h"
#include "platform/services/ConfigText.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "tests/ads/AdTestWorld.h"

namespace {

// Remote configuration with `defaults` already registered, started by itself (or not) without delay.
std::function<void()> RemoteConfigWith(std::vector<DataType> defaults, bool autoStart) {
    // Captures by value, because the function runs later, inside Boot, when the arguments of this
    // call may be gone.
    return [defaults, autoStart] {
        auto& remote = GameObject::Create("RemoteConfigManager").AddComponent<RemoteConfigManager>();
        remote.scriptableObject = std::make_shared<RemoteConfig_Scriptable>();
        remote.scriptableObject->RemoteConfig_Keys = defaults;
        remote.isAutoInitilized = autoStart;
        remote.isStartingDelay = false;
    };
}

const DataType* Entry(const RemoteConfigManager& remote, const std::string& key) {
    auto found = std::find_if(remote.defaultValue.begin(), remote.defaultValue.end(),
                              [&](const DataType& entry) { return entry.Key == key; });
    // The pointer leads into the manager's own list, so it holds only while that list is
    // unchanged; null means the key is not registered.
    return found == remote.defaultValue.end() ? nullptr : &*found;
}

class AdMediationRemoteTest : public AdTestWorld {};

TEST_F(AdMediationRemoteTest, ItsKeysAreRegisteredWithTheirDefaultsUnlessPresentAndOnlyWhenTheyApply) {
    for (const bool floors : {false, true}) {
        SCOPED_TRACE(floors ? "memory floors on" : "memory floors off");
        // Each pass needs a new world, or the keys registered by the pass before would count as
        // already present.
        world.Kill();
        Boot([floors](AdMediationManager& m) { m.isMemoryThreshold = floors; },
             RemoteConfigWith({{"focusInOutMinAdTimer", "30"}}, false));
        world.RunFrames(1);
        // 28 + 1 + 7 gives 36, and the memory floors add 4 more for 40. The total also guards
        // against duplicates: registering the timer key that was there before a second time would
        // make it 37.
        const RemoteConfigManager& remote = *RemoteConfigManager::Instance();
        // 28 keys always, the watchdog's, and the identifier keys of the 7 kinds that have identifiers.
        EXPECT_EQ(remote.defaultValue.size(), floors ? 40u : 36u);
        struct Expected {
            const char* key;
            const char* value;  // nullptr: not registered
        };
        const Expected expected[] = {
            {"focusInOutMinAdTimer", "30"},  // present before: kept
            {"Loading_Ad_Default_Timer", "0.2"},
            {"ROAS_Threshold_Revenue", "0.001"},
            {"isAppOpenLoad", "True"},
            {"isInterstitialStaticBackfillToInterstitial", "False"},
            {"nativeReloadOnNumberOfImpressionCount", "5"},
            {"Anr_Supervisor", "True"},
            {"appOpenAdIDRemoteValue", ""},
            {"smallBannerGamePlayAdIDRemoteValue", nullptr},  // a kind without identifiers
            {"InterstitialMemoryThreshold", floors ? "200" : nullptr},
            {"InitilizationMemoryThreshold", floors ? "100" : nullptr},
        };
        for (const Expected& e : expected) {
            const DataType* entry = Entry(remote, e.key);
            // A key expected to be absent must have no entry at all; an entry with an empty value
            // would fail here.
            if (!e.value) {
                EXPECT_EQ(entry, nullptr) << e.key;
                continue;
            }
            ASSERT_NE(entry, nullptr) << e.key;
            EXPECT_EQ(entry->Value, e.value) << e.key;
        }
    }
}

TEST_F(AdMediationRemoteTest, TheFetchReplacesIdentifiersFloorsAndSwitches) {
    // The records cover the different outcomes for an identifier list: a first entry of the wrong
    // form, a valid list, an empty list and text that cannot be parsed.
    vendor->SetRemoteValues({
        {"InterstitialMemoryThreshold", "180"},
        {"Loading_Ad_Default_Timer", "0,5"},  // written where the comma is the decimal separator
        {"isSendAnalyticsToCrashReports", "True"},
        {"DebugLog", "False"},
        {"interstitialAdIDRemoteValue",
         R"({"ReceiveData":{"IDs":["plain-id","ca-app-pub-new/inter"],"Details":""}})"},
        {"rewardedAdIDRemoteValue", R"({"ReceiveData":{"IDs":["ca-app-pub-new/rew"],"Details":""}})"},
        {"largeBannerAdIDRemoteValue", R"({"ReceiveData":{"IDs":[],"Details":""}})"},
        {"appOpenAdIDRemoteValue", "not a record"},
    });
    Boot([](AdMediationManager& m) { m.isMemoryThreshold = true; }, RemoteConfigWith({}, true));
    ASSERT_TRUE(world.RunUntil([] { return RemoteConfigManager::Instance()->IsRemoteValueFetched(); }, 3.0));
    // One fetched key moves three limits: both lower ones take its 180, and the one for static
    // interstitials lies 100 above it.
    EXPECT_EQ(mediation->NoAnyInterstitialBelow, 180);
    EXPECT_EQ(mediation->NoAppOpenBelow, 180);
    EXPECT_EQ(mediation->NoInterstitialStaticAbove, 280);
    EXPECT_EQ(mediation->NoAnyRewardedBelow, 250) << "keys not fetched keep their defaults";
    EXPECT_FLOAT_EQ(mediation->loadingAdTimeDelay, 0.5f);
    EXPECT_TRUE(mediation->isSendAnalyticsToCrashReports);
    // The static copy has to follow the instance's field, so both are checked.
    EXPECT_TRUE(AdMediationManager::isSendAnalyticsToCrashReports_Static);
    EXPECT_TRUE(mediation->isDebugLog) << "remote configuration never switches the log off";
    // A list whose first identifier has another form keeps its own and gains the valid ones.
    EXPECT_EQ(mediation->interstitialID, (std::vector<std::string>{kInterstitial, "ca-app-pub-new/inter"}));
    // A list that starts with a valid identifier replaces the built-in one. The empty and the
    // unreadable list below change nothing, so those kinds keep the identifiers they were built
    // with.
    EXPECT_EQ(mediation->rewardedID, std::vector<std::string>{"ca-app-pub-new/rew"});
    EXPECT_EQ(mediation->largeBannerID, std::vector<std::string>{kLargeBanner});
    EXPECT_EQ(mediation->appOpenID, std::vector<std::string>{kAppOpen});
    EXPECT_TRUE(world.Logged(LogLevel::Debug, "Invalid Data 'appOpenAdIDRemoteValue' From Remote Config."));
    EXPECT_TRUE(world.Logged(LogLevel::Debug, "rewardedAdIDRemoteValue Add ID's:\nca-app-pub-new/rew\n"));
    // An unchanged list alone would not show that the empty record was passed over; the missing
    // log line does.
    EXPECT_FALSE(world.Logged(LogLevel::Debug, "largeBannerAdIDRemoteValue Add ID's"));
}

TEST_F(AdMediationRemoteTest, TheFirstLoadsFollowThePriorityOrderTwoSecondsApartSkippingSwitchedOffKinds) {
    Boot(
        [](AdMediationManager& m) {
            using P = AdMediationManager::AdLoadPriority;
            m.adLoadPriority = {P::AppOpen, P::Interstitial, P::Rewarded};
        },
        RemoteConfigWith({{"isInterstitialLoad", "False"}}, false));
    Initialise();
    const double initialised = Time::realtimeSinceStartupAsDouble;
    // Three seconds hold the slots at 0.6 s and 2.6 s but not one at 4.6 s. If the switched-off
    // interstitial used up its slot, the rewarded ad would fall outside the run and only one load
    // would be found.
    world.RunFor(3.0);
    auto loads = partners->CallsOf("Load");
    // Asserted rather than expected, since the lines below index into the list.
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[0].detail, std::string("Load AppOpen ") + kAppOpen);
    EXPECT_EQ(loads[1].detail, std::string("Load Rewarded ") + kRewarded);
    // 0.5 s after initialisation the list starts at 0.1 s; the rewarded ad takes the interstitial's slot.
    EXPECT_NEAR(loads[0].realtime - initialised, 0.6, 0.02);
    EXPECT_NEAR(loads[1].realtime - initialised, 2.6, 0.02);
}

TEST_F(AdMediationRemoteTest, TheFirstIdentifierTestedOfAKindDecidesForThatKindOnTheDevice) {
    Boot();
    // Not const, because the check may rewrite the identifier it is given.
    std::string spaced = " ca-app-pub-x / 1 ";
    EXPECT_TRUE(mediation->IsValidID(spaced, "Rewarded"));
    EXPECT_EQ(spaced, "ca-app-pub-x/1") << "spaces go on the first test";
    std::string later = "ca-app-pub-y / 2";
    EXPECT_TRUE(mediation->IsValidID(later, "Rewarded"));
    EXPECT_EQ(later, "ca-app-pub-y / 2") << "once decided, identifiers are used as they are";

    std::string bad = "plain";
    EXPECT_FALSE(mediation->IsValidID(bad, "AppOpen"));
    EXPECT_TRUE(world.Logged(LogLevel::Error, "Invalid ID Found Against 'AppOpen'"));
    std::string good = "ca-app-pub-z/3";
    EXPECT_FALSE(mediation->IsValidID(good, "AppOpen")) << "a refused kind stays refused";
    // The verdict is stored under the kind's name, with 0 for refused. The fallback of -1 tells a
    // stored refusal from a verdict that was never written.
    EXPECT_EQ(PlayerPrefs::GetInt("AppOpen", -1), 0);
}

TEST_F(AdMediationRemoteTest, ExceptionReportsReachTheCrashLogOnlyWhenSwitchedOnAndTheLogRuns) {
    struct Case {
        bool switchedOn;
        InitilizeStatus crashLog;
        bool reaches;
    };
    // One case has both conditions met, and each of the others fails exactly one, so each
    // condition is shown to matter by itself.
    const Case cases[] = {{true, InitilizeStatus::Initilized, true},
                          {false, InitilizeStatus::Initilized, false},
                          {true, InitilizeStatus::Initilizing, false}};
    for (const Case& c : cases) {
        world.Kill();
        // A new vendor for each case starts with an empty call list, so the count below belongs to
        // this case alone.
        vendor = ScriptedVendor::Install();
        Boot([&c](AdMediationManager& m) { m.isSendAnalyticsToCrashReports = c.switchedOn; });
        // This status is static and outlives the world, so each case sets it again, after Boot and
        // before the exception is thrown.
        CrashReportManager::initilizeStatus = c.crashLog;
        // The action throws after 0.1 s; the 0.3 s run leaves time for it to be caught and
        // reported.
        mediation->ActionsPerformWithDelay([] { throw std::runtime_error("boom"); }, 0.1f);
        world.RunFor(0.3);
        auto lines = vendor->CallsOf("Log");
        ASSERT_EQ(lines.size(), c.reaches ? 1u : 0u) << c.switchedOn;
        // The report is in the debug log either way.
        EXPECT_TRUE(
            world.Logged(LogLevel::Debug, "Functiona Name :ActionPerformIenumerator\nExeption Msg : boom"));
        if (c.reaches) {
            // Searching backwards from position 0 can only match at the start, so this tests the
            // beginning of the report and leaves the rest open.
            EXPECT_EQ(lines[0].detail.rfind("__Exception Occurs__\n\nScript Name : AdMediationManager\n", 0),
                      0u);
        }
    }
}

// The shipped defaults file stands in for the ad kit's table: where both give a value they must agree,
// or a build without a server value behaves otherwise than the ad kit was tuned for.
TEST_F(AdMediationRemoteTest, TheShippedDefaultsAgreeWithTheAdKitsOwnTable) {
    Boot([](AdMediationManager& m) { m.isMemoryThreshold = true; }, RemoteConfigWith({}, false));
    world.RunFrames(1);
    const RemoteConfigManager& remote = *RemoteConfigManager::Instance();
    std::shared_ptr<RemoteConfig_Scriptable> shipped =
        RemoteConfig_Scriptable::LoadFile(RemoteConfig_Scriptable::DefaultsPath());
    // Counts the real comparisons, because the loop skips keys and would also pass if the two
    // tables had nothing in common.
    std::size_t compared = 0;
    for (const DataType& adKit : remote.defaultValue) {
        auto found = std::find_if(shipped->RemoteConfig_Keys.begin(), shipped->RemoteConfig_Keys.end(),
                                  [&](const DataType& entry) { return entry.Key == adKit.Key; });
        // Keys the file lacks, and those for which the ad kit has no value of its own, have
        // nothing to compare.
        if (found == shipped->RemoteConfig_Keys.end() || adKit.Value.empty()) continue;
        ++compared;
        // Values are compared by meaning, not by spelling, so "0.2" and "0.20" agree. Text that is
        // not a number, such as "True", raises a format error and is compared as a switch instead.
        try {
            EXPECT_DOUBLE_EQ(ConfigText::ToDouble(found->Value), ConfigText::ToDouble(adKit.Value))
                << adKit.Key;
        } catch (const ConfigText::FormatError&) {
            EXPECT_EQ(ConfigText::ToBool(found->Value), ConfigText::ToBool(adKit.Value)) << adKit.Key;
        }
    }
    EXPECT_GE(compared, 20u) << "the file carries the ad kit's keys";
}

}  // namespace
