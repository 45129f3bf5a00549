/*
 * Checks the bar that multiplies a level's gold and secret points by the zone its needle is in.
 * Entering a zone writes the multiplied amounts into two labels, and the claim stops the needle
 * and asks for a rewarded ad. The payment is read back from those labels, so how numbers are
 * written and parsed decides what is paid. Each test calls BuildBar first, because the bar and its
 * zones exist only once that scene has booted.
 */
#include <gtest/gtest.h>

#include <string>

#include "campaign/road/NeedleSweep.h"
#include "campaign/road/RewardAmounts.h"
#include "campaign/road/RewardMultiplier.h"
#include "campaign/road/RewardSystem.h"
#include "menu/MenuKeys.h"
#include "platform/core/GameObject.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/ads/AdTestWorld.h"

namespace {

// 1.5 times 175 is written as "262.5" and reads back as the same number. "12 gold" is refused
// although it starts with a number, and "inf" and "nan" although common float parsers accept them.
TEST(RewardAmountsTest, WritesPlainNumbersAndReadsOnlyWholeLabelsBack) {
    EXPECT_EQ(RewardAmounts::Format(300.0f), "300");
    EXPECT_EQ(RewardAmounts::Format(1.5f * 175.0f), "262.5");
    EXPECT_EQ(RewardAmounts::Parse("262.5"), 262.5f);
    for (const char* bad : {"", "12 gold", "abc", "inf", "nan"})
        EXPECT_FALSE(RewardAmounts::Parse(bad).has_value()) << bad;
}

// The bar as the complete screen holds it: a needle with its two labels and three zones.
class RewardBarTest : public AdTestWorld {
protected:
    RewardSystem* bar = nullptr;
    NeedleSweep* sweep = nullptr;
    // Indexed in the order of the multiples in BuildBar: 1, 1.5 and 3.
    RectTransform* zones[3] = {};

    static Text& Label(const char* name) {
        GameObject& object = GameObject::Create(name);
        object.AddComponent<RectTransform>();
        return object.AddComponent<Text>();
    }
    // Called by the tests and not from SetUp, so one test can build the bar again after killing
    // its world. The base amounts are set last, once the scene exists and the ads are initialised.
    void BuildBar() {
        Boot({}, [this] {
            const float multiples[3] = {1.0f, 1.5f, 3.0f};
            for (int i = 0; i < 3; ++i) {
                GameObject& zone = GameObject::Create("Zone" + std::to_string(i));
                zones[i] = &zone.AddComponent<RectTransform>();
                // The multiple sits on the zone's own object, so the rectangle passed to
                // OnRectEnter is enough to find it.
                zone.AddComponent<RewardMultiplier>().multiplier = multiples[i];
            }
            GameObject& needle = GameObject::Create("Needle");
            needle.AddComponent<RectTransform>();
            sweep = &needle.AddComponent<NeedleSweep>();
            bar = &needle.AddComponent<RewardSystem>();
            bar->handAnim = sweep;
            bar->rewardToShowGold = &Label("GoldLabel");
            bar->rewardToShowSP = &Label("SecretLabel");
        });
        Initialise();
        bar->tempGold = 175;
        bar->tempSP = 14;
    }
    void LoadAd() {
        ads->LoadRewardedAd();
        Settle();
    }
};

TEST_F(RewardBarTest, TheLastZoneEnteredSetsTheShownAmounts) {
    BuildBar();
    // Zone 3 first and then 1.5 must give 175 x 1.5 = 262.5 and 14 x 1.5 = 21. Each zone
    // multiplies the base amounts, not the amounts already shown.
    bar->OnRectEnter(*zones[2]);
    bar->OnRectEnter(*zones[1]);
    EXPECT_EQ(bar->rewardToShowGold->text(), "262.5");
    EXPECT_EQ(bar->rewardToShowSP->text(), "21");
}

TEST_F(RewardBarTest, PaysTheShownAmountsForAWatchedAdAndNothingForASkippedOne) {
    for (const bool watched : {false, true}) {
        SCOPED_TRACE(watched ? "watched" : "skipped");
        BuildBar();
        PlayerPrefs::SetInt(MenuKeys::Gold, 1000);
        PlayerPrefs::SetInt(MenuKeys::SecretPoints, 10);
        bar->OnRectEnter(*zones[1]);
        LoadAd();
        bar->GetTheReward();
        // Stopped before the ad is finished, so the needle cannot enter another zone and change
        // the labels that are about to be paid.
        EXPECT_FALSE(sweep->enabled()) << "the needle stops on the claim";
        Settle(0.3);
        partners->FinishShow(partners->LastHandle(AdFormat::Rewarded), watched);
        Settle(0.5);
        // The half coin is dropped: 262.5 pays 262, so 1000 becomes 1262. Secret points go from 10
        // to 10 + 21 = 31.
        EXPECT_EQ(PlayerPrefs::GetInt(MenuKeys::Gold), watched ? 1262 : 1000);
        EXPECT_EQ(PlayerPrefs::GetInt(MenuKeys::SecretPoints), watched ? 31 : 10);
        EXPECT_EQ(PlayerPrefs::GetInt("OnlyShowGOld"), watched ? 262 : 0);
        EXPECT_EQ(PlayerPrefs::GetInt("OnlyShowSp"), watched ? 21 : 0);
        // Ends this round's world and installs new scripted ad services, so the next BuildBar
        // starts without the ads of the last round.
        world.Kill();
        partners = ScriptedPartners::Install();
        vendor = ScriptedVendor::Install();
    }
}

// LoadAd is left out on purpose, so the claim finds no ad. The gold stays at 50, but the needle
// stops all the same.
TEST_F(RewardBarTest, WithNoAdTheClaimOnlyStopsTheNeedle) {
    BuildBar();
    PlayerPrefs::SetInt(MenuKeys::Gold, 50);
    bar->OnRectEnter(*zones[2]);
    bar->GetTheReward();
    Settle(0.5);
    EXPECT_FALSE(sweep->enabled());
    EXPECT_EQ(PlayerPrefs::GetInt(MenuKeys::Gold), 50);
}

TEST_F(RewardBarTest, UnreadableLabelsAreLoggedAndPayNothing) {
    BuildBar();
    PlayerPrefs::SetInt(MenuKeys::Gold, 50);
    // Only the gold label is unreadable; the "3" beside it would parse. The payment is called
    // directly, so no ad is needed to reach the parsing.
    bar->rewardToShowGold->SetText("lots");
    bar->rewardToShowSP->SetText("3");
    bar->RewardImplementation();
    EXPECT_TRUE(world.Logged(LogLevel::Error, "Failed to parse reward values."));
    EXPECT_EQ(PlayerPrefs::GetInt(MenuKeys::Gold), 50);
}

}  // namespace
