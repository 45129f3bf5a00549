#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "menu/ModeUnlock.h"
#include "menu/ModeUnlockHooks.h"
#include "platform/ui/Image.h"
#include "tests/menu/MenuTestWorld.h"

namespace {
using Modes = LevelSelectionNew::modeType;

class ModeUnlockTest : public MenuTestWorld {
protected:
    ModeUnlock* popup = nullptr;

    void SetUp() override {
        FreshInstall();
        AutoQualityChooser::finalResult = 1;
    }
    /// The mode cards, with the locked `card` chosen and its pop-up up, priced by `price`.
    void OpenLocked(const char* screen, const char* card, const Mode& price) {
        OpenModes();
        LevelSelectionNew& shown = Screen(screen);
        shown.unlockModePopup->GetComponent<ModeUnlock>()->_modes = {price};
        ASSERT_TRUE(Tap(card));
        ASSERT_TRUE(shown.unlockModePopup->activeInHierarchy());
        popup = shown.unlockModePopup->GetComponent<ModeUnlock>();
    }
    std::string AdText() const { return popup->adCountText->text(); }
};

// The watch button asks for a rewarded ad with the mode as the pending request; each watched ad counts
// toward the mode, and the ad that reaches its count opens it and shows its levels.
TEST_F(ModeUnlockTest, TheAdThatReachesTheCountOpensTheModeAndShowsItsLevels) {
    OpenLocked("CampaignModeSelection", "CoverStrikeModeCard", {Modes::COVERSTRIKE, 2000, 0, 3});
    EXPECT_EQ(AdText(), "0/3");
    EXPECT_EQ(popup->currencyText->text(), "2000");
    EXPECT_EQ(popup->currencyIcon->sprite(), "menu-gold");
    ASSERT_TRUE(Tap("UnlockWatchButton"));
    EXPECT_EQ(AdsManager::Instance()->modeIndex, Modes::COVERSTRIKE);
    ASSERT_TRUE(AdsManager::ModeAdHandler);
    for (int watched = 1; watched <= 2; ++watched) {
        ASSERT_TRUE(ModeUnlockHooks::GrantModeAd(Modes::COVERSTRIKE));
        EXPECT_EQ(AdText(), std::to_string(watched) + "/3");
        EXPECT_NE(PlayerPrefs::GetInt("Mode5"), 1);
        EXPECT_TRUE(popup->gameObject().activeSelf());
    }
    ASSERT_TRUE(ModeUnlockHooks::GrantModeAd(Modes::COVERSTRIKE));
    EXPECT_EQ(PlayerPrefs::GetInt("ModeAdCount5"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("Mode5"), 1);
    EXPECT_FALSE(popup->gameObject().activeSelf());
    EXPECT_TRUE(Screen().ModesDetailsPanel->activeSelf());
    EXPECT_FALSE(Screen().csLockImage->activeSelf());
    EXPECT_TRUE(PlayUsable());
}

// More ads counted than the mode needs (a count kept from an earlier offer) still open it.
TEST_F(ModeUnlockTest, MoreAdsThanTheModeNeedsStillOpenIt) {
    PlayerPrefs::SetInt("ModeAdCount1", 4);
    OpenLocked("CampaignModeSelection", "SniperModeCard", {Modes::SNIPER, 0, 300, 2});
    ASSERT_TRUE(Tap("UnlockWatchButton"));
    ASSERT_TRUE(ModeUnlockHooks::GrantModeAd(Modes::SNIPER));
    EXPECT_EQ(PlayerPrefs::GetInt("Mode1"), 1);
}

// A reward arriving while the mode screen is not up, or for no lockable mode, grants nothing.
TEST_F(ModeUnlockTest, ARewardAwayFromTheModeScreenGrantsNothing) {
    OpenLocked("CampaignModeSelection", "SniperModeCard", {Modes::SNIPER, 0, 300, 2});
    EXPECT_FALSE(ModeUnlockHooks::GrantModeAd(0));
    EXPECT_FALSE(ModeUnlockHooks::GrantModeAd(6));
    Menu().OpenMainMenu();
    EXPECT_FALSE(ModeUnlockHooks::ModeScreenOpen());
    EXPECT_FALSE(ModeUnlockHooks::GrantModeAd(Modes::SNIPER));
    EXPECT_FALSE(PlayerPrefs::HasKey("ModeAdCount1"));
}

// Buying takes both prices only when both balances cover them; short of the price, the not-enough panel
// opens, with the rewarded top-up offer when the shortfall is at most 100 SP or 220 gold.
TEST_F(ModeUnlockTest, BuyingPaysOnlyWhatIsCoveredAndOffersATopUpWhenClose) {
    struct Case {
        const char* what;
        Mode price;
        int gold;
        int sp;
        bool opens;
        bool spOffer;
        bool goldOffer;
    };
    const std::vector<Case> cases = {
        {"500 SP held", {Modes::MULTIPLAYER, 0, 500, 3}, 0, 500, true, false, false},
        {"80 SP short", {Modes::MULTIPLAYER, 0, 500, 3}, 0, 420, false, true, false},
        {"110 SP short", {Modes::MULTIPLAYER, 0, 500, 3}, 0, 390, false, false, false},
        {"220 gold short", {Modes::MULTIPLAYER, 3000, 0, 3}, 2780, 0, false, false, true},
        {"221 gold short", {Modes::MULTIPLAYER, 3000, 0, 3}, 2779, 0, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.Kill();
        FreshInstall();
        AutoQualityChooser::finalResult = 1;
        PlayerPrefs::SetInt("gold", c.gold);
        PlayerPrefs::SetInt("secretPoints", c.sp);
        OpenLocked("MultiModeSelection", "TDMModeCard", c.price);
        ASSERT_TRUE(Tap("UnlockBuyButton"));
        EXPECT_EQ(PlayerPrefs::GetInt("Mode2"), c.opens ? 1 : 0);
        EXPECT_EQ(PlayerPrefs::GetInt("gold"), c.opens ? c.gold - c.price.goldPrice : c.gold);
        EXPECT_EQ(PlayerPrefs::GetInt("secretPoints"), c.opens ? c.sp - c.price.spPrice : c.sp);
        EXPECT_EQ(Shown("NotEnoughCurrencyPanel"), !c.opens);
        EXPECT_EQ(Menu().isSPRewardedADPopup, c.spOffer);
        EXPECT_EQ(Menu().isGoldRewardedADPopup, c.goldOffer);
        EXPECT_EQ(popup->gameObject().activeSelf(), !c.opens);
        if (!c.opens) {
            EXPECT_EQ(Menu()._isGold, c.price.spPrice == 0);
        }
    }
}
}  // namespace
