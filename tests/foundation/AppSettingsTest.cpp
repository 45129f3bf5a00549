#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "foundation/AppSettings.h"
#include "tests/foundation/ScopedEnv.h"
#include "tests/support/TestWorld.h"

namespace {

using foundation_test::ScopedEnv;

TEST(AppSettings, TheShippedPassPhraseHasItsFixedShape) {
    ScopedEnv noOverride{"OFFLINE_SHOOTER_SAVE_PASSPHRASE", nullptr};
    TestWorld world;
    const std::string& phrase = AppSettings::Current().savePassphrase;
    ASSERT_EQ(phrase.size(), 11u);
    auto count = [&](int (*is)(int)) {
        return std::count_if(phrase.begin(), phrase.end(), [is](unsigned char c) { return is(c) != 0; });
    };
    EXPECT_GT(count(std::isdigit), 0);
    EXPECT_GT(count(std::islower), 0);
    EXPECT_EQ(count(std::ispunct), 2);
    EXPECT_EQ(count(std::isdigit) + count(std::islower) + count(std::ispunct), 11);
    EXPECT_FALSE(world.Logged(LogLevel::Warning, "no app settings"));
}

TEST(AppSettings, UnusableTextLeavesThePassPhraseEmptyWithAWarningThatQuotesNothing) {
    struct Case {
        const char* text;
        const char* warning;
    };
    for (const Case& c : {Case{"{\"savePassphrase\": \"hidden#1@2\"", "not valid JSON"},
                          Case{"[\"hidden#1@2\"]", "does not hold a JSON object"},
                          Case{"{\"savePassphrase\": 12}", "must be a string"}}) {
        TestWorld world;
        AppSettings settings = AppSettings::FromJsonText(c.text, "app.json");
        EXPECT_TRUE(settings.savePassphrase.empty()) << c.text;
        EXPECT_TRUE(world.Logged(LogLevel::Warning, c.warning)) << c.text;
        EXPECT_FALSE(world.Logged(LogLevel::Debug, "hidden")) << c.text;
    }
    EXPECT_TRUE(AppSettings::FromJsonText("{\"other\": 1}", "app.json").savePassphrase.empty());
    EXPECT_EQ(AppSettings::FromJsonText("{\"savePassphrase\": \"ab#1@cd\"}", "app.json").savePassphrase,
              "ab#1@cd");
}

TEST(AppSettings, TheEnvironmentWinsUnlessItIsEmpty) {
    AppSettings settings;
    settings.savePassphrase = "from#file@1";
    {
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
    EXPECT_TRUE(AppSettings::FromFile(world.TempDir() + "/none.json").savePassphrase.empty());
    EXPECT_TRUE(world.Logged(LogLevel::Warning, "no app settings"));
}

}  // namespace
