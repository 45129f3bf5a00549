// The fail road's real-time steps, the revive offer's countdown, the revive, and a level that ends more
// than once paying its objectives only once.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "campaign/fail/RevivePlayerLoading.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "tests/campaign/LevelFixture.h"

namespace {

// A level whose fail panel carries the restart button (shown once the panel has paid) and the revive
// offer with its countdown.
struct FailPanelLevel : LevelFixture {
    Button* restart = nullptr;
    Button* loadout = nullptr;
    GameObject* offer = nullptr;
    RevivePlayerLoading* countdown = nullptr;

    explicit FailPanelLevel(const AssaultLevels& record = PlainRecord(), float delay = 10.0f)
        : LevelFixture(LevelSelectionNew::ASSAULT, 1, record) {
        GameObject& panel = *manager->levelFailPanel;
        restart = &Child(panel, "Restart").AddComponent<Button>();
        restart->gameObject().SetActive(false);
        loadout = &Child(panel, "Loadout").AddComponent<Button>();
        manager->failedButtons = &restart->gameObject();
        manager->failedRestartButton = restart;
        manager->failedLoadoutButton = loadout;
        offer = &Child(panel, "RevivePanel");
        manager->revivePanel = offer;
        // The countdown sits on the offer itself, under the fail panel. It therefore runs once the
        // panel opens and stops when the offer is hidden, which the tests below depend on.
        countdown = &offer->AddComponent<RevivePlayerLoading>();
        countdown->delay = delay;
        manager->countdownPanel = &Panel("CountdownPanel");
        world.RunFrames(1);
    }

    static GameObject& Child(GameObject& parent, const char* name) {
        auto& child = GameObject::Create(name);
        child.transform().SetParent(&parent.transform(), false);
        return child;
    }

