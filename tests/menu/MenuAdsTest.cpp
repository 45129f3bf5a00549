// The menu's interstitials: the back-navigation cycle, Play's preload, and the loading panel's rule,
// against the scripted ad network.
#include <string>
#include <vector>

#include "foundation/GameManagerStatic.h"
#include "foundation/services/RemoteConfigManager.h"
#include "menu/MainMenuManager.h"
#include "menu/OnBoard_FirstSession.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "scenes/MainMenuScene.h"
#include "tests/ads/AdTestWorld.h"

namespace {
class MenuAdsTest : public AdTestWorld {
protected:
    std::vector<DataType> remote;
    bool gameLoaded = false;
    double gameLoadedAt = -1.0;

    void SetUp() override {
        SceneManager::RegisterScene("Game", [] { GameObject::Create("LevelStandIn"); });
        world.engine().AddSceneLoadedListener([this](const Scene& scene) {
            if (scene.name != "Game") return;
            gameLoaded = true;
            gameLoadedAt = Time::realtimeSinceStartupAsDouble;
        });
    }
    /// The menu over a started ad network, with an interstitial loaded when `interstitial`.
    void OpenMenu(bool interstitial) {
        const std::vector<DataType> defaults = remote;
        Boot({}, [defaults] {
            auto& manager = GameObject::Create("RemoteConfigManager").AddComponent<RemoteConfigManager>();
            manager.scriptableObject = std::make_shared<RemoteConfig_Scriptable>();
            manager.scriptableObject->RemoteConfig_Keys = defaults;
            manager.isAutoInitilized = false;
            MainMenuScene::Build();
        });
        Initialise();
        if (interstitial) {
            ads->LoadInterstitial();
            Settle(0.5);
            ASSERT_TRUE(ads->IsInterstitialLoaded(false));
        }
    }
    MainMenuManager& Menu() { return *MainMenuManager::Instance; }
    /// Interstitials shown (banners are shown too, and are not counted).
    std::size_t Shows() const {
        std::size_t shows = 0;
        for (const PartnerCall& call : partners->CallsOf("Show"))
            for (const AdHandle handle : partners->Handles(AdFormat::Interstitial))
                if (call.detail == std::to_string(handle)) ++shows;
        return shows;
    }
    std::size_t InterstitialLoads() const { return partners->Handles(AdFormat::Interstitial).size(); }
    void CloseAd() { ASSERT_TRUE(partners->FinishShow(partners->LastHandle(AdFormat::Interstitial), true)); }
};

// Of each three back navigations the first asks for an interstitial and the third shows it; the cycle
// runs on across screens.
TEST_F(MenuAdsTest, EveryThirdBackNavigationShowsALoadedInterstitial) {
    OpenMenu(false);
    Menu().ShowBackBtnAd();
    Settle(0.5);
    EXPECT_EQ(InterstitialLoads(), 1u) << "the first back asks for one";
    EXPECT_EQ(GameManagerStatic::Instance().MenusBackCount, 1);
    Menu()._ModeSelectionBack();
    Settle(0.5);
    EXPECT_EQ(Shows(), 0u);
    Menu().ShowBackBtnAd();
    Settle(0.5);
    EXPECT_EQ(Shows(), 1u) << "the third back shows the loaded ad";
    EXPECT_EQ(GameManagerStatic::Instance().MenusBackCount, 0);
    CloseAd();
    Settle(0.5);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    for (int back = 0; back < 3; ++back) {
        Menu().ShowBackBtnAd();
        Settle(0.5);
    }
    EXPECT_EQ(Shows(), 2u) << "the next cycle shows again";
}

// Play opens the mode carousel and, half a second later, asks for an interstitial when session ads are
// allowed; without the onboarding it shows no ad first.
TEST_F(MenuAdsTest, PlayOpensTheModesAndPreloadsAnInterstitialWhenSessionAdsAreAllowed) {
    for (const int allowed : {1, 0}) {
        SCOPED_TRACE("AllowSessionAd " + std::to_string(allowed));
        world.Kill();
        partners = ScriptedPartners::Install();
        vendor = ScriptedVendor::Install();
        SetUp();
        PlayerPrefs::SetInt("AllowSessionAd", allowed);
        OpenMenu(false);
        const std::size_t before = InterstitialLoads();
        ASSERT_TRUE(world.Press("PlayButton"));
        EXPECT_TRUE(Menu().modeselection->activeSelf());
        EXPECT_FALSE(Menu().mainMenuPanel->activeSelf());
        EXPECT_EQ(MainMenuManager::MenuCount, 1);
        world.RunFor(0.4);
        EXPECT_EQ(InterstitialLoads(), before);
        world.RunFor(0.3);
        EXPECT_EQ(InterstitialLoads(), before + static_cast<std::size_t>(allowed));
        EXPECT_EQ(Shows(), 0u);
    }
}

// The onboarding's rule for Play: with at most one panel continued there is no ad; with more, the
// ordinary interstitial shows when its switch is on and one is loaded, and the modes open after it.
TEST_F(MenuAdsTest, TheOnboardingShowsAnInterstitialBeforeTheModesOnlyAfterItsPanels) {
    struct Case {
        int panels;
        bool ordinarySwitch;
        bool shown;
    };
    for (const Case c : {Case{1, true, false}, Case{2, false, false}, Case{2, true, true}}) {
        SCOPED_TRACE(std::to_string(c.panels) + " panels, switch " + (c.ordinarySwitch ? "on" : "off"));
        world.Kill();
        partners = ScriptedPartners::Install();
        vendor = ScriptedVendor::Install();
        SetUp();
        remote = {{"InterAd_NewUser", c.ordinarySwitch ? "True" : "False"}, {"HF_InterAd_NewUser", "False"}};
        OpenMenu(true);
        GameObject& object = GameObject::Create("Onboarding");
        auto& onboarding = object.AddComponent<OnBoard_FirstSession>();
        world.RunFrames(1);
        onboarding.AdCount = c.panels;
        ASSERT_TRUE(world.Press("PlayButton"));
        Settle(0.5);
        EXPECT_EQ(Shows(), c.shown ? 1u : 0u);
        EXPECT_EQ(Menu().modeselection->activeSelf(), !c.shown) << "the modes wait for the ad";
        EXPECT_FALSE(object.activeSelf()) << "the rule switches the onboarding off";
        if (!c.shown) continue;
        CloseAd();
        Settle(0.5);
        EXPECT_TRUE(Menu().modeselection->activeSelf());
    }
}

// The loading panel: the very first load shows no ad unless the remote switch allows it and loads
// "Game" two seconds later; a load with the ad allowed waits for its close; a later load without a
// loaded ad goes at once.
TEST_F(MenuAdsTest, TheLoadingPanelLetsAnAdShowOnlyWhereTheRuleAllows) {
    struct Case {
        const char* what;
        bool firstLoad;
        bool remoteSwitch;
        bool interstitial;
        bool adShown;
        double loadsAfter;  // seconds after the panel opens, without the ad's time
    };
    const std::vector<Case> cases = {
        {"first load, switch off", true, false, true, false, 2.0},
        {"first load, switch on", true, true, true, true, 0.0},
        {"later load, nothing loaded", false, false, false, false, 0.0},
        {"later load, ad loaded", false, false, true, true, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.Kill();
        partners = ScriptedPartners::Install();
        vendor = ScriptedVendor::Install();
        gameLoaded = false;
        SetUp();
        if (!c.firstLoad) PlayerPrefs::SetInt("LoadingAdNotShow_Once", 1);
        remote = {{"Gameplay_Loading_Inter", c.remoteSwitch ? "True" : "False"}};
        OpenMenu(c.interstitial);
        const double opened = Time::realtimeSinceStartupAsDouble;
        Menu().StartLoading();
        EXPECT_EQ(PlayerPrefs::GetInt("LoadingAdNotShow_Once"), 1);
        if (c.adShown) {
            Settle(0.5);
            EXPECT_EQ(Shows(), 1u);
            EXPECT_FALSE(gameLoaded) << "the level waits for the ad";
            CloseAd();
        }
        ASSERT_TRUE(world.RunUntil([&] { return gameLoaded; }, 5.0));
        if (!c.adShown) {
            EXPECT_EQ(Shows(), 0u);
            EXPECT_NEAR(gameLoadedAt - opened, c.loadsAfter, 0.05);
        }
    }
}
}  // namespace
