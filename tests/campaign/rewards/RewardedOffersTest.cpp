// The lucky boxes and the level-start gun offer through the stand-in rewarded ad, the complete screen's
// full-screen ad, and the pause's interstitial. The reward dispatcher pays a watched ad by its name;
// here the test stands in for it (`PayTheWatchedAd`).
#include <gtest/gtest.h>

#include <string>

#include "campaign/GameManager.h"
#include "menu/LevelSelectionNew.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/weapons/PlayerWeapons.h"
#include "tests/ads/AdTestWorld.h"

namespace {

// The number the inventory reports as chosen. A won gun is stored under "weapon" plus this number,
// here "weapon7".
constexpr int kLuckyGun = 7;

// Makes an object with everything the tests read from a button or a prize picture: its rectangle,
// its image and its interactable flag. Shown by default, unlike Plain.
GameObject& Control(const char* name, bool shown = true) {
    auto& object = GameObject::Create(name);
    object.AddComponent<RectTransform>();
    object.AddComponent<Image>();
    object.AddComponent<::Button>();
    object.SetActive(shown);
    return object;
}

// Makes a bare object, hidden by default, so a panel found active later must have been opened by
// the code under test.
GameObject& Plain(const char* name, bool shown = false) {
    auto& object = GameObject::Create(name);
    object.SetActive(shown);
    return object;
}

// Boots a world with one GameManager wired by hand, a rewarded ad and an interstitial already
// loaded, and a counter in place of the real unlocking of the next level.
class RewardedOffersTest : public AdTestWorld {
protected:
    GameManager* manager = nullptr;
    int unlocks = 0;

    // The hook is in place before the scene is built, so no call to it is missed. Assault mode is
    // chosen because the tests look for a won gun under "AssaultEquipped". The last Settle lets
    // both ads finish loading before a test asks for one.
    void SetUp() override {
        LevelSelectionNew::modeSelection = LevelSelectionNew::ASSAULT;
        GameManager::Hooks::unlockNextLevel = [this](GameManager&) { ++unlocks; };
        Boot({}, [this] { Build(); });
        Initialise();
        ads->LoadRewardedAd();
        ads->LoadInterstitial();
        Settle();
    }
    // The hook is static and holds a pointer to this fixture, so leaving it set would let a later
    // test call into a destroyed object.
    void TearDown() override { GameManager::Hooks::Reset(); }

    // Runs as the scene's builder inside Boot, so `manager` is valid only after booting. A test
    // that boots again gets a new manager through the same function, and must not keep pointers
    // from the old one.
    void Build() {
        auto& holder = GameObject::Create("GameManager");
        manager = &holder.AddComponent<GameManager>();
        HudObjects& hud = manager->hud;
        // Boxes are indexed from 0 but named from 1, so index 2 is "LuckyBox3Button". Prize
        // pictures start hidden, to be revealed when their box pays.
        for (std::size_t box = 0; box < 3; ++box) {
            const std::string name = "LuckyBox" + std::to_string(box + 1);
            hud.LevelEndLuckyRewardButton[box] = &Control((name + "Button").c_str());
            GameObject& render = Control((name + "Reward").c_str(), false);
            hud.LevelEndRewardRender[box] = &render;
            hud.LevelEndRewardText[box] = &GameObject::Create(name + "Text").AddComponent<Text>();
        }
        hud.LevelEndLuckyBoxCloseButton = &Control("LuckyBoxCloseButton");
        hud.SuccessLevelEndText = &GameObject::Create("SuccessText").AddComponent<Text>();
        manager->LevelEndLuckyBoxPanel = &Plain("LevelEndLuckyBoxPanel", true);
        manager->SuccessLevelEndPanel = &Plain("LuckyBoxSuccessPanel");
        manager->levelCompletePanel = &Plain("LevelCompletePanel");
        manager->LevelStartGunsPanel = &Plain("LevelStartGunsPanel", true);
        hud.SuccessLevelStartPanel = &Plain("StartGunSuccessPanel");
        hud.LevelStartRewardButton = &Control("StartGunWatchButton");
        for (std::size_t card = 0; card < 3; ++card)
            hud.gunOfferButtons[card] = &Control(("StartGunCard" + std::to_string(card + 1)).c_str());
        // The inventory's choice of the lucky (or offered) gun.
        auto& inventoryObject = Plain("Weapon Root");
        auto& inventory = inventoryObject.AddComponent<PlayerWeapons>();
        inventory.GunNumber = kLuckyGun;
        PlayerWeapons::instance = &inventory;
    }

