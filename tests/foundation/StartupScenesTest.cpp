/*
 * Runs whole launches on a simulated clock and checks when the preloader hands over to the main
 * menu. A launch is booted at the first scene, a listener notes when a scene first loads, and the
 * tests advance the clock and compare those times. The preloader starts at 1 s and decides at 2.5
 * s; offline the menu follows 3 s later, while online the polls begin 12 s later and come one
 * second apart. Vendor values and reachability are set before Launch, since they steer that
 * decision.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "ads/AdMediationManager.h"
#include "ads/AdsManager.h"
#include "foundation/Preloader.h"
#include "foundation/SaveManager.h"
#include "platform/app/Application.h"
#include "platform/device/Device.h"
#include "platform/device/Handheld.h"
#include "platform/device/Screen.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/ScriptedPartners.h"
#include "platform/services/ScriptedVendor.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "scenes/GameRegistry.h"
#include "tests/support/TestWorld.h"

namespace {

// A launch from "PreSplash" on the simulated clock, noting when each scene loads (program time).
class StartupScenesTest : public ::testing::Test {
protected:
    TestWorld world{TestWorld::StoreKind::File};
    std::shared_ptr<ScriptedVendor> vendor;
    std::shared_ptr<ScriptedPartners> partners;
    // Seconds by scene name. A later load of the same scene does not replace the first time,
    // because emplace leaves an existing entry alone.
    std::map<std::string, double> loadedAt;

    void SetUp() override { Prepare(); }

    // Everything a launch needs, again after a restart.
    void Prepare() {
        // Times belong to the current launch; a MainMenu entry from an earlier one would make
        // RunToMenu succeed at once.
        loadedAt.clear();
        vendor = ScriptedVendor::Install();
        partners = ScriptedPartners::Install();
        GameRegistry::RegisterAll();
        world.engine().AddSceneLoadedListener(
            [this](const Scene& scene) { loadedAt.emplace(scene.name, Time::realtimeSinceStartupAsDouble); });
    }
    void Launch() { world.Boot(GameRegistry::FirstScene()); }
    bool RunToMenu(double timeout = 60.0) {
        return world.RunUntil([this] { return loadedAt.count("MainMenu") > 0; }, timeout);
    }
    Preloader* FindPreloader() { return FindObjectOfType<Preloader>(); }
};

TEST_F(StartupScenesTest, OfflineLaunchReachesTheMenuFourAndAHalfSecondsAfterThePreloaderStarts) {
    Application::internetReachability = NetworkReachability::NotReachable;
    Launch();
    ASSERT_TRUE(RunToMenu());
    EXPECT_NEAR(loadedAt["PreSplash"], 0.0, 1e-9);
    EXPECT_NEAR(loadedAt["Preloader"], 1.0, 1e-6);
    EXPECT_NEAR(loadedAt["MainMenu"], 5.5, 1e-6);
}

TEST_F(StartupScenesTest, OnlineWithTheAppOpenSwitchOffLoadsTheMenuAtTheFirstPoll) {
    vendor->SetRemoteValues({{"SplashAppOpen", "false"}});
    Launch();
    ASSERT_TRUE(RunToMenu());
    // Preloader at 1 s, decision at 2.5 s, first poll 12 s later.
    EXPECT_NEAR(loadedAt["MainMenu"], 14.5, 1e-6);
}

TEST_F(StartupScenesTest, AFetchThatNeverEndsLoadsTheMenuAtTheTwentiethPoll) {
    vendor->Script(ScriptedStep::Fetch, {StepOutcome::NeverCompletes});
    Launch();
    ASSERT_TRUE(RunToMenu());
    // First poll at 2.5 + 12 = 14.5 s, then nineteen one-second gaps to the twentieth: 33.5 s.
    EXPECT_NEAR(loadedAt["MainMenu"], 2.5 + 12.0 + 19.0, 1e-6);
}

// Online with the switch on: the polls wait for an app-open ad (decision at 2.5 s, polls from 14.5 s).
TEST_F(StartupScenesTest, AnAppOpenAdLoadedAtTheFifthPollIsShownThenTheMenuLoadsWhenItCloses) {
    vendor->SetRemoteValues({{"SplashAppOpen", "true"}});
    partners->SetAdFill(false);
    Launch();
    // Polls fall at 14.5, 15.5, 16.5 and 17.5 s, so stopping at 17.6 s leaves almost a second to
    // get an ad loaded before the fifth.
    world.RunFor(17.6);  // just after the fourth poll
    ASSERT_FALSE(AdsManager::Instance()->IsAppOpenAdLoaded());
    partners->SetAdFill(true);
    AdMediationManager::Instance()->LoadAppOpenAd("");
    // The wait is capped at 0.5 s and so ends by about 18.1 s, ahead of the fifth poll.
    ASSERT_TRUE(world.RunUntil([] { return AdsManager::Instance()->IsAppOpenAdLoaded(); }, 0.5));
    Preloader* preloader = FindPreloader();
    ASSERT_NE(preloader, nullptr);

    // Runs to 18.51 s however long the load took, because the time already spent is subtracted.
    world.RunFor(18.5 - Time::realtimeSinceStartupAsDouble + 0.01);  // the fifth poll shows the ad
    EXPECT_FLOAT_EQ(preloader->elapsedTime, 5.0f);
    EXPECT_FALSE(preloader->IsInvoking("CheckForAppOpenAd")) << "the polls stop at the show";
    // The black screen comes up beneath the opening ad, 0.24 s of real time after the show call, although
    // the open ad holds the game clock.
    const AdHandle appOpen = partners->LastHandle(AdFormat::AppOpen);
    // The lookup is tested before use, so a handle without an ad counts as not showing.
    auto adOnScreen = [&] { return partners->Ad(appOpen) && partners->Ad(appOpen)->showing; };
    EXPECT_FALSE(adOnScreen()) << "the ad opens after its loading background";
    EXPECT_FALSE(preloader->BlackScreen->activeSelf());
    const double showCall = 18.5;  // the fifth poll
    ASSERT_TRUE(world.RunUntil([&] { return adOnScreen() && Time::timeScale == 0.0f; }, 0.5))
        << "the ad opens and holds the game clock";
    EXPECT_FALSE(preloader->BlackScreen->activeSelf());
    ASSERT_TRUE(world.RunUntil([&] { return preloader->BlackScreen->activeSelf(); }, 0.5));
    // Measured on the real-time clock: with timeScale at 0, a delay counted in game time would not
    // end while the ad is open.
    EXPECT_NEAR(Time::realtimeSinceStartupAsDouble - showCall, 0.24, 0.02);
    EXPECT_EQ(Time::timeScale, 0.0f) << "the ad is still open";

    world.RunFor(2.0);
    EXPECT_EQ(loadedAt.count("MainMenu"), 0u) << "the menu waits for the ad to close";
    double closedAt = Time::realtimeSinceStartupAsDouble;
    ASSERT_TRUE(partners->FinishShow(partners->LastHandle(AdFormat::AppOpen), true));
    ASSERT_TRUE(RunToMenu(1.0));
    EXPECT_GT(loadedAt["MainMenu"], closedAt);
    EXPECT_LT(loadedAt["MainMenu"], closedAt + 0.5);
}

TEST_F(StartupScenesTest, WithTheSwitchOnAndNoAdEverTheMenuLoadsAtTheTwentiethPoll) {
    vendor->SetRemoteValues({{"SplashAppOpen", "true"}});
    partners->SetAdFill(false);
    Launch();
    ASSERT_TRUE(RunToMenu());
    // The same 33.5 s as for a fetch that never ends: without an ad the preloader uses up all
    // twenty polls.
    EXPECT_NEAR(loadedAt["MainMenu"], 2.5 + 12.0 + 19.0, 1e-6);
}

TEST_F(StartupScenesTest, FirstLaunchSeedsTheStoreAndLeavesTheWelcomeBackStateOff) {
    Application::internetReachability = NetworkReachability::NotReachable;
    Launch();
    // Stops between the preloader's start at 1 s and the decision at 2.5 s, to see the state
    // before seeding; the next run ends at 2.6 s, just past the decision.
    world.RunFor(1.1);
    Preloader* preloader = FindPreloader();
    ASSERT_NE(preloader, nullptr);
    EXPECT_TRUE(Handheld::IsActivityIndicatorShown());
    EXPECT_EQ(preloader->identifierText->text(), "V " + Application::version());
    EXPECT_FALSE(PlayerPrefs::HasKey("levelUnlocked-0"));
    world.RunFor(1.5);
    EXPECT_TRUE(PlayerPrefs::HasKey("levelUnlocked-0")) << "the first-run seeds are written at the decision";
    EXPECT_FALSE(Handheld::IsActivityIndicatorShown());
    EXPECT_FALSE(Preloader::fromPreloader);
    EXPECT_EQ(SaveManager::Instance->Session, 0);
    EXPECT_FALSE(preloader->LoadingAdObject->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("SessionCount"), 1);
}

TEST_F(StartupScenesTest, ALaunchAfterACompletedLevelWelcomesThePlayerBack) {
    Application::internetReachability = NetworkReachability::NotReachable;
    Launch();
    ASSERT_TRUE(RunToMenu());
    SaveManager::Instance->state.loadFirstTime = 1;  // as the campaign's unlock step does
    // The next launch reads the flag from the store, so setting it in memory alone would not reach
    // it.
    SaveManager::Instance->Save();
    world.Restart();
    Prepare();
    // Set again for the new launch, because Prepare does not set reachability.
    Application::internetReachability = NetworkReachability::NotReachable;
    Launch();
    world.RunFor(2.6);
    Preloader* preloader = FindPreloader();
    ASSERT_NE(preloader, nullptr);
    EXPECT_TRUE(Preloader::fromPreloader);
    EXPECT_EQ(SaveManager::Instance->Session, 1);
    EXPECT_TRUE(preloader->LoadingAdObject->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("SessionCount"), 2);
}

TEST_F(StartupScenesTest, OnlySmallDevicesAreLockedToLandscapeLeft) {
    struct Case {
        int memoryMB;
        bool locked;
    };
    // 2799 and 2800 pin the limit: memory below 2800 MB locks, 2800 itself does not.
    for (Case c : {Case{2799, true}, Case{2800, false}, Case{1024, true}}) {
        world.Kill();
        Prepare();
        Device::systemMemorySize = c.memoryMB;
        // Undoes the lock of the case before; otherwise the 2800 case could see LandscapeLeft left
        // over from 2799.
        Screen::orientation = ScreenOrientation::AutoRotation;
        Launch();
        world.RunFor(1.1);
        EXPECT_EQ(Screen::orientation == ScreenOrientation::LandscapeLeft, c.locked) << c.memoryMB << " MB";
    }
}

TEST_F(StartupScenesTest, LeavingThePreloaderEarlyCancelsItsPendingMenuLoad) {
    Application::internetReachability = NetworkReachability::NotReachable;
    SceneManager::RegisterScene("Elsewhere", [] {});
    Launch();
    world.RunFor(3.0);  // the offline menu load is pending
    SceneManager::LoadScene("Elsewhere");
    // Runs from 3 s to about 8 s, past the 5.5 s at which the offline menu load would have come.
    world.RunFor(5.0);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Elsewhere");
    EXPECT_EQ(loadedAt.count("MainMenu"), 0u);
}

}  // namespace
