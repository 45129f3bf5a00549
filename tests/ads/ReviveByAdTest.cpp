// The fail panel's revive through a rewarded video: watched to its end it revives the player through the
// reward dispatcher; closed before its end it revives nobody, then or with a later video.
#include <gtest/gtest.h>

#include "campaign/GameManager.h"
#include "platform/core/GameObject.h"
#include "tests/ads/AdTestWorld.h"

namespace {

class ReviveByAdTest : public AdTestWorld {
protected:
    GameManager* level = nullptr;

    void SetUp() override {
        Boot({}, [] {
            auto& manager = GameObject::Create("GameManager").AddComponent<GameManager>();
            auto& failPanel = GameObject::Create("LevelFailPanel");
            manager.levelFailPanel = &failPanel;
            auto& offer = GameObject::Create("RevivePanel");
            offer.transform().SetParent(&failPanel.transform(), false);
            manager.revivePanel = &offer;
            auto& countdown = GameObject::Create("CountdownPanel");
            countdown.SetActive(false);
            manager.countdownPanel = &countdown;
        });
        Initialise();
        level = GameManager::Instance.get();
        ASSERT_NE(level, nullptr);
        level->isLevelFailed = true;
    }

    // The revive button pressed with a loaded video, which then ends watched or skipped.
    void WatchRevive(bool toTheEnd) {
        ads->LoadRewardedAd();
        Settle();
        ASSERT_TRUE(ads->IsRewardedLoaded());
        level->_FreeRetryButton();
        EXPECT_TRUE(level->freeRetryButtonPressed);
        EXPECT_FALSE(level->revivePanel->activeSelf()) << "the offer goes while the video plays";
        Settle(0.3);
        ASSERT_TRUE(partners->FinishShow(partners->LastHandle(AdFormat::Rewarded), toTheEnd));
        Settle(1.0);
    }
};

TEST_F(ReviveByAdTest, AVideoWatchedToItsEndRevivesThePlayer) {
    WatchRevive(true);
    EXPECT_FALSE(level->freeRetryButtonPressed);
    EXPECT_FALSE(level->isLevelFailed);
    EXPECT_FALSE(level->levelFailPanel->activeSelf());
    EXPECT_TRUE(level->countdownPanel->activeSelf()) << "the 3-2-1 before play goes on";
}

TEST_F(ReviveByAdTest, AVideoClosedBeforeItsEndRevivesNobodyNowOrWithALaterVideo) {
    WatchRevive(false);
    EXPECT_FALSE(level->freeRetryButtonPressed) << "the request is forgotten";
    EXPECT_TRUE(level->isLevelFailed);
    EXPECT_TRUE(level->levelFailPanel->activeSelf());
    // A later video for something else pays that, not a revive.
    ads->LoadRewardedAd();
    Settle();
    ads->rewardedAdName = "LevelEndLuckyBox1";
    ads->ShowRewardedAd(nullptr);
    Settle(0.3);
    ASSERT_TRUE(partners->FinishShow(partners->LastHandle(AdFormat::Rewarded), true));
    Settle(1.0);
    EXPECT_TRUE(level->isLevelFailed);
    EXPECT_EQ(ads->rewardedAdName, "");
}

TEST_F(ReviveByAdTest, WithoutALoadedVideoTheButtonDoesNothing) {
    partners->SetAdFill(false);
    level->_FreeRetryButton();
    EXPECT_FALSE(level->freeRetryButtonPressed);
    EXPECT_TRUE(level->revivePanel->activeSelf());
    EXPECT_EQ(partners->CountOf("Show"), 0u);
}

}  // namespace
