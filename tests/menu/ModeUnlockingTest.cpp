#include <string>
#include <vector>

#include "menu/ModeUnlocking_Class.h"
#include "tests/menu/MenuTestWorld.h"

namespace {
using Mode = LevelSelectionNew::modeType;

// The remote record is outside input: only a flat object of true/false fields counts; anything else is
// refused whole, and a field of the wrong kind is refused alone.
TEST(ModeUnlockingRecordTest, OnlyAnObjectOfTrueOrFalseFieldsCounts) {
    struct Case {
        std::string text;
        bool accepted;
        bool sniper;
        bool tdm;
        bool problem;
    };
    const std::vector<Case> cases = {
        {R"({"Sniper":true,"CoverStrike":false,"TeamDeathMatch":true,"FreeForAll":false,"BattleRoyale":false})",
         true, true, true, false},
        {R"({"TeamDeathMatch":true})", true, false, true, false},
        {R"({"Sniper":"yes","TeamDeathMatch":true})", true, false, true, true},
        {R"({"Sniper":1})", true, false, false, true},
        {R"({"Sniper":true)", false, false, false, true},
        {R"([true,true])", false, false, false, true},
        {R"({"Sniper":{"deep":{"deeper":true}}})", false, false, false, true},
        {"{\"Sniper\":true,\"pad\":\"" + std::string(ModeUnlocking_Class::kMaxText, 'x') + "\"}", false,
         false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 80));
        ModeUnlocking_Class record;
        record.BattleRoyale = true;
        std::string problem;
        EXPECT_EQ(ModeUnlocking_Class::Parse(c.text, record, problem), c.accepted);
        EXPECT_EQ(record.Sniper, c.sniper);
        EXPECT_EQ(record.TeamDeathMatch, c.tdm);
        EXPECT_FALSE(record.BattleRoyale) << "every read starts from a record of false fields";
        EXPECT_EQ(!problem.empty(), c.problem) << problem;
    }
}

class ModeLocksCheckTest : public MenuTestWorld {
protected:
    void Remote(const std::string& text) { remote = {{"ModeUnlocking", text}}; }
};

// A record opening Sniper and TDM sets their flags on a fresh install: Sniper opens; TDM opens on tiers
// 1 and 2, while on tier 0 its card stays locked and its gate shows the device error.
TEST_F(ModeLocksCheckTest, ARemoteRecordOpensItsModesForGoodAndTierZeroStillRefusesTheBotMatch) {
    for (const int tier : {0, 1, 2}) {
        SCOPED_TRACE("tier " + std::to_string(tier));
        world.Kill();
        AutoQualityChooser::finalResult = tier;
        FreshInstall();
        Remote(
            R"({"Sniper":true,"CoverStrike":false,"TeamDeathMatch":true,"FreeForAll":false,"BattleRoyale":false})");
        OpenModes();
        EXPECT_EQ(PlayerPrefs::GetInt("Mode1"), 1);
        EXPECT_EQ(PlayerPrefs::GetInt("Mode2"), 1);
        EXPECT_FALSE(PlayerPrefs::HasKey("Mode3"));
        EXPECT_FALSE(Screen().sniperLockImage->activeSelf());
        EXPECT_TRUE(Screen().csLockImage->activeSelf());
        LevelSelectionNew& bots = Screen("MultiModeSelection");
        EXPECT_EQ(bots.tdmLockImage->activeSelf(), tier == 0);
        EXPECT_TRUE(bots.ffaLockImage->activeSelf());
        ASSERT_TRUE(Tap("TDMModeCard"));
        EXPECT_EQ(bots.multiplayerSpecsError->activeSelf(), tier == 0);
        EXPECT_EQ(PlayUsable("MultiModeSelection"), tier != 0);
    }
}

// A false field never closes a mode opened before, and a text that is not the record changes nothing
// and is logged.
TEST_F(ModeLocksCheckTest, AFalseFieldOrAMalformedTextNeverClosesAMode) {
    for (const char* text : {R"({"Sniper":false})", "not a record at all"}) {
        SCOPED_TRACE(text);
        world.Kill();
        FreshInstall();
        PlayerPrefs::SetInt("Mode1", 1);
        Remote(text);
        OpenModes();
        EXPECT_EQ(PlayerPrefs::GetInt("Mode1"), 1);
        EXPECT_FALSE(Screen().sniperLockImage->activeSelf());
    }
    EXPECT_TRUE(world.Logged(LogLevel::Warning, "the remote mode unlocking is refused (not valid JSON)"));
}
}  // namespace
