/*
 * Checks what a remote configuration read answers at each stage: from the registered default list
 * before readiness, from the service after the fetch, and from the list again where the service
 * has nothing. Boot prepares either stage with one fixed set of defaults and remote values, and
 * ExpectRead makes a typed read that must not throw. The status of a sibling wrapper matters too:
 * while analytics is initialising, reads fall back to the defaults. The last test makes the
 * service throw and expects the reader to get a plain value all the same.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <variant>

#include "tests/foundation/services/ServiceTestWorld.h"

namespace {

using Expected = std::variant<bool, std::int64_t, double, std::string>;

class RemoteConfigReadTest : public ServiceTestWorld {
protected:
    RemoteConfigManager* manager = nullptr;

    void Boot(bool ready) {
        // A dependency check that never completes holds the manager short of readiness, so the
        // reads are answered from the default list.
        if (!ready) vendor->Script(ScriptedStep::DependencyCheck, {StepOutcome::NeverCompletes});
        // One value that overrides a default, one that is fetched empty, and one that has no
        // default at all.
        vendor->SetRemoteValues({{"DamageControl", "0.5"}, {"Name", ""}, {"Fetched", "From server"}});
        BootWith([] {
            // Awkward entries on purpose: a decimal comma, mixed case, a number beyond 32 bits, a
            // text that is no boolean, a repeated key, and three keys that must not be loaded.
            MakeRemoteConfig({{"DamageControl", "1.0"},
                              {"Comma", "0,2"},
                              {"Flag", "tRuE"},
                              {"Count", "13579111315"},
                              {"Name", "Text"},
                              {"Empty", ""},
                              {"Bad", "yes"},
                              {"Dup", "1"},
                              {"Dup", "2"},
                              {"Other", "True"},
                              {" ", "True"},
                              {"", "True"}});
        });
        manager = RemoteConfigManager::Instance();
        if (ready) {
            ASSERT_TRUE(world.RunUntil([&] { return manager->IsRemoteValueFetched(); }, 3.0));
        }
    }

    // Reads `key` as the type of `expected`, naming `type`, and compares.
    void ExpectRead(const char* key, RemoteConfig_Type type, const char* runtime, const Expected& expected) {
        // The C++ type held by expected picks the overload, while type is passed on separately.
        // That lets a row name one type and read into another.
        std::visit(
            [&](const auto& want) {
                using T = std::decay_t<decltype(want)>;
                T got{};
                EXPECT_NO_THROW(manager->GetRemoteConfig(key, type, got, runtime));
                EXPECT_EQ(got, want) << key << " as " << RemoteConfigTypeName(type) << ", runtime '"
                                     << runtime << "'";
            },
            expected);
    }
};

TEST_F(RemoteConfigReadTest, BeforeReadinessAReadAnswersTheFirstDefaultAsTheTypeAsked) {
    Boot(false);
    struct Case {
        const char* key;
        RemoteConfig_Type type;
        const char* runtime;
        Expected expected;
    };
    // The value is looked for in the list first, then in the runtime default, and last comes the
    // zero of the type. "Empty" has an empty list value, so the runtime text "2.46810" is used and
    // gives 2.4681; "Missing" without a runtime text gives false, 0, 0.0 or an empty string.
    // "Other" is listed as "True" but still reads false, because that key is not loaded.
    const Case cases[] = {
        {"Comma", RemoteConfig_Type::Double, "", 0.2},
        {"Flag", RemoteConfig_Type::Boolean, "", true},
        {"Count", RemoteConfig_Type::Long, "", std::int64_t{13579111315}},
        {"Count", RemoteConfig_Type::String, "", std::int64_t{13579111315}},  // converted whatever is named
        {"Name", RemoteConfig_Type::String, "", std::string("Text")},
        {"Dup", RemoteConfig_Type::Long, "", std::int64_t{1}},
        {"Empty", RemoteConfig_Type::Double, "2.46810", 2.4681},
        {"Missing", RemoteConfig_Type::Boolean, "", false},
        {"Missing", RemoteConfig_Type::Long, "", std::int64_t{0}},
        {"Missing", RemoteConfig_Type::Double, "", 0.0},
        {"Missing", RemoteConfig_Type::String, "", std::string()},
        {"Missing", RemoteConfig_Type::String, "Not Found Yet", std::string("Not Found Yet")},
        {"Bad", RemoteConfig_Type::Boolean, "", false},
        {"Other", RemoteConfig_Type::Boolean, "", false},
    };
    for (const Case& c : cases)
        ExpectRead(c.key, c.type, c.runtime, c.expected);
    // "yes" cannot be read as a boolean: the reader gets false and the problem goes to the log
    // with the key.
    EXPECT_TRUE(world.Logged(LogLevel::Error, "Exception : (Bad), Error : "));
    EXPECT_TRUE(world.Logged(LogLevel::Debug, "GetValue : Type(Double), Key :(Comma), Value (0.2)"));
    EXPECT_EQ(vendor->CountOf("GetValue"), 0u) << "defaults are answered without the service";
    EXPECT_EQ(vendor->CountOf("CheckAndFixDependencies"), 1u)
        << "reads retry only when no start is in flight";
}

TEST_F(RemoteConfigReadTest, OnlyRealKeysAreLoadedAndADuplicateIsReported) {
    Boot(false);
    for (const DataType& entry : manager->defaultValue) {
        EXPECT_NE(entry.Key, "Other");
        EXPECT_NE(entry.Key, " ");
        EXPECT_FALSE(entry.Key.empty());
    }
    EXPECT_FALSE(manager->HasRemoteConfigValue("Other"));
    EXPECT_TRUE(manager->HasRemoteConfigValue("Dup"));
    EXPECT_TRUE(world.Logged(LogLevel::Warning, "'Dup' is registered twice: '1' stands"));
}

TEST_F(RemoteConfigReadTest, AfterTheFetchTheServiceAnswersAndFallsBackWhereItHasNothing) {
    Boot(true);
    struct Case {
        const char* key;
        RemoteConfig_Type type;
        Expected expected;
    };
    // Reading "Count" into an integer while naming String gives 0 here, though before readiness
    // the same read gave 13579111315: the list converts by the target, the service path goes by
    // the named type.
    const Case cases[] = {
        {"DamageControl", RemoteConfig_Type::Double, 0.5},                   // fetched
        {"Fetched", RemoteConfig_Type::String, std::string("From server")},  // fetched, no default
        {"Count", RemoteConfig_Type::Long, std::int64_t{13579111315}},       // the service's default
        {"Comma", RemoteConfig_Type::Double, 0.2},                           // ... read without the locale
        {"Name", RemoteConfig_Type::String, std::string("Text")},            // fetched empty: list default
        {"Dup", RemoteConfig_Type::Long, std::int64_t{1}},                   // the first entry, as before
        {"Count", RemoteConfig_Type::String, std::int64_t{0}},               // a mismatch answers zero
        {"Missing", RemoteConfig_Type::Boolean, false},
    };
    for (const Case& c : cases)
        ExpectRead(c.key, c.type, "", c.expected);
    EXPECT_TRUE(world.Logged(LogLevel::Error, "No Such RemoteConfig Type (String) Defined."));
    EXPECT_TRUE(manager->HasRemoteConfigValue("Fetched"));
    EXPECT_FALSE(manager->HasRemoteConfigValue("Missing"));
    // This overload returns the raw text, so the fetched 0.5 comes back as "0.5" and an unknown
    // key as an empty string.
    EXPECT_EQ(manager->GetRemoteConfig("DamageControl", false), "0.5");
    EXPECT_EQ(manager->GetRemoteConfig("Missing", false), "");
}

TEST_F(RemoteConfigReadTest, RegistrationsCountBeforeTheStartAndAfterItOnlyInTheList) {
    BootWith([] {
        // The list says "False" for attribution, and the registration below says "True" for the
        // same key. The entry from the list comes first and stands, so one listed entry and one
        // new registration make the expected size of 2.
        auto& made = MakeRemoteConfig({{"isAttributionEnable", "False"}}, false);
        // Readers register in their own OnEnable, which may come before this manager's Start.
        made.AddRemoteConfig(RemoteConfig_Key_Enum::isMarketingEventsEnable, "True");
        made.AddRemoteConfig(RemoteConfig_Key_Enum::isAttributionEnable, "True");
    });
    manager = RemoteConfigManager::Instance();
    ASSERT_EQ(manager->defaultValue.size(), 2u) << "the start reloads the list and keeps the registration";
    EXPECT_EQ(manager->GetRemoteConfig(RemoteConfig_Key_Enum::isAttributionEnable), "False") << "first wins";

    manager->InitializeRemoteConfig();
    ASSERT_TRUE(world.RunUntil([&] { return manager->IsRemoteValueFetched(); }, 3.0));
    // A registration made before the start is part of the defaults handed to the service; the one
    // added below comes after that hand-over and stays in the manager's list.
    EXPECT_EQ(vendor->Values().Defaults().count("isMarketingEventsEnable"), 1u);

    manager->AddRemoteConfig("isSendAnalyticsToCrashReports", "True");
    EXPECT_FALSE(vendor->Values().Defaults().count("isSendAnalyticsToCrashReports"));
    // Starts as false so that the true expected below can only have come from the read.
    bool forward = false;
    manager->GetRemoteConfig(RemoteConfig_Key_Enum::isSendAnalyticsToCrashReports, RemoteConfig_Type::Boolean,
                             forward);
    EXPECT_TRUE(forward) << "the service has no value, so the list default answers";
    EXPECT_EQ(manager->GetRemoteConfig("isSendAnalyticsToCrashReports", false), "True");
}

TEST_F(RemoteConfigReadTest, WhileASiblingIsStartingReadsAnswerDefaultsEvenWhenReady) {
    Boot(true);
    // The status is static and is set by hand here, with no real start behind it. The same key
    // reads 1.0 while it says initialising and the fetched 0.5 once it is put back.
    AnalyticsManager::initilizeStatus = InitilizeStatus::Initilizing;
    ExpectRead("DamageControl", RemoteConfig_Type::Double, "", 1.0);
    EXPECT_TRUE(manager->ShouldUseDefault());
    AnalyticsManager::initilizeStatus = InitilizeStatus::Initilized;
    ExpectRead("DamageControl", RemoteConfig_Type::Double, "", 0.5);
}

TEST_F(RemoteConfigReadTest, AFailingServiceNeverReachesTheReader) {
    Boot(true);
    vendor->SetThrowOnValueRead(true);
    // When the service throws, a typed read answers the zero of its type and not the list default
    // of 1.0. The text overload further down does fall back to the list and gives "1.0".
    ExpectRead("DamageControl", RemoteConfig_Type::Double, "", 0.0);
    ExpectRead("Name", RemoteConfig_Type::String, "", std::string());
    std::string plain;
    EXPECT_NO_THROW(plain = manager->GetRemoteConfig("DamageControl", true));
    EXPECT_EQ(plain, "1.0");
    EXPECT_NO_THROW(EXPECT_TRUE(manager->HasRemoteConfigValue("DamageControl")));
    EXPECT_TRUE(world.Logged(LogLevel::Error, "scripted value read failure"));
}

}  // namespace
