/*
 * Checks the authored default values for remote config against the code that reads them.
 * ReadDefaults parses the defaults file on its own, without the class under test, and the tests
 * compare the result with the key enumeration, with the type that readers expect and with the
 * ranges and JSON shapes they can handle. One test boots the real start-up objects to see that the
 * manager loads the same set, and the last one feeds small texts straight to the parser. Adding a
 * key means touching the enumeration, the file and, for a key that is not a switch, the type table
 * here.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "foundation/services/RemoteConfigManager.h"
#include "foundation/services/RemoteConfig_Key_Enum.h"
#include "foundation/services/RemoteConfig_Scriptable.h"
#include "foundation/services/VendorServiceObjects.h"
#include "platform/services/ConfigText.h"
#include "tests/foundation/services/ServiceTestWorld.h"

namespace {

// Numbers and switches are held as text too, as the file writes them. Whether the text fits the
// type is checked separately with ConfigText.
struct Entry {
    std::string type;
    std::string value;
};

// A missing or malformed file makes the JSON parser throw, and so does an entry without key, type
// or value, so the calling test fails instead of working on a partial map.
std::map<std::string, Entry> ReadDefaults() {
    std::ifstream in(RemoteConfig_Scriptable::DefaultsPath());
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json document = nlohmann::json::parse(text.str());
    std::map<std::string, Entry> entries;
    for (const auto& entry : document.at("keys")) {
        // The entries form an array, so the same key can occur twice without the JSON being wrong.
        // emplace keeps the first and reports the second through added.
        auto [it, added] =
            entries.emplace(entry.at("key").get<std::string>(),
                            Entry{entry.at("type").get<std::string>(), entry.at("value").get<std::string>()});
        EXPECT_TRUE(added) << it->first << " is written twice";
    }
    return entries;
}

// What each reader reads its key as, where that is not a switch.
const std::map<std::string, std::string>& NonBooleanTypes() {
    // A key that is neither here nor among the ad IDs is expected to be Boolean, so a new number
    // or text key has to be entered here or the type check fails.
    static const std::map<std::string, std::string> types = {
        {"Bullet_Damage_Difficulty", "Long"},
        {"Banners_Switching", "Long"},
        {"InitilizationMemoryThreshold", "Long"},
        {"BannerMemoryThreshold", "Long"},
        {"InterstitialMemoryThreshold", "Long"},
        {"RewardedMemoryThreshold", "Long"},
        {"nativeReloadOnNumberOfImpressionCount", "Long"},
        {"nativeFullScreenReloadOnNumberOfImpressionCount", "Long"},
        {"ROAS_Threshold_Revenue", "Double"},
        {"Loading_Ad_Default_Timer", "Double"},
        {"DamageControl", "Double"},
        {"focusInOutMinAdTimer", "Double"},
        {"FSN_LevelComplete", "String"},
        {"ModeUnlocking", "String"},
    };
    return types;
}

// These keys are added by hand to the names from the enumeration to make up the full set expected
// in the file. Their defaults are JSON documents stored as strings.
const std::set<std::string> kAdIdKeys = {"smallBannerAdIDRemoteValue",
                                         "smallBannerGamePlayAdIDRemoteValue",
                                         "largeBannerAdIDRemoteValue",
                                         "adaptiveBannerAdIDRemoteValue",
                                         "smartBannerAdIDRemoteValue",
                                         "nativeOverlayAdIDRemoteValue",
                                         "nativeOverlayFullScreenAdIDRemoteValue",
                                         "customBannerAdIDRemoteValue",
                                         "interstitialAdIDRemoteValue",
                                         "interstitialStaticAdIDRemoteValue",
                                         "rewardedAdIDRemoteValue",
                                         "rewardedInterstitialAdIDRemoteValue",
                                         "appOpenAdIDRemoteValue"};

TEST(RemoteConfigKeyTest, TheEnumerationHasItsSeventyNineMembersInOrder) {
    auto names = RemoteConfigKeyNames();
    // The fixed count makes adding or removing a member a deliberate change in two places.
    ASSERT_EQ(names.size(), 79u);
    std::set<std::string_view> seen;
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_TRUE(seen.insert(names[i].name).second) << names[i].name;
        if (i > 0) {
            // Strictly rising numbers prove two things at once: the table is in order and no
            // number is used twice. The first entry has nothing before it, so the comparison
            // starts at the second.
            EXPECT_LT(names[i - 1].key, names[i].key) << names[i].name;
        }
        EXPECT_EQ(KeyName(names[i].key), names[i].name);
    }
    EXPECT_EQ(static_cast<int>(names.front().key), 2007);
    EXPECT_EQ(KeyName(RemoteConfig_Key_Enum::Other), "Other");
    EXPECT_EQ(static_cast<int>(RemoteConfig_Key_Enum::Other), 999999);
    EXPECT_EQ(static_cast<int>(RemoteConfig_Key_Enum::SplashAppOpen), 2070);
    EXPECT_EQ(static_cast<int>(RemoteConfig_Key_Enum::focusInOutMinAdTimer), 2094);
    // A number without a member gives an empty name instead of an exception, so a cast from a
    // stored number can be tested with empty().
    EXPECT_TRUE(KeyName(static_cast<RemoteConfig_Key_Enum>(2068)).empty()) << "a gap in the numbers";
}

TEST(RemoteConfigDefaultsTest, EveryKeyHasOneDefaultOfTheTypeItsReaderReads) {
    std::map<std::string, Entry> entries = ReadDefaults();
    std::set<std::string> expected(kAdIdKeys.begin(), kAdIdKeys.end());
    // Other is a member of the enumeration but has no default in the file, so it is left out of
    // the expected set.
    for (const RemoteConfigKeyName& member : RemoteConfigKeyNames())
        if (member.key != RemoteConfig_Key_Enum::Other) expected.emplace(member.name);
    std::set<std::string> written;
    for (const auto& [key, entry] : entries)
        written.insert(key);
    // Comparing whole sets catches both directions: a key without a default, and a default left
    // behind after its key was removed.
    EXPECT_EQ(written, expected);

    for (const auto& [key, entry] : entries) {
        std::string type = kAdIdKeys.count(key) ? "String" : "Boolean";
        // The table overrides the first guess. DamageControl is not an ad ID, so it begins as
        // Boolean and becomes Double here, while SplashAppOpen is not in the table and stays
        // Boolean.
        if (auto it = NonBooleanTypes().find(key); it != NonBooleanTypes().end()) type = it->second;
        EXPECT_EQ(entry.type, type) << key;
        if (type == "Boolean") {
            // A matching type label says nothing about the text beside it, so the value is also
            // put through the converter for that type. String values have no such step, and those
            // that hold JSON are parsed in a later test.
            EXPECT_NO_THROW(ConfigText::ToBool(entry.value)) << key;
        } else if (type == "Long") {
            EXPECT_NO_THROW(ConfigText::ToLong(entry.value)) << key;
        } else if (type == "Double") {
            EXPECT_NO_THROW(ConfigText::ToDouble(entry.value)) << key;
        }
    }
}

TEST(RemoteConfigDefaultsTest, NoDefaultTurnsAFeatureIntoAHarmfulZero) {
    std::map<std::string, Entry> entries = ReadDefaults();
    EXPECT_DOUBLE_EQ(ConfigText::ToDouble(entries.at("DamageControl").value), 1.0)
        << "player damage as designed";
    EXPECT_TRUE(ConfigText::ToBool(entries.at("SplashAppOpen").value));
    // The accepted range is 1 to 30 with both ends included: zero is refused along with anything
    // above the formula's limit.
    std::int64_t bullet = ConfigText::ToLong(entries.at("Bullet_Damage_Difficulty").value);
    EXPECT_GE(bullet, 1);
    EXPECT_LE(bullet, 30) << "the bullet formula takes at most 30";
    for (const char* key :
         {"InitilizationMemoryThreshold", "BannerMemoryThreshold", "InterstitialMemoryThreshold",
          "RewardedMemoryThreshold", "nativeReloadOnNumberOfImpressionCount",
          "nativeFullScreenReloadOnNumberOfImpressionCount"})
        EXPECT_GT(ConfigText::ToLong(entries.at(key).value), 0) << key;
    EXPECT_GT(ConfigText::ToDouble(entries.at("Loading_Ad_Default_Timer").value), 0.0);
    EXPECT_GT(ConfigText::ToDouble(entries.at("ROAS_Threshold_Revenue").value), 0.0);
    for (const char* key : {"isAttributionEnable", "isMarketingEventsEnable"})
        EXPECT_TRUE(ConfigText::ToBool(entries.at(key).value)) << key << " keeps its sender on";
}

TEST(RemoteConfigDefaultsTest, JsonValuesHaveTheShapeTheirReadersParse) {
    std::map<std::string, Entry> entries = ReadDefaults();
    // The default is a string that itself contains JSON, so it needs a second parse after the
    // file's own.
    nlohmann::json levels = nlohmann::json::parse(entries.at("FSN_LevelComplete").value);
    for (const char* field : {"AssaultModeLevels", "SniperModeLevels", "CoverStrikeLevels"}) {
        // Asserted before the loop so that the loop runs over a real array. An empty array passes,
        // since there is then no level to check.
        ASSERT_TRUE(levels.at(field).is_array()) << field;
        for (const auto& level : levels.at(field))
            EXPECT_TRUE(level.is_number_integer()) << field;
    }
    nlohmann::json modes = nlohmann::json::parse(entries.at("ModeUnlocking").value);
    for (const char* field : {"Sniper", "CoverStrike", "TeamDeathMatch", "FreeForAll", "BattleRoyale"})
        EXPECT_TRUE(modes.at(field).is_boolean()) << field;
    for (const std::string& key : kAdIdKeys) {
        nlohmann::json ids = nlohmann::json::parse(entries.at(key).value);
        ASSERT_TRUE(ids.at("ReceiveData").at("IDs").is_array()) << key;
        EXPECT_TRUE(ids.at("ReceiveData").at("Details").is_string()) << key;
    }
}

class AuthoredDefaultsTest : public ServiceTestWorld {};

TEST_F(AuthoredDefaultsTest, TheStartUpObjectsLoadEveryAuthoredDefault) {
    // The dependency check does not answer, so no fetch can begin and the values seen below come
    // from the authored defaults alone.
    vendor->Script(ScriptedStep::DependencyCheck, {StepOutcome::NeverCompletes});
    BootWith([] { VendorServiceObjects::Create(); });
    RemoteConfigManager& manager = *RemoteConfigManager::Instance();
    // Equal sizes show that no entry was lost between the file and the manager, and the next check
    // that no key was registered a second time along the way.
    EXPECT_EQ(manager.defaultValue.size(), ReadDefaults().size());
    EXPECT_FALSE(world.Logged(LogLevel::Warning, "registered twice"));
    std::string levels;
    manager.GetRemoteConfig("FSN_LevelComplete", RemoteConfig_Type::String, levels);
    // The three entries are the level lists for the assault, sniper and cover strike modes.
    EXPECT_EQ(nlohmann::json::parse(levels).size(), 3u);
}

TEST(RemoteConfigScriptableTest, ValuesMayBeWrittenAsJsonAndBadFilesLoadNothing) {
    RemoteConfig_Scriptable asset;
    std::string problem;
    ASSERT_TRUE(RemoteConfig_Scriptable::Parse(
        R"({"keys": [{"key": "A", "value": {"x": [1]}}, {"key": "B", "value": false}, {"key": "C", "value": 0.5}]})",
        asset, problem));
    ASSERT_EQ(asset.RemoteConfig_Keys.size(), 3u);
    // Values that are not strings become text: an object is written without spaces, false becomes
    // False with a capital, and 0.5 stays 0.5.
    EXPECT_EQ(asset.RemoteConfig_Keys[0].Value, R"({"x":[1]})");
    EXPECT_EQ(asset.RemoteConfig_Keys[1].Value, "False");
    EXPECT_EQ(asset.RemoteConfig_Keys[2].Value, "0.5");
    // 100000 opening brackets and as many closing ones are well-formed JSON, so this input has to
    // be refused for its depth and not for a syntax error.
    const std::string deep =
        R"({"keys": [{"key": "A", "value": )" + std::string(100000, '[') + std::string(100000, ']') + "}]}";
    // The deep text must stay last: problem is reused on each pass, and the check after the loop
    // expects it to hold the message about nesting.
    for (const std::string& bad :
         {std::string("{"), std::string("[]"), std::string(R"({"keys": [{"value": "x"}]})"), deep}) {
        RemoteConfig_Scriptable none;
        EXPECT_FALSE(RemoteConfig_Scriptable::Parse(bad, none, problem)) << bad.substr(0, 40);
    }
    EXPECT_NE(problem.find("nests deeper"), std::string::npos) << problem;
    asset.AddKey({"A", "other"});
    EXPECT_EQ(asset.RemoteConfig_Keys.size(), 3u) << "the asset keeps the first entry of a key";
}

}  // namespace
