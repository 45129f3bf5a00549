/*
 * Checks what a caller of the ads front end can rely on. A full-screen show answers its callback
 * once, with false when the ad could not be shown or a rewarded video was left early, and the
 * game's time scale stands at zero while the ad is up. A table of show kinds drives the same test
 * bodies through interstitial, rewarded, native and app-open ads. The remaining tests cover
 * banners, the app-open query and the lifetime of the shared instance. Answers travel through
 * frames, so most steps are followed by Settle.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/time/Time.h"
#include "tests/ads/AdTestWorld.h"

namespace {

// One full-screen show of the front end: how to load its ad, how to show it, and what a watched ad answers.
struct ShowKind {
    const char* name;
    AdFormat format;
    // Takes both managers because the app-open entry loads through the mediation manager, while
    // the other kinds load through the front end.
    std::function<void(AdsManager&, AdMediationManager&)> load;
    std::function<void(AdsManager&, AdsManager::AfterAd)> show;
};

// Built on the first call and shared afterwards. The entries capture nothing and receive the
// managers as arguments, so they stay valid when a loop kills the world and boots new managers.
const std::vector<ShowKind>& ShowKinds() {
    static const std::vector<ShowKind> kinds = {
        {"interstitial", AdFormat::Interstitial,
         [](AdsManager& a, AdMediationManager&) { a.LoadInterstitial(); },
         [](AdsManager& a, AdsManager::AfterAd done) { a.ShowInterstitial(false, 1.0f, std::move(done)); }},
        {"rewarded", AdFormat::Rewarded, [](AdsManager& a, AdMediationManager&) { a.LoadRewardedAd(); },
         [](AdsManager& a, AdsManager::AfterAd done) { a.ShowRewardedAd(std::move(done)); }},
        {"native full screen", AdFormat::Native,
         [](AdsManager& a, AdMediationManager&) { a.IsNativeLoaded(true); },
         [](AdsManager& a, AdsManager::AfterAd done) { a.ShowNativeFullScreen(std::move(done), 1.0f); }},
        {"app open", AdFormat::AppOpen, [](AdsManager&, AdMediationManager& m) { m.LoadAppOpenAd(""); },
         [](AdsManager& a, AdsManager::AfterAd done) { a.ShowAppOpenAd(std::move(done)); }},
    };
    return kinds;
}

class AdsManagerTest : public AdTestWorld {
protected:
    std::vector<bool> answers;
    // Appends instead of overwriting, so the size of `answers` reveals a callback that ran twice.
    // Tests that loop have to clear the list for each pass.
    AdsManager::AfterAd Record() {
        return [this](bool shown) { answers.push_back(shown); };
    }
};

TEST_F(AdsManagerTest, ALoadedAdIsShownCoversTheGameAndAnswersOnceAfterItCloses) {
    for (const ShowKind& kind : ShowKinds()) {
        SCOPED_TRACE(kind.name);
        // The old world goes first, then fresh partners are installed, so the single expected Show
        // is counted for this kind alone.
        world.Kill();
        partners = ScriptedPartners::Install();
        answers.clear();
        Boot();
        Initialise();
        kind.load(*ads, *mediation);
        Settle();
        kind.show(*ads, Record());
        Settle(0.3);  // the go-ahead waits for the loading time, then the SDK opens the ad
        ASSERT_EQ(partners->CountOf("Show"), 1u);
        EXPECT_TRUE(answers.empty()) << "no answer while the ad is up";
        EXPECT_FLOAT_EQ(Time::timeScale, 0.0f) << "the ad covers a game that stands still";
        EXPECT_TRUE(mediation->IsSdkShowingFullScreenAd);
        // The second argument says whether the ad was watched to its end. Until this call the
        // scripted ad stays up, which is why no answer was expected above.
        ASSERT_TRUE(partners->FinishShow(partners->LastHandle(kind.format), true));
        Settle(0.5);
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_TRUE(answers[0]);
        EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
        EXPECT_FALSE(mediation->IsSdkShowingFullScreenAd);
        // The extra second gives a late duplicate answer time to turn up.
        Settle(1.0);
        EXPECT_EQ(answers.size(), 1u) << "answered exactly once";
    }
}

TEST_F(AdsManagerTest, NothingLoadedOrOfflineAnswersFalseAtOnce) {
    for (const bool offline : {false, true}) {
        for (const ShowKind& kind : ShowKinds()) {
            SCOPED_TRACE(std::string(kind.name) + (offline ? " offline" : " nothing loaded"));
            world.Kill();
            partners = ScriptedPartners::Install();
            partners->SetAdFill(false);
            answers.clear();
            Boot();
            Initialise();
            // The offline pass loads an ad successfully and only then cuts the connection. The
            // refusal therefore comes from being offline and not from an empty slot.
            if (offline) {
                partners->SetAdFill(true);
                kind.load(*ads, *mediation);
                Settle();
                Application::internetReachability = NetworkReachability::NotReachable;
            }
            kind.show(*ads, Record());
            // No frame has run since the show, so the answer must have come from inside the call
            // itself.
            ASSERT_EQ(answers.size(), 1u) << "answered before the call returns";
            EXPECT_FALSE(answers[0]);
            Settle(1.0);
            EXPECT_EQ(answers.size(), 1u);
            EXPECT_EQ(partners->CountOf("Show"), 0u);
        }
    }
}

TEST_F(AdsManagerTest, ARewardedAdClosedBeforeItsEndAnswersFalseAndPaysNothing) {
    Boot();
    Initialise();
    ads->LoadRewardedAd();
    Settle();
    ads->rewardedAdName = "LevelEndLuckyBox1";
    ads->ShowRewardedAd(Record());
    Settle(0.3);
    partners->FinishShow(partners->LastHandle(AdFormat::Rewarded), false);
    Settle(0.5);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(world.Logged(LogLevel::Info, "rewarded ad paid"));

    // rewardedAdName is not set again here. The log line expected below still carries the name,
    // which shows that a video closed early leaves it in place for the next one.
    ads->LoadRewardedAd();
    Settle();
    ads->ShowRewardedAd(Record());
    Settle(0.3);
    partners->FinishShow(partners->LastHandle(AdFormat::Rewarded), true);
    Settle(0.5);
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    EXPECT_TRUE(world.Logged(LogLevel::Info, "rewarded ad paid for \"LevelEndLuckyBox1\""));
}

TEST_F(AdsManagerTest, ASecondShowWhileAnAdIsUpHearsNoAtOnceAndTheFirstStillGetsItsAnswer) {
    Boot();
    Initialise();
    ads->LoadInterstitial();
    ads->LoadRewardedAd();
    Settle();
    // Both callbacks hold these lists by reference, so the lists must outlive the settling below.
    // Separate lists show which show got which answer.
    std::vector<bool> first, second;
    // The scale of 0.5 differs from the normal 1, so the check at the end can tell the requested
    // scale from a plain reset.
    ads->ShowInterstitial(false, 0.5f, [&](bool shown) { first.push_back(shown); });
    ads->ShowRewardedAd([&](bool shown) { second.push_back(shown); });
    // No frame has run between the two shows. The first already blocks the second while it is
    // still waiting out its loading time, before the SDK has opened anything.
    EXPECT_EQ(second, std::vector<bool>{false});
    Settle(0.3);
    partners->FinishShow(partners->LastHandle(AdFormat::Interstitial), true);
    Settle(0.5);
    EXPECT_EQ(first, std::vector<bool>{true});
    EXPECT_FLOAT_EQ(Time::timeScale, 0.5f) << "the interstitial leaves the game at the time scale asked for";
    EXPECT_EQ(second.size(), 1u);
}

TEST_F(AdsManagerTest, AFailedOrThrowingShowAnswersFalseOnce) {
    for (const bool throws : {false, true}) {
        SCOPED_TRACE(throws ? "the SDK throws" : "the SDK fails to show");
        world.Kill();
        partners = ScriptedPartners::Install();
        answers.clear();
        Boot();
        Initialise();
        ads->LoadInterstitial();
        Settle();
        // The handle is taken before the show so that exactly this ad can be marked as unloaded
        // while the show is pending.
        const AdHandle handle = partners->LastHandle(AdFormat::Interstitial);
        ads->ShowInterstitial(false, 1.0f, Record());
        // Between the go-ahead and the SDK's show the ad goes stale, or the SDK breaks.
        if (throws)
            partners->SetThrowOn("ads", true);
        else
            partners->UpdateAd(handle, [](ScriptedPartners::AdUnit& unit) { unit.loaded = false; });
        Settle(1.0);
        EXPECT_EQ(answers, std::vector<bool>{false});
        // A failure has to leave the same state as a closed ad: the full-screen flag down and time
        // running again. Otherwise the game would stay frozen behind an ad that never appeared.
        EXPECT_FALSE(mediation->IsSdkShowingFullScreenAd);
        EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    }
}

TEST_F(AdsManagerTest, BannersMapOntoTheMediationSizesAndOtherValuesDoNothing) {
    Boot();
    Initialise();
    // Nothing was loaded beforehand, so the show itself has to request the banner and put it up
    // once it arrives.
    ads->ShowBanner(AdsManager::BannerType::LargeBannerType, AdsManager::BannerPosition::BottomLeft);
    Settle();
    auto loads = partners->CallsOf("LoadBanner");
    ASSERT_EQ(loads.size(), 1u);
    // The medium rectangle (size 1) at the bottom left (SDK position 4), shown once it loaded.
    EXPECT_EQ(loads[0].detail, std::string("LoadBanner ") + kLargeBanner + " size=1 position=4");
    EXPECT_EQ(partners->CountOf("Show"), 1u);
    EXPECT_TRUE(ads->IsBannerShowing(AdsManager::BannerType::LargeBannerType));
    EXPECT_FALSE(ads->IsBannerShowing(AdsManager::BannerType::SmallBannerType));
    ads->HideBanners();
    EXPECT_EQ(partners->CountOf("Hide"), 1u);
    EXPECT_FALSE(ads->IsBannerShowing(AdsManager::BannerType::LargeBannerType));

    // The cast makes a value that is neither the small nor the large banner type.
    const auto other = static_cast<AdsManager::BannerType>(2);
    ads->ShowBanner(other, AdsManager::BannerPosition::TopCenter);
    EXPECT_FALSE(ads->IsBannerLoaded(other));
    Settle();
    // The count still holds the large banner's load from above, so neither the show nor the query
    // for the other value requested anything.
    EXPECT_EQ(partners->CountOf("LoadBanner"), 1u);
}

TEST_F(AdsManagerTest, TheAppOpenTestStartsNoLoadButItsShowDoes) {
    Boot();
    Initialise();
    EXPECT_FALSE(ads->IsAppOpenAdLoaded());
    EXPECT_EQ(partners->CountOf("Load"), 0u);
    // With nothing loaded the caller hears false at once, but the call also starts a load. After
    // settling, the next show would find an ad ready.
    ads->ShowAppOpenAd(Record());
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(partners->CountOf("Load"), 1u);
    Settle();
    EXPECT_TRUE(ads->IsAppOpenAdLoaded());
}

// Uses no fixture, because AdTestWorld puts an AdsManager into its scene, and here the first scene
// must have none so that Instance has to create it.
TEST(AdsManagerInstanceTest, TheInstanceIsFoundOrMadeOnFirstUseAndSurvivesSceneLoads) {
    TestWorld world;
    ScriptedPartners::Install();
    SceneManager::RegisterScene("First", [] { GameObject::Create("Stage"); });
    SceneManager::RegisterScene("Second",
                                [] { GameObject::Create("AdsManager").AddComponent<AdsManager>(); });
    world.Boot("First");
    AdsManager* made = AdsManager::Instance();
    ASSERT_NE(made, nullptr);
    // Marks this object, so the name read back after the scene change shows that its state
    // survived along with the pointer.
    made->rewardedAdName = "weapon4";
    ASSERT_TRUE(world.LoadScene("Second"));
    EXPECT_EQ(AdsManager::Instance(), made) << "a later copy never takes over";
    EXPECT_EQ(AdsManager::Instance()->rewardedAdName, "weapon4");
    EXPECT_EQ(AdsManager::IsInternetConnection(), true);
}

}  // namespace
