/*
 * Checks what a launch writes to the store, depending on the record's loadFirstTime and the
 * version. While the flag is 0, Run takes the first-run branch, which seeds the defaults once and
 * resets the session ad and existing mode keys. Once it is 1, the later-launch branch allows the
 * session ad and resets the start levels when the version has no marker key yet. Tests call Run
 * several times on one store to stand for launches, changing values in between as a player would.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/SaveState.h"
#include "foundation/StoreKeys.h"
#include "foundation/StoreSeeding.h"
#include "platform/store/PlayerPrefs.h"
#include "tests/support/TestWorld.h"

namespace {

// Width and height differ, so swapping the two would show.
constexpr ScreenSize kScreen{2400, 1080};

// The player's own changes between launches, which the seeding must not undo.
void PlayerChangesSettings() {
    // The values differ from the seeds, for example Difficulty 3.5 against 7 and BloodEffect 0
    // against 1, so a second seeding would be visible. weapon5 has no seed.
    PlayerPrefs::SetFloat("Difficulty", 3.5f);
    PlayerPrefs::SetInt("BloodEffect", 0);
    PlayerPrefs::SetInt("MultiCurrentLevel", 6);
    PlayerPrefs::SetInt("FFACurrentLevel", 4);
    PlayerPrefs::SetInt("BRCurrentLevel", 3);
    PlayerPrefs::SetInt("AssaultEquipped", 5);
    PlayerPrefs::SetInt("weapon5", 1);
    PlayerPrefs::SetString("WeaponName", "Other Gun");
}

// Only loadFirstTime differs from a new record; it is what moves Run to the later-launch branch.
SaveState Completed() {
    SaveState state;
    state.loadFirstTime = 1;
    return state;
}

class StoreSeedingTest : public ::testing::Test {
protected:
    TestWorld world;
};

TEST_F(StoreSeedingTest, TheThirtySeedsAreTheDefaultsInTheirOrder) {
    struct Expected {
        const char* key;
        // The type counts as well as the value: variants holding different alternatives are
        // unequal, so an int 7 would not match the float 7.0.
        std::variant<std::int32_t, float, std::string_view> value;
    };
    const std::vector<Expected> expected = {
        {"AllowSessionAd", 0},
        {"Width", 2400},
        {"Height", 1080},
        {"sniperLevelUnlocked-0", 1},
        {"sniperCurrentLevel", 1},
        {"sniperNextLevel", 1},
        {"CoverStrikeLevelUnlocked-0", 1},
        {"CoverStrikeCurrentLevel", 1},
        {"CoverStrikeNextLevel", 1},
        {"MultiLevelUnlocked-0", 1},
        {"MultiCurrentLevel", 1},
        {"MultiNextLevel", 1},
        {"BRLevelUnlocked-0", 1},
        {"BRCurrentLevel", 1},
        {"BRNextLevel", 1},
        {"FFALevelUnlocked-0", 1},
        {"FFACurrentLevel", 1},
        {"FFANextLevel", 1},
        {"levelUnlocked-0", 1},
        {"currentLevel", 1},
        {"nextLevel", 1},
        {"LevelCount", 1},
        {"Difficulty", 7.0f},
        {"BloodEffect", 1},
        {"weapon0", 1},
        {"weapon2", 1},
        {"WeaponName", std::string_view("Strike-One")},
        {"selectedWeaponIndex", 2},
        {"SniperEquipped", -99},
        {"AssaultEquipped", 2},
    };
    auto seeds = StoreSeeding::FirstRunSeeds(kScreen);
    // Stops the test on a length mismatch, which keeps the index loop inside both lists.
    ASSERT_EQ(seeds.size(), expected.size());
    for (std::size_t i = 0; i < seeds.size(); ++i) {
        EXPECT_EQ(seeds[i].key, expected[i].key) << "seed " << i + 1;
        EXPECT_EQ(seeds[i].value, expected[i].value) << expected[i].key;
    }
}

TEST_F(StoreSeedingTest, TheVeryFirstLaunchSeedsTheStoreOfTheRightKinds) {
    StoreSeeding::CountLaunch();
    EXPECT_EQ(PlayerPrefs::GetInt("SessionCount"), 1);
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(PlayerPrefs::GetInt("MissionComplete_Session", -1), 0);

    EXPECT_EQ(StoreSeeding::Run(SaveState{}, kScreen, "1.4.0"), LaunchBranch::FirstRun);
    EXPECT_EQ(PlayerPrefs::GetInt("Width"), 2400);
    EXPECT_EQ(PlayerPrefs::GetInt("Height"), 1080);
    EXPECT_EQ(PlayerPrefs::GetFloat("Difficulty"), 7.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("Difficulty", -5), -5) << "Difficulty is a float key";
    EXPECT_EQ(PlayerPrefs::GetString("WeaponName"), "Strike-One");
    EXPECT_EQ(PlayerPrefs::GetInt("SniperEquipped"), -99);
    EXPECT_EQ(PlayerPrefs::GetInt("levelUnlocked-0"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("V1.4.0"), 1);
    EXPECT_TRUE(PlayerPrefs::HasKey("AllowSessionAd"));
    EXPECT_EQ(PlayerPrefs::GetInt("AllowSessionAd", -1), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("CampMode")) << "the mode reset creates no key";
    EXPECT_FALSE(PlayerPrefs::HasKey("MultiMode"));
}

TEST_F(StoreSeedingTest, ASecondLaunchBeforeAnyCompletionKeepsThePlayersChoices) {
    StoreSeeding::CountLaunch();
    StoreSeeding::Run(SaveState{}, kScreen, "1.4.0");
    PlayerChangesSettings();
    PlayerPrefs::SetInt("AllowSessionAd", 1);
    PlayerPrefs::SetInt("CampMode", 2);

    StoreSeeding::CountLaunch();
    // The screen size differs from the first launch, so Width staying 2400 shows that seeding was
    // skipped. The branch is still FirstRun, because the record passed in has its flag at 0.
    EXPECT_EQ(StoreSeeding::Run(SaveState{}, {800, 600}, "1.4.0"), LaunchBranch::FirstRun);

    EXPECT_EQ(PlayerPrefs::GetInt("SessionCount"), 2);
    EXPECT_EQ(PlayerPrefs::GetFloat("Difficulty"), 3.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("BloodEffect"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("MultiCurrentLevel"), 6);
    EXPECT_EQ(PlayerPrefs::GetInt("FFACurrentLevel"), 4);
    EXPECT_EQ(PlayerPrefs::GetInt("BRCurrentLevel"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("AssaultEquipped"), 5);
    EXPECT_EQ(PlayerPrefs::GetString("WeaponName"), "Other Gun");
    EXPECT_EQ(PlayerPrefs::GetInt("Width"), 2400) << "the seeds are not written again";
    // The rest of the first-run branch still runs.
    EXPECT_EQ(PlayerPrefs::GetInt("AllowSessionAd", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("CampMode", -1), 0);
    // MultiMode did not exist before this run. CampMode alone was set, yet both keys now read 0,
    // so one existing mode key is enough for the reset to write the pair.
    EXPECT_EQ(PlayerPrefs::GetInt("MultiMode", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("V1.4.0"), 1);
}

TEST_F(StoreSeedingTest, TheFirstLaunchAfterACompletionOnlyAllowsTheSessionAd) {
    StoreSeeding::Run(SaveState{}, kScreen, "1.4.0");
    PlayerChangesSettings();
    PlayerPrefs::SetInt("CampMode", 1);

    // AllowSessionAd goes from the seeded 0 to 1. The first run already left the V1.4.0 marker, so
    // no start level is reset.
    EXPECT_EQ(StoreSeeding::Run(Completed(), kScreen, "1.4.0"), LaunchBranch::LaterLaunch);
    EXPECT_EQ(PlayerPrefs::GetInt("AllowSessionAd"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("MultiCurrentLevel"), 6) << "same version: no migration";
    EXPECT_EQ(PlayerPrefs::GetInt("CampMode"), 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("Difficulty"), 3.5f);
}

TEST_F(StoreSeedingTest, TheSessionAdNeedsItsKeyToExist) {
    // With the marker in place the migration stays out of this test. The first run finds
    // AllowSessionAd missing and creates it at 0; the second finds it there and raises it to 1.
    PlayerPrefs::SetInt("V1.4.0", 1);
    StoreSeeding::Run(Completed(), kScreen, "1.4.0");
    EXPECT_TRUE(PlayerPrefs::HasKey("AllowSessionAd"));
    EXPECT_EQ(PlayerPrefs::GetInt("AllowSessionAd", -1), 0);
    StoreSeeding::Run(Completed(), kScreen, "1.4.0");
    EXPECT_EQ(PlayerPrefs::GetInt("AllowSessionAd"), 1);
}

TEST_F(StoreSeedingTest, ANewVersionAfterACompletionResetsTheTwelveStartKeys) {
    StoreSeeding::Run(SaveState{}, kScreen, "1.4.0");
    PlayerChangesSettings();
    for (const char* key : {"CoverStrikeCurrentLevel", "CoverStrikeNextLevel", "MultiNextLevel",
                            "BRNextLevel", "FFANextLevel", "sniperCurrentLevel", "currentLevel"})
        PlayerPrefs::SetInt(key, 9);
    // Zero here shows that the migration restores the first unlock to 1, while key 5 of the same
    // family is left as it is.
    PlayerPrefs::SetInt("FFALevelUnlocked-0", 0);
    PlayerPrefs::SetInt("FFALevelUnlocked-5", 1);
    PlayerPrefs::SetInt("MultiMode", 3);

    EXPECT_EQ(StoreSeeding::Run(Completed(), kScreen, "1.5.0"), LaunchBranch::LaterLaunch);
    for (const char* key :
         {"CoverStrikeLevelUnlocked-0", "CoverStrikeCurrentLevel", "CoverStrikeNextLevel",
          "MultiLevelUnlocked-0", "MultiCurrentLevel", "MultiNextLevel", "BRLevelUnlocked-0",
          "BRCurrentLevel", "BRNextLevel", "FFALevelUnlocked-0", "FFACurrentLevel", "FFANextLevel"})
        EXPECT_EQ(PlayerPrefs::GetInt(key), 1) << key;
    // Here MultiMode alone existed, the mirror of the earlier CampMode case, and again both are
    // written as 0.
    EXPECT_EQ(PlayerPrefs::GetInt("CampMode", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("MultiMode", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("V1.5.0"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("FFALevelUnlocked-5"), 1) << "higher unlock keys stay";
    EXPECT_EQ(PlayerPrefs::GetInt("sniperCurrentLevel"), 9) << "sniper and Assault keys stay";
    EXPECT_EQ(PlayerPrefs::GetInt("currentLevel"), 9);
    EXPECT_EQ(PlayerPrefs::GetFloat("Difficulty"), 3.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("AllowSessionAd"), 1);

    // The migration runs once per version.
    PlayerPrefs::SetInt("MultiCurrentLevel", 8);
    // The marker V1.5.0 now exists, so the 8 is kept instead of going back to 1.
    StoreSeeding::Run(Completed(), kScreen, "1.5.0");
    EXPECT_EQ(PlayerPrefs::GetInt("MultiCurrentLevel"), 8);
}

TEST_F(StoreSeedingTest, NoModeKeyIsCreatedByTheMigration) {
    // The store has no version marker, so the migration runs, but with neither mode key present
    // its reset writes none.
    StoreSeeding::Run(Completed(), kScreen, "2.0.0");
    EXPECT_FALSE(PlayerPrefs::HasKey("CampMode"));
    EXPECT_FALSE(PlayerPrefs::HasKey("MultiMode"));
    EXPECT_EQ(PlayerPrefs::GetInt("V2.0.0"), 1);
}

TEST_F(StoreSeedingTest, KeyFamiliesAppendThePlainNumber) {
    EXPECT_EQ(StoreKeys::Indexed("levelUnlocked-", 0), "levelUnlocked-0");
    // No padding or separator is added; a separator such as the hyphen belongs to the prefix.
    EXPECT_EQ(StoreKeys::Indexed("weapon", 24), "weapon24");
    EXPECT_EQ(StoreKeys::VersionMarker("1.0.3"), "V1.0.3");
}

}  // namespace
