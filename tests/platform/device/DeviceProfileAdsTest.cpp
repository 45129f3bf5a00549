/*
 * Checks that the "ads" object of a JSON device profile is parsed, refused when malformed, and
 * carried over into the static settings of AdNetwork. Parse fills a DeviceProfile or gives an
 * error text, and nothing reaches AdNetwork until Apply is called.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/device/AdNetwork.h"
#include "platform/device/DeviceProfile.h"
#include "tests/support/TestWorld.h"

namespace {

TEST(DeviceProfileAdsTest, TheAdsObjectSetsTheAdNetworkTheDeviceSees) {
    TestWorld world;
    DeviceProfile profile;
    std::string error;
    ASSERT_TRUE(DeviceProfile::Parse(
        R"({"ads": {"fillPercent": 40, "loadSeconds": 2.5, "showSeconds": 3, "revenueMicros": 800,
                    "currency": "EUR"}})",
        profile, error))
        << error;
    profile.Apply();
    EXPECT_EQ(AdNetwork::fillPercent, 40);
    EXPECT_DOUBLE_EQ(AdNetwork::loadSeconds, 2.5);
    EXPECT_DOUBLE_EQ(AdNetwork::showSeconds, 3.0);
    EXPECT_EQ(AdNetwork::revenueMicros, 800);
    EXPECT_EQ(AdNetwork::currencyCode, "EUR");

    DeviceProfile partial;
    ASSERT_TRUE(DeviceProfile::Parse(R"({"ads": {"fillPercent": 0}})", partial, error));
    partial.Apply();
    // A fill of 0 is a value in its own right and must not be taken for a missing one. The load
    // time of 2.5 below comes from the first profile, so the order of the two Apply calls matters.
    EXPECT_EQ(AdNetwork::fillPercent, 0);
    EXPECT_DOUBLE_EQ(AdNetwork::loadSeconds, 2.5) << "what a profile leaves out stays";
}

TEST(DeviceProfileAdsTest, BadAdFactsAreRefusedWithAReason) {
    // Each text breaks one rule: ads that is no object, a fill outside 0 to 100, a negative time,
    // a string for a number, a fraction for a whole amount, and a currency that is not a short
    // code like EUR.
    const char* cases[] = {
        R"({"ads": 100})",
        R"({"ads": {"fillPercent": 101}})",
        R"({"ads": {"fillPercent": -1}})",
        R"({"ads": {"loadSeconds": -0.5}})",
        R"({"ads": {"showSeconds": "long"}})",
        R"({"ads": {"revenueMicros": 1.5}})",
        R"({"ads": {"currency": "dollars"}})",
    };
    for (const char* text : cases) {
        DeviceProfile profile;
        std::string error;
        EXPECT_FALSE(DeviceProfile::Parse(text, profile, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(DeviceProfileAdsTest, TheDefaultProfileFillsEveryRequestAndTheOthersNameTheirFill) {
    TestWorld world;
    for (const char* name : {"tier0", "tier1", "tier2", "lowmem", "offline"}) {
        DeviceProfile profile;
        std::string error;
        ASSERT_TRUE(DeviceProfile::Load(name, profile, error)) << error;
        // This asks whether the profile states each value, not whether the value is above zero, so
        // a fill of 0 passes.
        EXPECT_TRUE(profile.adFillPercent && profile.adLoadSeconds && profile.adShowSeconds &&
                    profile.adRevenueMicros)
            << name;
    }
    DeviceProfile standard;
    std::string error;
    ASSERT_TRUE(DeviceProfile::Load(DeviceProfile::kDefaultName, standard, error));
    // A missing fill reads as 0 here and fails the comparison, so the default profile has to state
    // its 100.
    EXPECT_EQ(standard.adFillPercent.value_or(0), 100);
}

}  // namespace