    // Sets the hit points to zero directly instead of dealing damage, then gives the manager two
    // frames to notice the loss.
    void Lose() {
        player->hitPoints = 0.0f;
        world.RunFrames(2);
    }
};

TEST(FailRoadTest, RunsInRealTimeWithTheGameStoppedAndHoldsTheButtonsUntilThePanelHasPaid) {
    FailPanelLevel level;
    level.Lose();
    ASSERT_TRUE(level.manager->isLevelFailed);
    // Stopped after the loss is registered, so any step of the fail road that waited in game time
    // would hang here and fail the checks below.
    Time::timeScale = 0.0f;
    EXPECT_FALSE(level.loadout->gameObject().activeSelf()) << "no loadout before the first level is won";
    level.world.RunFor(3.35);
    EXPECT_FALSE(level.manager->levelFailPanel->activeSelf());
    level.world.RunFor(0.15);
    ASSERT_TRUE(level.manager->levelFailPanel->activeSelf()) << "3.5 real seconds after the loss";
    EXPECT_FALSE(level.restart->interactable);
    EXPECT_FALSE(level.restart->gameObject().activeSelf());
    EXPECT_TRUE(level.ended.empty());
    // Runs to about 4.0 s after the loss: the panel opened by 3.5 s, payment and the visible
    // restart button follow by 4.0 s, and the button accepts presses by 4.15 s.
    level.world.RunFor(0.5);
    ASSERT_EQ(level.ended.size(), 1u) << "paid after the game-over sound";
    EXPECT_TRUE(level.restart->gameObject().activeSelf());
    level.world.RunFor(0.15);
    EXPECT_TRUE(level.restart->interactable);
}

TEST(FailRoadTest, TheLoadoutStaysOnThePanelOnceTheFirstLevelHasBeenWon) {
    FailPanelLevel level;
    // Has to be stored before the loss, because the loadout button's visibility is checked right
    // after it, long before the panel opens.
    PlayerPrefs::SetInt("levelUnlocked-1", 1);
    level.Lose();
    EXPECT_TRUE(level.loadout->gameObject().activeSelf());
}

struct CountdownCase {
    const char* name;
    float delay;
    double failsAfter;  // real seconds after the panel opens
};

class ReviveCountdownTest : public ::testing::TestWithParam<CountdownCase> {};

TEST_P(ReviveCountdownTest, ALeftOfferFailsTheLevelAgainWhenItRunsOutEvenWithTheGameStopped) {
    const CountdownCase& c = GetParam();
    FailPanelLevel level(LevelFixture::PlainRecord(), c.delay);
    level.Lose();
    ASSERT_TRUE(level.world.RunUntil([&] { return level.manager->levelFailPanel->activeSelf(); }, 5.0));
    // Zero and NaN delays run out at once, so for them there is no moment at which the offer can
    // be relied on to be still open.
    if (c.failsAfter > 0.1) {
        Time::timeScale = 0.0f;
        EXPECT_EQ(PlayerPrefs::GetInt("Death"), 1);
        // For the 2 s case this stops at 1.9 s with the offer still open, and the 0.2 s that
        // follow carry it to 2.1 s, past the end.
        level.world.RunFor(c.failsAfter - 0.1);
        EXPECT_TRUE(level.offer->activeSelf());
        EXPECT_EQ(PlayerPrefs::GetInt("Death"), 1);
        EXPECT_FLOAT_EQ(Time::timeScale, 0.0f);
    }
    level.world.RunFor(0.2);
    EXPECT_FALSE(level.offer->activeSelf()) << "the offer goes";
    // The counter went to 1 with the loss itself and goes to 2 when the offer expires, so it tells
    // how often the fail road has started.
    EXPECT_EQ(PlayerPrefs::GetInt("Death"), 2) << "the fail road runs once more";
    EXPECT_TRUE(level.manager->isLevelFailed);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    // A NaN fails both comparisons, so this also proves that the bad delay never reached the fill
    // value.
    EXPECT_TRUE(level.countdown->count >= 0.0f && level.countdown->count <= 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Delays, ReviveCountdownTest,
                         ::testing::Values(CountdownCase{"TenSeconds", 10.0f, 10.0},
                                           CountdownCase{"Two", 2.0f, 2.0}, CountdownCase{"Zero", 0.0f, 0.0},
                                           CountdownCase{"NotANumber",
                                                         std::numeric_limits<float>::quiet_NaN(), 0.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReviveCountdownTest, TheNumberReadsTheWholeSecondsLeftFromNineDown) {
    FailPanelLevel level;
    Text& seconds = GameObject::Create("Seconds").AddComponent<Text>();
    level.countdown->fillCount = &seconds;
    level.Lose();
    ASSERT_TRUE(level.world.RunUntil([&] { return level.manager->levelFailPanel->activeSelf(); }, 5.0));
    // One frame in, just under 10 s are left. The display cuts off the fraction, so it starts at
    // 9, and five seconds later just under 5 s reads as 4.
    level.world.RunFrames(1);
    EXPECT_EQ(seconds.text(), "9");
    level.world.RunFor(5.0);
    EXPECT_EQ(seconds.text(), "4");
}

TEST(ReviveCountdownTest, ClosingTheOfferFailsAtOnceAndTakingItFailsNothing) {
    {
        FailPanelLevel level;
        int ends = 0;
        GameManager::Hooks::levelEnded = [&](const GameManager::LevelOutcome&) { ++ends; };
        level.Lose();
        ASSERT_TRUE(level.world.RunUntil([&] { return level.manager->levelFailPanel->activeSelf(); }, 5.0));
        level.countdown->CloseButton();
        EXPECT_EQ(PlayerPrefs::GetInt("Death"), 2);
        EXPECT_FALSE(level.offer->activeSelf());
        // Longer than the roughly 4 s from a loss to its payment, so the second run of the road
        // has time to finish and a double end would be counted.
        level.world.RunFor(6.0);
        EXPECT_EQ(ends, 1) << "the road runs again for the same loss, which ends the level once";
    }
    {
        FailPanelLevel level;
        level.Lose();
        ASSERT_TRUE(level.world.RunUntil([&] { return level.manager->levelFailPanel->activeSelf(); }, 5.0));
        // Hiding the offer must also stop its countdown: 12 s is more than the 10 s delay, yet no
        // second fail may follow.
        level.offer->SetActive(false);  // the revive's video starts
        level.world.RunFor(12.0);
        EXPECT_EQ(PlayerPrefs::GetInt("Death"), 1);
    }
}

TEST(ReviveTest, ARevivedPlayerFightsOnFromFullHealthAfterTheCountdown) {
    FailPanelLevel level;
    level.Lose();
    // By 4.5 s the panel has opened and paid and the restart button is up, so the revive has
    // something to take away again.
    level.world.RunFor(4.5);
    ASSERT_TRUE(level.restart->gameObject().activeSelf());
    level.manager->RevivePlayer();
    EXPECT_FALSE(level.manager->levelFailPanel->activeSelf());
    EXPECT_FALSE(level.restart->gameObject().activeSelf()) << "the fail panel's buttons go";
    EXPECT_FALSE(level.manager->isLevelFailed);
    EXPECT_EQ(level.player->hitPoints, 100.0f);
    EXPECT_TRUE(level.manager->countdownPanel->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
}

TEST(ReviveTest, ALevelLostRevivedAndWonPaysItsObjectivesOnce) {
    AssaultLevels record = LevelFixture::PlainRecord(3);
    FailPanelLevel level(record);
    level.Kill(2);
    level.Lose();
    level.world.RunFor(4.5);
    // Every end of the level is reported, the loss now and the win later, but the objectives met
    // are paid a single time.
    ASSERT_EQ(level.ended.size(), 1u);
    EXPECT_EQ(PlayerPrefs::GetInt("gold"), 0) << "nothing met yet";
    level.manager->RevivePlayer();
    level.Kill(3);
    level.world.RunFor(3.0);
    ASSERT_EQ(level.ended.size(), 2u);
    EXPECT_TRUE(level.ended[1].won);
    EXPECT_EQ(PlayerPrefs::GetInt("gold"), 52);
    EXPECT_EQ(PlayerPrefs::GetInt("secretPoints"), 17);
    EXPECT_EQ(PlayerPrefs::GetInt("TempExperience"), 210);
}

TEST(ReviveTest, ASecondLossAfterARevivePaysOnlyWhatTheFirstDidNot) {
    AssaultLevels record = LevelFixture::PlainRecord(4);
    // The third numbers, 1 and 2, go with what the conditions bring below: 70 experience for the
    // kills and 140 for the head shot, 210 together.
    record.Conditions[0] = {AssaultLevels::isMinKills, 2.0f, 1.0f, false};
    record.Conditions[1] = {AssaultLevels::isHeadShot, 1.0f, 2.0f, false};
    FailPanelLevel level(record);
    level.manager->ShowHeadShotAnim();
    level.Kill(1);
    level.Lose();
    level.world.RunFor(4.5);
    EXPECT_EQ(PlayerPrefs::GetInt("gold"), 35) << "the head shot's 140 experience";
    EXPECT_EQ(PlayerPrefs::GetInt("TempExperience"), 140);
    level.manager->RevivePlayer();
    level.world.RunFrames(2);
    level.Kill(2);  // two kills met too, the level's quota not yet
    level.Lose();
    level.world.RunFor(4.5);
    ASSERT_EQ(level.ended.size(), 2u);
    // The outcome carries the full 210, while the payment covers just the difference: 210 - 140 =
    // 70 experience, which adds 17 gold to the 35 already paid. TempExperience is replaced by the
    // 70, not raised by it.
    EXPECT_EQ(level.ended[1].experience, 210);
    EXPECT_EQ(PlayerPrefs::GetInt("gold"), 52) << "35 paid before, 17 more now";
    EXPECT_EQ(PlayerPrefs::GetInt("secretPoints"), 17);
    EXPECT_EQ(PlayerPrefs::GetInt("TempExperience"), 70) << "only the new experience waits for the profile";
    // The countdown of the second loss's offer ends in a third fail road: nothing more to pay.
    level.countdown->CloseButton();
    level.world.RunFor(4.5);
    EXPECT_EQ(PlayerPrefs::GetInt("gold"), 52);
    EXPECT_EQ(PlayerPrefs::GetInt("Death"), 3);
}

}  // namespace
