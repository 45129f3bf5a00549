// The reward of a watched rewarded ad, granted by the requests pending when it arrives: each named
// reward, the store's gun and the menu's mode, the daily reward, the level's reward gun, the gadget
// gifts and pairs, and the level's revive, free secret and doubled reward.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/rewards/RewardTargets.h"
#include "campaign/GameManager.h"
#include "campaign/road/LevelRewardSystem.h"
#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "tests/support/TestWorld.h"

namespace {

// A scene of the given name with the ad front end and a level manager (the HUD hub kind).
class RewardDispatchTest : public ::testing::Test {
protected:
    TestWorld world;
    // Both pointers stay null until Open has loaded a scene, and they belong to that scene's
    // objects, so a test must call Open before it touches either.
    AdsManager* ads = nullptr;
    GameManager* level = nullptr;
    // The dispatch gets a pointer to this very object, so a test raises a request by setting a
    // flag here and reads the outcome from the same fields.
    RewardTargets::FreeRewardsOffer offer;
    // Log of the hooks that were called, in call order, with the argument written into the entry
    // where there is one.
    std::vector<std::string> calls;

    void Open(const char* scene) {
        SceneManager::RegisterScene(scene, [] {
            GameObject::Create("AdsManager").AddComponent<AdsManager>();
            GameObject::Create("GameManager").AddComponent<GameManager>();
        });
        ASSERT_TRUE(world.LoadScene(scene));
        ads = AdsManager::Instance();
        level = GameManager::Instance.get();
        ASSERT_NE(ads, nullptr);
        ASSERT_NE(level, nullptr);
        RewardTargets::freeRewards = [this] { return &offer; };
        // The text is read when the panel is shown, so the logged entry also proves that
        // rewardText was filled in before the call.
        RewardTargets::showFreeRewardPanel = [this] { calls.push_back("panel " + offer.rewardText); };
        RewardTargets::updateCurrency = [this] { calls.push_back("currency"); };
        RewardTargets::showRewardGunCard = [this](int card) {
            calls.push_back("card " + std::to_string(card));
        };
        RewardTargets::levelStartGun = [this] { calls.push_back("start gun"); };
        RewardTargets::levelEndLuckyBox = [this](int box) { calls.push_back("box " + std::to_string(box)); };
        RewardTargets::returningPlayerGun = [this] { calls.push_back("returning gun"); };
    }

