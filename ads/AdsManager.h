#pragma once
#include <functional>
#include <memory>
#include <string>

#include "ads/AdMediationManager.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

/// The game's one entry point into advertising: banners, interstitials, rewarded, native full-screen and
/// app-open ads, asked of the ad-mediation manager at the moment of the call (it keeps no ad state of its
/// own). Every show answers its completion action exactly once: after the ad, or at once with false when
/// nothing can be shown. Lives on an object that survives scene loads; found (or made) on first use.
class AdsManager : public Behaviour {
public:
    /// The game's two banner sizes.
    enum class BannerType { SmallBannerType = 0, LargeBannerType = 1 };
    /// Where a banner goes: the mediation manager's positions.
    using BannerPosition = AdMediationManager::BannerPosition;
    /// A gun-by-video or mode-unlock handler (the reward dispatcher calls it with the index).
    using GunAdDelegate = std::function<void(int index)>;
    using ModeAdDelegate = std::function<void(int index)>;
    /// What a show tells its caller: true after an ad was shown (a rewarded one: watched through).
    using AfterAd = std::function<void(bool)>;

    /// The instance that serves the run.
    static Ref<AdsManager> _instance;
    /// The named reward of the next rewarded ad ("" = none).
    std::string rewardedAdName;
    /// The reward dispatcher's pending requests.
    static GunAdDelegate GunAdHandler;
    static std::function<void()> btnDisable;
    static ModeAdDelegate ModeAdHandler;
    static bool DailyRewardChk;
    static bool isGunAd;
    /// The store's gun and the menu's mode watched for (0 = none); each is spent by its grant.
    int prefIndex = 0;
    int modeIndex = 0;

    /// The serving instance: the static, else the first one in the loaded scenes, else a new object
    /// "AdsManager"; kept across scene loads. Null only without a running engine.
    static AdsManager* Instance();
    /// The device reports any internet reachability.
    static bool IsInternetConnection();

    /// A banner of this size is loaded (a load starts when it is not).
    bool IsBannerLoaded(BannerType banner);
    /// A banner of this size is up.
    bool IsBannerShowing(BannerType banner);
    /// Shows the banner at the position; other sizes do nothing.
    void ShowBanner(BannerType bannerType, BannerPosition adPosition);
    /// Hides every banner.
    void HideBanners();
    /// Hides the banner of this size.
    void HideBanner(BannerType banner);

    /// The interstitial (the static one for a high-floor request) is loaded.
    bool IsInterstitialLoaded(bool isHighFloorInterAd);
    /// Shows an interstitial; the game runs at `timeScale` afterwards.
    void ShowInterstitial(bool isHighFloorInterAd, float timeScale, AfterAd actionAfterAd);
    /// Starts loading the interstitial unless one is loaded.
    void LoadInterstitial();
    /// A rewarded video is ready.
    bool IsRewardedLoaded();
    /// Shows the rewarded video; `actionAfterAd` learns whether it was watched through.
    void ShowRewardedAd(AfterAd actionAfterAd);
    /// Starts loading a rewarded video unless one is loaded.
    void LoadRewardedAd();
    /// A rewarded ad paid: starts the reward routine.
    void GetReward();
    /// A native ad (the full-screen kind with true) is ready.
    bool IsNativeLoaded(bool isFullScreenNative);
    /// Shows the full-screen native ad; the game runs at `timeScale` afterwards.
    void ShowNativeFullScreen(AfterAd actionAfterAd, float timeScale);
    /// An app-open ad is loaded (a pure test: it starts no load).
    bool IsAppOpenAdLoaded();
    /// Shows the app-open ad (the time scale is left alone).
    void ShowAppOpenAd(AfterAd actionAfterAd);
    /// No app-open ad on the next return from an outside link, share or store page.
    void FocusInOut_AppOpenDisable();

    void Awake() override;

private:
    /// The reward dispatcher: grants every pending request in turn (ads/rewards/RewardDispatch.cpp).
    Routine Reward();
};
