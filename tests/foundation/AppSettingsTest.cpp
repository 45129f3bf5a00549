/*
 * Checks how the settings are read from JSON text or a file, how environment variables override
 * them, and what the shipped settings look like. FromJsonText and FromFile return a settings
 * object even for bad input, leaving the entry unset and logging a warning. ApplyEnvironment then
 * changes an existing object in place, so a variable wins over a file value. Tests that look at
 * the log need a TestWorld alive before the settings are read, and ScopedEnv holds a variable at a
 * chosen value for the length of a scope.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "foundation/AppSettings.h"
#include "tests/foundation/ScopedEnv.h"
#include "tests/support/TestWorld.h"

namespace {

using foundation_test::ScopedEnv;

TEST(AppSettings, TheShippedPassPhraseHasItsFixedShape) {
    // Takes a variable set on the developer's machine out of play, so the shipped value is what
    // gets checked. It is declared before the world and therefore outlives it.
    ScopedEnv noOverride{"OFFLINE_SHOOTER_SAVE_PASSPHRASE", nullptr};
    TestWorld world;
    const std::string& phrase = AppSettings::Current().savePassphrase;
    ASSERT_EQ(phrase.size(), 11u);
    // The parameter type picks the one-argument character tests of <cctype>. Characters go in as
    // unsigned char, because a negative value would be undefined behaviour there.
    auto count = [&](int (*is)(int)) {
        return std::count_if(phrase.begin(), phrase.end(), [is](unsigned char c) { return is(c) != 0; });
    };
    EXPECT_GT(count(std::isdigit), 0);
    EXPECT_GT(count(std::islower), 0);
    EXPECT_EQ(count(std::ispunct), 2);
    // The three classes do not overlap, so a sum equal to the length leaves no room for capitals,
    // spaces or other characters.
    EXPECT_EQ(count(std::isdigit) + count(std::islower) + count(std::ispunct), 11);
    EXPECT_FALSE(world.Logged(LogLevel::Warning, "no app settings"));
}

TEST(AppSettings, UnusableTextLeavesThePassPhraseEmptyWithAWarningThatQuotesNothing) {
    struct Case {
        const char* text;
        const char* warning;
    };
    // The first text lacks its closing brace, the second is a list instead of an object, and the
    // third holds a number where text is needed.
    for (const Case& c : {Case{"{\"savePassphrase\": \"hidden#1@2\"", "not valid JSON"},
                          Case{"[\"hidden#1@2\"]", "does not hold a JSON object"},
                          Case{"{\"savePassphrase\": 12}", "must be a string"}}) {
        // A world for each case, so that a warning is looked for beside the text that caused it.
        TestWorld world;
        AppSettings settings = AppSettings::FromJsonText(c.text, "app.json");
        EXPECT_TRUE(settings.savePassphrase.empty()) << c.text;
        EXPECT_TRUE(world.Logged(LogLevel::Warning, c.warning)) << c.text;
        // The word is planted in the first two texts, so finding it in the log would mean that the
        // bad input had been quoted.
        EXPECT_FALSE(world.Logged(LogLevel::Debug, "hidden")) << c.text;
    }
    // An entry that is absent leaves the phrase empty, and an unknown one beside it does no harm.
    EXPECT_TRUE(AppSettings::FromJsonText("{\"other\": 1}", "app.json").savePassphrase.empty());
    EXPECT_EQ(AppSettings::FromJsonText("{\"savePassphrase\": \"ab#1@cd\"}", "app.json").savePassphrase,
              "ab#1@cd");
}

TEST(AppSettings, TheEnvironmentWinsUnlessItIsEmpty) {
    AppSettings settings;
    settings.savePassphrase = "from#file@1";
    {
        // The inner scope ends this setting before the next one begins, so the two never overlap.
        ScopedEnv empty{"OFFLINE_SHOOTER_SAVE_PASSPHRASE", ""};
        settings.ApplyEnvironment();
        EXPECT_EQ(settings.savePassphrase, "from#file@1");
    }
    ScopedEnv set{"OFFLINE_SHOOTER_SAVE_PASSPHRASE", "from#env@2"};
    settings.ApplyEnvironment();
    EXPECT_EQ(settings.savePassphrase, "from#env@2");
}

TEST(AppSettings, AMissingFileIsAWarning) {
    TestWorld world;
    // A file that is not there yields default settings instead of a failure.
    EXPECT_TRUE(AppSettings::FromFile(world.TempDir() + "/none.json").savePassphrase.empty());
    EXPECT_TRUE(world.Logged(LogLevel::Warning, "no app settings"));
}

}  // namespace

namespace {

TEST(AppSettings, ThePartnerEntriesAreReadWithTheirTypes) {
    TestWorld world;
    // The switches are all true here because an unread one, such as marketingDebugMode in the next
    // test, stays false and would look the same as a false that was read.
    AppSettings settings = AppSettings::FromJsonText(R"({
        "attributionDevKey": "k-1", "attributionStoreName": "other", "marketingAccessToken": "t-2",
        "marketingAppId": "a-3", "marketingSdkAppId": "s-4", "adAppId": "ad-5",
        "adUnitIds": {"appOpen": ["u-1", "u-2"], "rewarded": []},
        "attributionTestMode": true, "attributionLogConversionData": true, "marketingDebugMode": true,
        "adDebugLog": true})",
                                                     "app.json");
    EXPECT_EQ(settings.attributionDevKey, "k-1");
    EXPECT_EQ(settings.attributionStoreName, "other");
    EXPECT_EQ(settings.marketingAccessToken, "t-2");
    EXPECT_EQ(settings.marketingAppId, "a-3");
    EXPECT_EQ(settings.marketingSdkAppId, "s-4");
    EXPECT_EQ(settings.adAppId, "ad-5");
    EXPECT_EQ(settings.adUnitIds.at("appOpen"), (std::vector<std::string>{"u-1", "u-2"}));
    // An ad kind with an empty list is still kept as an entry; at() would throw if it had been
    // dropped.
    EXPECT_TRUE(settings.adUnitIds.at("rewarded").empty());
    EXPECT_TRUE(settings.attributionTestMode && settings.attributionLogConversionData &&
                settings.marketingDebugMode && settings.adDebugLog);
    EXPECT_FALSE(world.Logged(LogLevel::Warning, ""));
}

TEST(AppSettings, BadPartnerEntriesAreWarnedAboutByNameAndNeverQuoted) {
    struct Case {
        const char* text;
        const char* warning;
    };
    // Each text has one entry of the wrong type or an unknown ad kind. The warning gives the path
    // of the entry, down to adUnitIds.appOpen, and the name of an unknown kind, but not the value.
    const Case cases[] = {
        {R"({"marketingAccessToken": ["hidden-token"]})", "marketingAccessToken must be a string"},
        {R"({"marketingDebugMode": "hidden-yes"})", "marketingDebugMode must be true or false"},
        {R"({"adUnitIds": {"appOpen": "hidden-unit"}})", "adUnitIds.appOpen must be a list of strings"},
        {R"({"adUnitIds": {"popUnder": ["x"]}})", "unknown ad kind 'popUnder'"},
        {R"({"adUnitIds": ["hidden-unit"]})", "adUnitIds must be an object"},
    };
    for (const Case& c : cases) {
        TestWorld world;
        AppSettings settings = AppSettings::FromJsonText(c.text, "app.json");
        EXPECT_TRUE(world.Logged(LogLevel::Warning, c.warning)) << c.text;
        EXPECT_FALSE(world.Logged(LogLevel::Debug, "hidden")) << c.text;
        // A refused ad kind is not stored as an empty list either: the whole map stays empty.
        EXPECT_TRUE(settings.marketingAccessToken.empty() && settings.adUnitIds.empty() &&
                    !settings.marketingDebugMode)
            << c.text;
    }
}

TEST(AppSettings, EveryEntryHasItsOwnEnvironmentVariable) {
    // The name is built from the entry's own: an underscore goes before each capital, all letters
    // are raised and the prefix is added, so adUnitIds becomes AD_UNIT_IDS.
    EXPECT_EQ(AppSettings::VariableOf("savePassphrase"), "OFFLINE_SHOOTER_SAVE_PASSPHRASE");
    EXPECT_EQ(AppSettings::VariableOf("attributionDevKey"), "OFFLINE_SHOOTER_ATTRIBUTION_DEV_KEY");
    EXPECT_EQ(AppSettings::VariableOf("adUnitIds"), "OFFLINE_SHOOTER_AD_UNIT_IDS");
    TestWorld world;
    AppSettings settings;
    settings.attributionDevKey = "from-file";
    // Starts as true so that the variable's "off" makes a visible change.
    settings.marketingDebugMode = true;
    settings.adUnitIds["appOpen"] = {"file-unit"};
    ScopedEnv key{"OFFLINE_SHOOTER_ATTRIBUTION_DEV_KEY", "from-env"};
    ScopedEnv debug{"OFFLINE_SHOOTER_MARKETING_DEBUG_MODE", "off"};
    // A variable for a structured entry holds JSON text, in the same form as the file.
    ScopedEnv units{"OFFLINE_SHOOTER_AD_UNIT_IDS", R"({"interstitial": ["env-unit"]})"};
    // Neither on nor off: the switch keeps its value and the warning names the variable.
    ScopedEnv badSwitch{"OFFLINE_SHOOTER_AD_DEBUG_LOG", "sometimes"};
    settings.ApplyEnvironment();
    EXPECT_EQ(settings.attributionDevKey, "from-env");
    EXPECT_FALSE(settings.marketingDebugMode);
    EXPECT_EQ(settings.adUnitIds.count("appOpen"), 0u) << "the variable replaces the whole list of kinds";
    EXPECT_EQ(settings.adUnitIds.at("interstitial"), std::vector<std::string>{"env-unit"});
    EXPECT_FALSE(settings.adDebugLog);
    EXPECT_TRUE(world.Logged(LogLevel::Warning, "OFFLINE_SHOOTER_AD_DEBUG_LOG must be"));
}

TEST(AppSettings, TheShippedFileHoldsThePartnerSecretsAndLeavesDebugModesOff) {
    ScopedEnv noKey{"OFFLINE_SHOOTER_ATTRIBUTION_DEV_KEY", nullptr};
    ScopedEnv noDebug{"OFFLINE_SHOOTER_MARKETING_DEBUG_MODE", nullptr};
    ScopedEnv noPayloads{"OFFLINE_SHOOTER_ATTRIBUTION_LOG_CONVERSION_DATA", nullptr};
    TestWorld world;
    const AppSettings& settings = AppSettings::Current();
    // Fatal on a wrong length; the check after it then covers each of the 22 characters.
    ASSERT_EQ(settings.attributionDevKey.size(), 22u) << "a developer key is 22 letters and digits";
    EXPECT_TRUE(std::all_of(settings.attributionDevKey.begin(), settings.attributionDevKey.end(),
                            [](unsigned char c) { return std::isalnum(c) != 0; }));
    EXPECT_FALSE(settings.marketingAccessToken.empty());
    EXPECT_FALSE(settings.marketingAppId.empty());
    EXPECT_FALSE(settings.adAppId.empty());
    EXPECT_FALSE(settings.adUnitIds.at("appOpen").empty());
    EXPECT_FALSE(settings.marketingDebugMode);
    EXPECT_FALSE(settings.attributionLogConversionData);
    EXPECT_FALSE(settings.attributionTestMode);
}

}  // namespace