    // Delivers one ad reward and then lets the world run, because grants are separated by pauses.
    // The default three seconds bring a test to the settled state; tests that look between two
    // pauses call GetReward themselves.
    void Pay(double seconds = 3.0) {
        ads->GetReward();
        world.RunFor(seconds);
    }
};

// One reward name and its expected trace. An empty key skips the stored-value check, an empty call
// demands that no hook ran at all, and cleared tells whether the name must be gone afterwards.
struct NamedCase {
    const char* name;
    const char* reward;
    const char* key;
    int value;
    const char* call;
    bool cleared;
};

class NamedRewardTest : public RewardDispatchTest, public ::testing::WithParamInterface<NamedCase> {};

TEST_P(NamedRewardTest, IsGrantedOnceAndItsNameCleared) {
    const NamedCase& c = GetParam();
    Open("Game");
    // A balance other than zero shows that gold is added and not overwritten: in the FreeGold case
    // 5 + 220 gives the expected 225.
    PlayerPrefs::SetInt("gold", 5);
    ads->rewardedAdName = c.reward;
    Pay();
    if (c.key[0] != '\0') {
        EXPECT_EQ(PlayerPrefs::GetInt(c.key), c.value) << c.key;
    }
    if (c.call[0] != '\0') {
        // The expected entry only has to be among the logged calls, since a grant may also report
        // other hooks, such as the currency refresh.
        EXPECT_NE(std::find(calls.begin(), calls.end(), c.call), calls.end()) << c.call;
    } else {
        EXPECT_TRUE(calls.empty());
    }
    EXPECT_EQ(ads->rewardedAdName, c.cleared ? "" : c.reward);
    // Taken after the first ad and compared after the second. For FreeGold both readings must be
    // 225; a name left in place would pay another 220.
    const int gold = PlayerPrefs::GetInt("gold");
    Pay();
    EXPECT_EQ(PlayerPrefs::GetInt("gold"), gold) << "a second ad pays the name no more";
}

// The number in a reward name is not the amount: freeGold_12 pays 220 and freeSP_8 pays 100. Nor
// is a gun's number its card: weapon23 shows card 4 and weapon7 card 0. The last row is a
// well-formed gun name that grants nothing, so it must stay uncleared and call no hook.
INSTANTIATE_TEST_SUITE_P(
    Names, NamedRewardTest,
    ::testing::Values(NamedCase{"SniperRoadGun", "weapon23", "SniperEquipped", 23, "card 4", true},
                      NamedCase{"AssaultRoadGun", "weapon7", "AssaultEquipped", 7, "card 0", true},
                      NamedCase{"CoverRoadGun", "weapon6", "weapon6", 1, "card 8", true},
                      NamedCase{"FreeGold", "freeGold_12", "gold", 225, "panel 220 Gold!", true},
                      NamedCase{"FreeSecretPoints", "freeSP_8", "secretPoints", 100,
                                "panel 100 Secret Points!", true},
                      NamedCase{"StartGun", "LevelStartRewardedGun", "", 0, "start gun", true},
                      NamedCase{"SecondLuckyBox", "LevelEndLuckyBox2", "", 0, "box 2", true},
                      NamedCase{"ReturningPlayersGun", "UnlockCSM02AGun", "", 0, "returning gun", true},
                      NamedCase{"UnknownName", "weapon5", "weapon5", 0, "", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Builds its own scene instead of calling Open, because it needs a LevelRewardSystem with real
// displays; the fixture's pointers stay null here and the singletons are used directly.
TEST_F(RewardDispatchTest, AClaimedRoadGunShowsItsDisplayOnTheLevelRoad) {
    SceneManager::RegisterScene("Game", [] {
        GameObject::Create("AdsManager").AddComponent<AdsManager>();
        auto& road = GameObject::Create("LevelRoad").AddComponent<LevelRewardSystem>();
        road.GunsRewardParent = &GameObject::Create("GunCards");
        // Nine displays give each index from 0 to 8 an object. They start hidden, so an active one
        // can only come from the claim; weapon23 must light index 4, the same number as its card
        // in the table above.
        for (int i = 0; i < 9; ++i) {
            auto& display = GameObject::Create("ClaimedGun" + std::to_string(i));
            display.SetActive(false);
            road.Gun.emplace_back(&display);
        }
    });
    ASSERT_TRUE(world.LoadScene("Game"));
    LevelRewardSystem* road = LevelRewardSystem::instance.get();
    ASSERT_NE(road, nullptr);
    AdsManager::Instance()->rewardedAdName = "weapon23";
    AdsManager::Instance()->GetReward();
    world.RunFor(2.5);
    EXPECT_EQ(PlayerPrefs::GetInt("weapon23"), 1);
    EXPECT_FALSE(road->GunsRewardParent->activeSelf());
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(road->Gun[static_cast<std::size_t>(i)]->activeSelf(), i == 4) << i;
}

TEST_F(RewardDispatchTest, TheStoresGunAndTheMenusModeAreSpentWithTheirGrant) {
    Open("MainMenu");
    bool storeOpen = true;
    bool modesOpen = true;
    // The hooks capture the flags by reference, so the test can close a screen later without
    // installing a new hook.
    RewardTargets::weaponStoreOpen = [&] { return storeOpen; };
    RewardTargets::modeSelectionOpen = [&] { return modesOpen; };
    std::vector<int> guns;
    std::vector<int> modes;
    AdsManager::GunAdHandler = [&](int gun) { guns.push_back(gun); };
    AdsManager::ModeAdHandler = [&](int mode) { modes.push_back(mode); };
    // Two requests are pending at once and a single ad must serve both, each with its own counter
    // and handler call.
    ads->prefIndex = 12;
    ads->modeIndex = 3;
    Pay();
    EXPECT_EQ(PlayerPrefs::GetInt("AdCount12"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("ModeAdCount3"), 1);
    EXPECT_EQ(guns, std::vector<int>{12});
    EXPECT_EQ(modes, std::vector<int>{3});
    EXPECT_EQ(ads->prefIndex, 0);
    EXPECT_EQ(ads->modeIndex, 0);

    // A later ad for something else, in the same visit, grants neither again.
    AdsManager::DailyRewardChk = true;
    // Only the daily reward is pending now. Counters still at 1 prove that the indices were really
    // reset by the first grant.
    Pay();
    EXPECT_EQ(PlayerPrefs::GetInt("AdCount12"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("ModeAdCount3"), 1);
    EXPECT_EQ(guns.size(), 1u);
    EXPECT_FALSE(AdsManager::DailyRewardChk);

    // A request whose screen is closed waits for it, unspent.
    storeOpen = false;
    ads->prefIndex = 4;
    Pay();
    EXPECT_EQ(ads->prefIndex, 4);
    EXPECT_EQ(PlayerPrefs::GetInt("AdCount4"), 0);
}

TEST_F(RewardDispatchTest, TheLevelsRewardGunIsTheOneItsMarkerNames) {
    Open("MainMenu");
    int storeViews = 0;
    RewardTargets::weaponStoreOpen = [] { return true; };
    RewardTargets::showStoreAssaultGuns = [&] { ++storeViews; };
    // The marker picks the gun: PendingGun1 leads to weapon14, which is also equipped, and the
    // marker is deleted with the grant.
    PlayerPrefs::SetInt("PendingGun1", 1);
    AdsManager::isGunAd = true;
    Pay();
    EXPECT_EQ(PlayerPrefs::GetInt("weapon14"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("AssaultEquipped"), 14);
    EXPECT_FALSE(PlayerPrefs::HasKey("PendingGun1"));
    EXPECT_FALSE(AdsManager::isGunAd);
    // The flag alone is raised again without a marker, so the request is consumed and the store is
    // shown, but no gun is given.
    AdsManager::isGunAd = true;
    Pay();
    EXPECT_EQ(PlayerPrefs::GetInt("weapon15"), 0) << "no marker, no gun";
    EXPECT_EQ(storeViews, 2) << "the store shows its assault guns either way";
}

TEST_F(RewardDispatchTest, AGadgetGiftIsSpentBeforeItsPauseSoARewardArrivingMeanwhilePaysItNoMore) {
    Open("MainMenu");
    int gift = 1;
    // The gift is handed over by pointer, so the dispatch can zero the test's own variable. A
    // value of 1 ends as a grenade and 2 as an injection.
    RewardTargets::loadoutGift = [&] { return &gift; };
    ads->GetReward();
    EXPECT_EQ(PlayerPrefs::GetInt("Grenade"), 1);
    // No time has run since GetReward, so the gift must have been zeroed inside that call and not
    // after the pause.
    EXPECT_EQ(gift, 0);
    world.RunFor(0.5);
    // This second reward arrives half a second into the first one's sequence. It finds the gift at
    // 0, so the grenade count stays at 1.
    ads->GetReward();
    world.RunFor(2.0);
    EXPECT_EQ(PlayerPrefs::GetInt("Grenade"), 1);
    gift = 2;
    Pay();
    EXPECT_EQ(PlayerPrefs::GetInt("Injection"), 1);
}

TEST_F(RewardDispatchTest, TheFreeGrenadesComeWithTheSecondAdOfAPair) {
    Open("MainMenu");
    // The first ad of a pair only raises nadeAddCount to 1. The second returns it to 0 and pays
    // two grenades at once.
    offer.freeExplosive_G65 = true;
    Pay();
    EXPECT_EQ(PlayerPrefs::GetInt("nadeAddCount"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Grenade"), 0);
    EXPECT_FALSE(offer.freeExplosive_G65) << "the requests are cleared after every ad";
    // The request has to be raised again because the previous ad cleared it; only the counter
    // carries over between the two ads.
    offer.freeExplosive_G65 = true;
    Pay();
    EXPECT_EQ(PlayerPrefs::GetInt("nadeAddCount"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Grenade"), 2);
    EXPECT_EQ(offer.rewardText, "2 Explosive-G65!");
    offer.freeAdrenaline_25 = true;
    Pay();
    offer.freeAdrenaline_25 = true;
    Pay();
    EXPECT_EQ(PlayerPrefs::GetInt("Injection"), 2);
    EXPECT_EQ(offer.rewardText, "2 Adrenaline-H25!");
}

TEST_F(RewardDispatchTest, TheLevelsRequestsWaitWhileTheMenuIsUp) {
    Open("MainMenu");
    level->freeRetryButtonPressed = true;
    level->freeSecretButtonPressed = true;
    level->doubleRewardButtonPressed = true;
    // With the menu scene loaded the reward must neither consume the three level requests nor pay
    // any gold for them.
    Pay();
    EXPECT_TRUE(level->freeRetryButtonPressed);
    EXPECT_TRUE(level->freeSecretButtonPressed);
    EXPECT_TRUE(level->doubleRewardButtonPressed);
    EXPECT_EQ(PlayerPrefs::GetInt("gold"), 0);
}

// Follows one reward through its whole sequence: the revive happens inside GetReward, the doubled
// reward after one second of game time, and the named reward two seconds after that.
TEST_F(RewardDispatchTest, OneAdPaysEveryPendingLevelRequestInTurnWithItsPauseInGameTime) {
    Open("Game");
    level->isLevelFailed = true;
    level->gold = 40;
    level->sp = 9;
    level->freeRetryButtonPressed = true;
    level->doubleRewardButtonPressed = true;
    ads->rewardedAdName = "LevelEndLuckyBox1";
    ads->GetReward();
    EXPECT_FALSE(level->freeRetryButtonPressed);
    EXPECT_FALSE(level->isLevelFailed) << "revived first";
    EXPECT_TRUE(level->doubleRewardButtonPressed) << "the doubled reward waits for the revive's second";
    Time::timeScale = 0.0f;
    // Three seconds would be enough for the whole sequence if the pauses ran on real time, so a
    // request still pending shows that they follow the time scale.
    world.RunFor(3.0);
    EXPECT_TRUE(level->doubleRewardButtonPressed) << "a stopped game holds the pauses";
    Time::timeScale = 1.0f;
    // Just over the revive's one-second pause, and well short of the two seconds that still hold
    // back the lucky box.
    world.RunFor(1.1);
    EXPECT_FALSE(level->doubleRewardButtonPressed);
    EXPECT_EQ(PlayerPrefs::GetInt("gold"), 40) << "the level's gold once more";
    EXPECT_EQ(PlayerPrefs::GetInt("secretPoints"), 9);
    EXPECT_EQ(PlayerPrefs::GetInt("OnlyShowGOld"), 40);
    EXPECT_EQ(PlayerPrefs::GetInt("OnlyShowSp"), 9);
    EXPECT_TRUE(calls.empty()) << "the named reward comes after the doubled reward's two seconds";
    world.RunFor(2.1);
    EXPECT_EQ(calls, std::vector<std::string>{"box 1"});
    EXPECT_EQ(ads->rewardedAdName, "");
}

}  // namespace