    // A button counts as usable only when it is both visible and interactable, so hiding it or
    // merely locking it makes this false.
    bool Usable(const Ref<GameObject>& object) const {
        return object->activeSelf() && object->GetComponent<::Button>()->interactable;
    }

    /// Opens box `box`: the ad it asks for, then the ad closed watched or not.
    std::string OpenBox(int box, bool watched) {
        // Loads an ad only when none is ready, which lets one test open several boxes in a row.
        if (!ads->IsRewardedLoaded()) {
            ads->LoadRewardedAd();
            Settle();
        }
        manager->WatchEndReward(box);
        // The manager picks the ad's name from its own progress, not from the box number, so the
        // name is taken from the ad service and then used to pay.
        const std::string asked = ads->rewardedAdName;
        // The ad needs a moment to come up before it can be finished, and its closing needs time
        // to reach the manager before the reward is paid.
        Settle(0.3);
        EXPECT_TRUE(partners->FinishShow(partners->LastHandle(AdFormat::Rewarded), watched));
        Settle(0.5);
        if (watched) PayTheWatchedAd(asked);
        return asked;
    }

    // Maps an ad's name to the manager call that pays it. A name not listed here pays nothing, so
    // a renamed ad shows up as a missing reward.
    void PayTheWatchedAd(const std::string& name) {
        if (name == "LevelEndLuckyBox1") manager->GetEndReward1();
        if (name == "LevelEndLuckyBox2") manager->GetEndReward2();
        if (name == "LevelEndLuckyBox3") manager->GetEndReward3();
        if (name == "LevelStartRewardedGun") manager->GetLevelStartGunReward();
    }
};

// Opens the boxes in the order 2, 0, 1 and still gets the prizes in the order points, gold, gun.
// The prize depends on how many boxes have paid so far, while the picture and text appear at the
// box that was picked.
TEST_F(RewardedOffersTest, BoxesPaySecretPointsThenGoldThenTheGunWhicheverArePicked) {
    const auto& boxes = manager->hud.LevelEndLuckyRewardButton;
    EXPECT_EQ(OpenBox(2, true), "LevelEndLuckyBox1");
    EXPECT_EQ(PlayerPrefs::GetInt("secretPoints"), 100);
    EXPECT_FALSE(boxes[2]->activeSelf()) << "the opened box shows its prize instead";
    EXPECT_TRUE(manager->hud.LevelEndRewardRender[2]->activeSelf());
    EXPECT_EQ(manager->hud.LevelEndRewardRender[2]->GetComponent<Image>()->sprite(), "reward-sp");
    EXPECT_EQ(manager->hud.LevelEndRewardRender[2]->GetComponent<RectTransform>()->sizeDelta,
              Vector2(180, 250));
    EXPECT_EQ(manager->hud.LevelEndRewardText[2]->text(), "100 SP");

    EXPECT_EQ(OpenBox(0, true), "LevelEndLuckyBox2");
    EXPECT_EQ(PlayerPrefs::GetInt("gold"), 100);
    EXPECT_EQ(manager->hud.LevelEndRewardText[0]->text(), "100 GOLD");

    EXPECT_EQ(OpenBox(1, true), "LevelEndLuckyBox3");
    EXPECT_EQ(PlayerPrefs::GetInt("weapon" + std::to_string(kLuckyGun)), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("AssaultEquipped"), kLuckyGun);
    EXPECT_FALSE(manager->hud.LevelEndLuckyBoxCloseButton->activeSelf());
    // Winning the gun does not unlock the next level at once; that waits for the two panel steps
    // below.
    EXPECT_EQ(unlocks, 0);
    // Each wait of 2.1 seconds covers one step. The first swaps the box panel for the success
    // panel, and the second closes the success panel and unlocks the next level.
    world.RunFor(2.1);
    EXPECT_FALSE(manager->LevelEndLuckyBoxPanel->activeSelf());
    EXPECT_TRUE(manager->SuccessLevelEndPanel->activeSelf());
    EXPECT_NE(manager->hud.SuccessLevelEndText->text().find("Unlocked"), std::string::npos);
    world.RunFor(2.1);
    EXPECT_FALSE(manager->SuccessLevelEndPanel->activeSelf());
    EXPECT_EQ(unlocks, 1) << "the level's road goes on once the gun is shown";
    // Read again at the end to show that the later boxes and the closing panels did not pay the
    // first two prizes twice.
    EXPECT_EQ(PlayerPrefs::GetInt("secretPoints"), 100);
    EXPECT_EQ(PlayerPrefs::GetInt("gold"), 100);
}

TEST_F(RewardedOffersTest, AnAdClosedUnpaidCostsNothingAndTheBoxCanBeTriedAgain) {
    const auto& boxes = manager->hud.LevelEndLuckyRewardButton;
    EXPECT_EQ(OpenBox(1, false), "LevelEndLuckyBox1");
    EXPECT_TRUE(Usable(boxes[1])) << "the box opens again";
    EXPECT_EQ(PlayerPrefs::GetInt("secretPoints"), 0);
    // The count of paid boxes is 0 after an unpaid ad, which is why the next box asks for
    // "LevelEndLuckyBox1" again. Were it to advance, the points would be skipped.
    EXPECT_EQ(manager->rewardVideo, 0);
    EXPECT_EQ(OpenBox(0, false), "LevelEndLuckyBox1");
    EXPECT_EQ(OpenBox(0, true), "LevelEndLuckyBox1") << "the secret points are still in the first paid box";
    EXPECT_EQ(PlayerPrefs::GetInt("secretPoints"), 100);
    EXPECT_EQ(OpenBox(1, true), "LevelEndLuckyBox2");
    EXPECT_EQ(OpenBox(2, true), "LevelEndLuckyBox3") << "the gun stays within reach";
    EXPECT_EQ(PlayerPrefs::GetInt("weapon" + std::to_string(kLuckyGun)), 1);
}

TEST_F(RewardedOffersTest, WithNoAdToWatchTheBoxStaysUsable) {
    partners->SetAdFill(false);
    // SetUp has already loaded an ad, so the world is restarted to get rid of it. The newly
    // installed partners need their own SetAdFill(false), given before Boot so that no ad can
    // load.
    world.Kill();
    partners = ScriptedPartners::Install();
    partners->SetAdFill(false);
    Boot({}, [this] { Build(); });
    Initialise();
    manager->WatchEndReward(0);
    EXPECT_TRUE(Usable(manager->hud.LevelEndLuckyRewardButton[0]));
    EXPECT_EQ(manager->rewardVideo, 0);
}

// Two calls in a row stand for two ways of ending the boxes, such as a close button and a timer.
// The second must not unlock another level.
TEST_F(RewardedOffersTest, TheBoxesCloseOnceHoweverManyRoadsEndThem) {
    manager->DisableLevelEndSuccessRewardPanel();
    manager->DisableLevelEndSuccessRewardPanel();
    EXPECT_EQ(unlocks, 1);
}

// One level and whether the game is still paused while the success panel is open.
struct StartOfferCase {
    int level;
    bool pausedAfter;
};

class StartGunPaidTest : public RewardedOffersTest, public ::testing::WithParamInterface<StartOfferCase> {};

TEST_P(StartGunPaidTest, APaidOfferGivesAndEquipsTheGunAndLevelFourStaysPausedUntilThePanelCloses) {
    const StartOfferCase& c = GetParam();
    // Set before the reward is paid, because the level decides whether the game stays paused
    // afterwards.
    PlayerPrefs::SetInt("currentLevel", c.level);
    manager->WatchStartLevelGunsAd();
    const std::string asked = ads->rewardedAdName;
    EXPECT_EQ(asked, "LevelStartRewardedGun");
    // The gun cards are locked from the moment the ad is asked for, so a second tap cannot start
    // another offer.
    EXPECT_FALSE(Usable(manager->hud.gunOfferButtons[0]));
    Settle(0.3);
    ASSERT_TRUE(partners->FinishShow(partners->LastHandle(AdFormat::Rewarded), true));
    Settle(0.5);
    PayTheWatchedAd(asked);
    EXPECT_EQ(PlayerPrefs::GetInt("weapon" + std::to_string(kLuckyGun)), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("AssaultEquipped"), kLuckyGun);
    EXPECT_FALSE(manager->LevelStartGunsPanel->activeSelf());
    EXPECT_TRUE(manager->hud.SuccessLevelStartPanel->activeSelf());
    // Three seconds are long enough to show that level 4's pause does not end by itself. Closing
    // the panel then brings the time scale to 1 in both cases.
    world.RunFor(3.0);
    EXPECT_EQ(Time::timeScale, c.pausedAfter ? 0.0f : 1.0f);
    manager->DisabeLevelStartSuccessRewardPanel();
    EXPECT_FALSE(manager->hud.SuccessLevelStartPanel->activeSelf());
    EXPECT_EQ(Time::timeScale, 1.0f);
}

// Level 4 is the paused case, and level 9 checks that another level runs on.
INSTANTIATE_TEST_SUITE_P(Levels, StartGunPaidTest,
                         ::testing::Values(StartOfferCase{4, true}, StartOfferCase{9, false}));

TEST_F(RewardedOffersTest, AnOfferClosedUnpaidCanBeWatchedAgain) {
    manager->WatchStartLevelGunsAd();
    Settle(0.3);
    ASSERT_TRUE(partners->FinishShow(partners->LastHandle(AdFormat::Rewarded), false));
    Settle(0.5);
    // Both the watch button and the cards must come back, since either being left locked would end
    // the offer after one skipped ad.
    EXPECT_TRUE(Usable(manager->hud.LevelStartRewardButton));
    EXPECT_TRUE(Usable(manager->hud.gunOfferButtons[2]));
    EXPECT_EQ(PlayerPrefs::GetInt("weapon" + std::to_string(kLuckyGun)), 0);
}

TEST_F(RewardedOffersTest, ANativeLevelWithoutANativeAdOpensTheCompletePanelWithNoInterstitial) {
    // An interstitial is ready, so its absence below is the manager's choice and not a lack of
    // ads.
    ASSERT_TRUE(ads->IsInterstitialLoaded(false));
    manager->CanShowNative = true;
    manager->ShowLevelComplete();
    EXPECT_TRUE(manager->levelCompletePanel->activeSelf()) << "at once";
    Settle(0.5);
    // Checked in two ways: no partner was told to show an interstitial, and there is none on
    // screen to finish.
    for (const PartnerCall& call : partners->CallsOf("Show"))
        EXPECT_EQ(call.detail.find("interstitial"), std::string::npos) << call.detail;
    EXPECT_FALSE(partners->FinishShow(partners->LastHandle(AdFormat::Interstitial), true)) << "none is up";
}

TEST_F(RewardedOffersTest, OtherLevelsOpenTheCompletePanelAfterTheInterstitial) {
    manager->ShowLevelComplete();
    Settle(0.3);
    // The panel is held back until the ad closes; opening it earlier would put it beneath the ad.
    EXPECT_FALSE(manager->levelCompletePanel->activeSelf()) << "the ad comes first";
    ASSERT_TRUE(partners->FinishShow(partners->LastHandle(AdFormat::Interstitial), true));
    Settle(0.5);
    EXPECT_TRUE(manager->levelCompletePanel->activeSelf());
    EXPECT_EQ(Time::timeScale, 1.0f);
}

TEST_F(RewardedOffersTest, PausingWithThePauseAdOnShowsItAndTheGameStaysPausedAfter) {
    manager->PauseInterAd = true;
    // Build does not make the pause panel, so it is added here before the pause button uses it.
    manager->hud.levelPausePanel = &Plain("LevelPausePanel");
    manager->_PauseButton();
    EXPECT_TRUE(manager->hud.levelPausePanel->activeSelf());
    Settle(0.3);
    ASSERT_TRUE(partners->FinishShow(partners->LastHandle(AdFormat::Interstitial), true));
    Settle(0.5);
    // Closing an ad must not restart the clock here, as the player is still in the pause menu. The
    // same ad before the complete panel ends with a time scale of 1.
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_TRUE(manager->isLevelPause);
}

}  // namespace
