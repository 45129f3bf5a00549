#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/AutoQualityChooser.h"
#include "menu/LevelSelectionNew.h"
#include "menu/MainMenuManager.h"
#include "menu/ModeOpenRule.h"
#include "platform/store/PlayerPrefs.h"
#include "tests/support/TestWorld.h"

namespace {
using Mode = LevelSelectionNew::modeType;

class ModeOpenRuleTest : public ::testing::Test {
protected:
    TestWorld world;
};

// The profile level opens the bot matches above 3, 5 and 8, but only on tiers 1 and 2: on tier 0 the
// gate shows the device error and the card stays locked.
TEST_F(ModeOpenRuleTest, TheProfileLevelOpensEachBotMatchAboveItsThresholdOnTiersAboveZero) {
    struct Case {
        int mode;
        int level;
        int tier;
        bool open;
    };
    const std::vector<Case> cases = {
        {Mode::MULTIPLAYER, 3, 1, false}, {Mode::MULTIPLAYER, 4, 1, true}, {Mode::MULTIPLAYER, 4, 0, false},
        {Mode::FREEFORALL, 5, 2, false},  {Mode::FREEFORALL, 6, 2, true},  {Mode::FREEFORALL, 6, 0, false},
        {Mode::BR, 8, 1, false},          {Mode::BR, 9, 1, true},          {Mode::BR, 9, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " level " + std::to_string(c.level) + " tier " +
                     std::to_string(c.tier));
        PlayerPrefs::SetInt("LastLevel", c.level);
        AutoQualityChooser::finalResult = c.tier;
        EXPECT_EQ(ModeOpenRule::Open(c.mode), c.open);
        EXPECT_EQ(ModeOpenRule::LockImageShown(c.mode), !c.open);
        EXPECT_EQ(ModeOpenRule::DeviceError(c.mode), c.tier == 0);
    }
}

// Each condition of a campaign mode's row opens it alone; the note "try once" belongs to a mode open by
// its try request and nothing else.
TEST_F(ModeOpenRuleTest, EachConditionOfACampaignModesRowOpensItAlone) {
    struct Case {
        const char* what;
        int mode;
        const char* key;  // read 1, or nullptr for the try request
        bool tryOnly;
    };
    const std::vector<Case> cases = {
        {"Assault level 5", Mode::SNIPER, "levelUnlocked-5", false},
        {"Sniper level 1", Mode::SNIPER, "sniperLevelUnlocked-1", false},
        {"flag", Mode::SNIPER, "Mode1", false},
        {"try request", Mode::SNIPER, nullptr, true},
        {"Sniper level 6", Mode::COVERSTRIKE, "sniperLevelUnlocked-6", false},
        {"its own level 1", Mode::COVERSTRIKE, "CoverStrikeLevelUnlocked-1", false},
        {"flag", Mode::COVERSTRIKE, "Mode5", false},
        {"try request", Mode::COVERSTRIKE, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " by " + c.what);
        PlayerPrefs::DeleteAll();
        MainMenuManager::sniperModeButtonPressed = MainMenuManager::coverStrikeModeButtonPressed = 0;
        EXPECT_FALSE(ModeOpenRule::Open(c.mode)) << "closed on a fresh install";
        EXPECT_TRUE(ModeOpenRule::LockImageShown(c.mode));
        if (c.key)
            PlayerPrefs::SetInt(c.key, 1);
        else if (c.mode == Mode::SNIPER)
            MainMenuManager::sniperModeButtonPressed = 1;
        else
            MainMenuManager::coverStrikeModeButtonPressed = 1;
        EXPECT_TRUE(ModeOpenRule::Open(c.mode));
        EXPECT_FALSE(ModeOpenRule::LockImageShown(c.mode));
        EXPECT_EQ(ModeOpenRule::OpenByTryAlone(c.mode), c.tryOnly);
    }
    PlayerPrefs::DeleteAll();
    MainMenuManager::sniperModeButtonPressed = MainMenuManager::coverStrikeModeButtonPressed = 0;
    PlayerPrefs::SetInt("levelUnlocked-4", 1);
    PlayerPrefs::SetInt("sniperLevelUnlocked-5", 1);
    EXPECT_FALSE(ModeOpenRule::Open(Mode::SNIPER)) << "Assault level 4 is not enough";
    EXPECT_FALSE(ModeOpenRule::Open(Mode::COVERSTRIKE)) << "Sniper level 5 is not enough";
    EXPECT_TRUE(ModeOpenRule::Open(Mode::ASSAULT));
}

// On tier 0 a try request lifts a bot match's card lock, yet its gate still shows the device error;
// the flag alone leaves the card locked there.
TEST_F(ModeOpenRuleTest, OnTierZeroATryRequestLiftsTheCardLockButTheGateRefusesTheDevice) {
    AutoQualityChooser::finalResult = 0;
    PlayerPrefs::SetInt("Mode2", 1);
    EXPECT_TRUE(ModeOpenRule::LockImageShown(Mode::MULTIPLAYER));
    MainMenuManager::TDMModeButtonPressed = 1;
    EXPECT_FALSE(ModeOpenRule::LockImageShown(Mode::MULTIPLAYER));
    EXPECT_TRUE(ModeOpenRule::DeviceError(Mode::MULTIPLAYER));
    EXPECT_FALSE(ModeOpenRule::Open(Mode::MULTIPLAYER));
    AutoQualityChooser::finalResult = 1;
    EXPECT_TRUE(ModeOpenRule::Open(Mode::MULTIPLAYER));
    EXPECT_FALSE(ModeOpenRule::OpenByTryAlone(Mode::MULTIPLAYER)) << "the flag opens it too";
}
}  // namespace
