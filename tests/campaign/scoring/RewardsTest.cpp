// What a level pays: the scoring formulas over sets of objectives, payments of a level that ends more
// than once, the doubled reward of the complete panel and the free secret.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign/scoring/LevelPayment.h"
#include "platform/math/Random.h"
#include "platform/ui/Text.h"
#include "tests/campaign/LevelFixture.h"

namespace {

// One set of objectives and what it must pay. The weights alone describe the conditions, because
// the test builds each one as a head-shot condition and lets the list it stands in decide whether
// it is met.
struct FormulaCase {
    const char* name;
    std::vector<float> metWeights;
    std::vector<float> missedWeights;
    int experience;
    int gold;
    int secretPoints;
};

class ScoringFormulaTest : public ::testing::TestWithParam<FormulaCase> {};

// Head shots stand for a met objective (one is counted), more head shots than the level has for a missed one.
TEST_P(ScoringFormulaTest, PaysSeventyTimesEachMetWeightWithAQuarterInGoldAndATwelfthInSecretPoints) {
    const FormulaCase& c = GetParam();
    AssaultLevels record;
    // A condition here takes its kind, the count it asks for and its weight. A count of 1 is
    // reached by the single head shot below and a count of 9 is not, so the same kind of objective
    // serves both lists.
    record.minKills = 5;
    for (float weight : c.metWeights)
        record.Conditions.push_back({AssaultLevels::isHeadShot, 1.0f, weight, false});
    for (float weight : c.missedWeights)
        record.Conditions.push_back({AssaultLevels::isHeadShot, 9.0f, weight, false});
    LevelFixture level(LevelSelectionNew::ASSAULT, 1, record);
    level.world.RunFrames(1);
    // Called once, so the head-shot count is 1 when CalculateScore reads it. The order matters: a
    // score taken before this call would find the objectives of metWeights unmet.
    level.manager->ShowHeadShotAnim();
    level.manager->CalculateScore();
    // Experience is cast to a whole number before the comparison, while gold and secret points are
    // compared as the manager stores them.
    EXPECT_EQ(static_cast<int>(level.manager->ExperienceVal), c.experience);
    EXPECT_EQ(level.manager->gold, c.gold);
    EXPECT_EQ(level.manager->sp, c.secretPoints);
    EXPECT_EQ(level.manager->successfulObjectivesCount, static_cast<int>(c.metWeights.size()));
    // CalculateScore leaves the amounts in the manager and UpdatePrefs carries them to the store.
    // The stored values equal the level's own pay because the test expects a store that starts
    // without gold, secret points or experience.
    level.manager->UpdatePrefs();
    EXPECT_EQ(PlayerPrefs::GetInt("gold"), c.gold);
    EXPECT_EQ(PlayerPrefs::GetInt("secretPoints"), c.secretPoints);
    EXPECT_EQ(PlayerPrefs::GetInt("TempExperience"), c.experience);
}

// Worked through: a met weight of 1.5 gives 1.5 * 70 = 105 experience, then 105 / 4 = 26.25, kept
// as 26 gold, and 105 / 12 = 8.75, kept as 8 secret points; the missed weight of 1.0 adds nothing.
// The last case shows where the fraction is cut: two weights of 0.1 give 14 in total, so 3 gold
// and 1 secret point, while cutting each objective's 7 separately would give 2 and 0.
INSTANTIATE_TEST_SUITE_P(ObjectiveSets, ScoringFormulaTest,
                         ::testing::Values(FormulaCase{"NoneMet", {}, {1.0f, 2.0f}, 0, 0, 0},
                                           FormulaCase{"OneOfWeightOne", {1.0f}, {}, 70, 17, 5},
                                           FormulaCase{"OneAndAHalf", {1.5f}, {1.0f}, 105, 26, 8},
                                           FormulaCase{"ThreeMet", {1.0f, 2.0f, 0.5f}, {}, 245, 61, 20},
                                           FormulaCase{"TwoOfThree", {2.5f, 1.0f}, {3.0f}, 245, 61, 20},
                                           FormulaCase{"TruncatedOnTheTotals", {0.1f, 0.1f}, {}, 14, 3, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The scorings of one level in the order they happen, with paid[i] as the payment expected for
// scorings[i]. Both lists need the same length, since the test indexes paid by the size of
// scorings.
struct PaymentCase {
    const char* name;
    std::vector<LevelPayment::Amounts> scorings;
    std::vector<LevelPayment::Amounts> paid;
};

class LevelPaymentTest : public ::testing::TestWithParam<PaymentCase> {};

TEST_P(LevelPaymentTest, EachPaymentAddsOnlyTheIncreaseOverWhatWasPaid) {
    const PaymentCase& c = GetParam();
    // One payment object serves the whole sequence, because it remembers what was paid before. A
    // new one for each scoring would pay every scoring in full.
    LevelPayment payment;
    for (std::size_t i = 0; i < c.scorings.size(); ++i) {
        const LevelPayment::Amounts due = payment.Pay(c.scorings[i]);
        EXPECT_EQ(due.experience, c.paid[i].experience) << "payment " << i;
        EXPECT_EQ(due.gold, c.paid[i].gold) << "payment " << i;
        EXPECT_EQ(due.secretPoints, c.paid[i].secretPoints) << "payment " << i;
    }
}

// In LossThenWin the second payment is 210 - 70 = 140, 52 - 17 = 35 and 17 - 5 = 12. In
// ALesserScoringLater the middle scoring pays zero, never a negative amount, and does not lower
// what counts as paid: the last one is measured against 140, 35 and 11, which leaves 70, 17 and 6.
INSTANTIATE_TEST_SUITE_P(
    Roads, LevelPaymentTest,
    ::testing::Values(PaymentCase{"OneEnd", {{70, 17, 5}}, {{70, 17, 5}}},
                      PaymentCase{"LossThenWin", {{70, 17, 5}, {210, 52, 17}}, {{70, 17, 5}, {140, 35, 12}}},
                      PaymentCase{"TheSameLossTwice", {{70, 17, 5}, {70, 17, 5}}, {{70, 17, 5}, {0, 0, 0}}},
                      PaymentCase{"ALesserScoringLater",
                                  {{140, 35, 11}, {70, 17, 5}, {210, 52, 17}},
                                  {{140, 35, 11}, {0, 0, 0}, {70, 17, 6}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Creates the objects the manager writes the doubled reward to and wires them in the constructor.
// It must therefore be built before the reward is asked for; the pointers are kept for the checks.
struct RewardScreens {
    Text* gold = nullptr;
    Text* secretPoints = nullptr;
    GameObject* panel = nullptr;
    explicit RewardScreens(GameManager& manager) {
        gold = &GameObject::Create("DoubleGold").AddComponent<Text>();
        secretPoints = &GameObject::Create("DoubleSP").AddComponent<Text>();
        panel = &LevelFixture::Panel("DoubleRewardPanel");
        manager.doubleGoldPanelText = gold;
        manager.doubleSPPanelText = secretPoints;
        manager.doubleRewardPanel = panel;
    }
};

TEST(DoubleRewardTest, TheAdsDoubledRewardPaysTheLevelsGoldAndSecretPointsAgainAndShowsThem) {
    LevelFixture level;
    RewardScreens screens(*level.manager);
    level.world.RunFrames(1);
    // Three kills and three seconds bring the level to its end and its payment. The 52 gold and 17
    // secret points match 210 experience in the formula above: 52.5 and 17.5, both cut.
    level.Kill(3);
    level.world.RunFor(3.0);
    ASSERT_EQ(PlayerPrefs::GetInt("gold"), 52);
    PlayerPrefs::SetInt("OnlyShowGOld", 999);  // a stale amount of an earlier reward bar
    // The second payment repeats the whole amounts already paid, so the store holds 52 + 52 = 104
    // and 17 + 17 = 34. Doubling before the cut would give 105 and 35.
    level.manager->DoubleRewardByAd();
    EXPECT_EQ(PlayerPrefs::GetInt("gold"), 104) << "twice the level's gold in all";
    EXPECT_EQ(PlayerPrefs::GetInt("secretPoints"), 34);
    EXPECT_EQ(PlayerPrefs::GetInt("OnlyShowGOld"), 52);
    EXPECT_EQ(PlayerPrefs::GetInt("OnlyShowSp"), 17);
    EXPECT_EQ(screens.gold->text(), "52") << "what was paid is what is shown";
    EXPECT_EQ(screens.secretPoints->text(), "17");
    EXPECT_FALSE(level.manager->MultipleReward->activeSelf()) << "offered once";
    // The panel is looked for after 2.1 s of game time, so an opening with a short delay passes.
    level.world.RunFor(2.1);
    EXPECT_TRUE(screens.panel->activeSelf());
}

TEST(DoubleRewardTest, TheRewardBarsAmountsAreShownAsItPaidThem) {
    LevelFixture level;
    RewardScreens screens(*level.manager);
    PlayerPrefs::SetInt("gold", 300);
    PlayerPrefs::SetInt("OnlyShowGOld", 262);
    PlayerPrefs::SetInt("OnlyShowSp", 21);
    // Unlike DoubleRewardByAd, this call pays nothing. It takes the two OnlyShow amounts from the
    // store into the manager and its texts, so the balance of 300 must come out unchanged.
    level.manager->DoubleReward();
    EXPECT_EQ(PlayerPrefs::GetInt("gold"), 300) << "the bar has paid already";
    EXPECT_EQ(level.manager->gold, 262);
    EXPECT_EQ(level.manager->sp, 21);
    EXPECT_EQ(screens.gold->text(), "262");
}

TEST(DoubleRewardTest, WithoutAVideoTheOfferSaysSoAndLeavesNoRequest) {
    LevelFixture level;
    level.manager->doubleRewardNotAvailable = &LevelFixture::Panel("DoubleRewardNotAvailable");
    // No video is set up here, so the press must both open the notice and take its own request
    // flag down again. The call further down closes that notice.
    level.manager->_DoubleRewardButton();
    EXPECT_FALSE(level.manager->doubleRewardButtonPressed);
    EXPECT_TRUE(level.manager->doubleRewardNotAvailable->activeSelf());
    level.manager->DoubleRewardNotAvailable();
    EXPECT_FALSE(level.manager->doubleRewardNotAvailable->activeSelf());
}

TEST(FreeSecretTest, PaysTwoGrenadesTwoShotsOrTheLevelsGoldOnceMore) {
    int grenades = 0;
    int shots = 0;
    int golds = 0;
    // Each seed gets a new level because the checks compare stored totals with exactly 2 or 40. An
    // amount carried over from an earlier seed would make them miss or count twice.
    for (int seed = 0; seed < 24; ++seed) {
        LevelFixture level;
        // Seeded after the level is built, so random numbers drawn while building it cannot shift
        // the choice of reward.
        Random::InitState(seed);
        level.manager->gold = 40;
        level.manager->videoRewardPanel = &LevelFixture::Panel("VideoRewardPanel");
        level.manager->rewardText = &GameObject::Create("RewardText").AddComponent<Text>();
        level.manager->SecretReward();
        EXPECT_TRUE(level.manager->videoRewardPanel->activeSelf());
        const std::string& told = level.manager->rewardText->text();
        // Each comparison counts as 0 or 1, so the sum is the number of rewards paid. Zero would
        // mean that nothing came, two or more that rewards were mixed.
        const int paid = (PlayerPrefs::GetInt("Grenade") == 2) + (PlayerPrefs::GetInt("Injection") == 2) +
                         (PlayerPrefs::GetInt("gold") == 40);
        EXPECT_EQ(paid, 1) << "one reward of the three";
        if (PlayerPrefs::GetInt("Grenade") == 2) {
            ++grenades;
            EXPECT_NE(told.find("2 Explosive-G65!"), std::string::npos);
        } else if (PlayerPrefs::GetInt("Injection") == 2) {
            ++shots;
            EXPECT_NE(told.find("2 Adrenaline-H25!"), std::string::npos);
        } else {
            ++golds;
            EXPECT_NE(told.find("Double Gold!"), std::string::npos);
        }
        level.manager->_CloseVideoRewardPanel();
        EXPECT_FALSE(level.manager->videoRewardPanel->activeSelf());
    }
    // The loop accepts whatever reward a seed brings, so a reward that never came up would go
    // unnoticed there. These counts require each of the three at least once in the 24 seeds.
    EXPECT_GT(grenades, 0);
    EXPECT_GT(shots, 0);
    EXPECT_GT(golds, 0);
}

}  // namespace
