#pragma once
#include <span>
#include <string_view>

/// The remote-configuration keys the game reads by member: a member's name, spelled exactly, is its
/// key text. The numbers never leave the program. `Other` is a placeholder that never becomes a key.
enum class RemoteConfig_Key_Enum : int {
    Bullet_Damage_Difficulty = 2007,
    IS_Initialization = 2012,
    AutoBackfillInterstitial = 2013,
    AutoBackfillRewarded = 2014,
    Assault_Mode_Skibidi = 2015,
    Sniper_Mode_Skibidi = 2016,
    Cover_Mode_Skibidi = 2017,
    TDM_Mode_Skibidi = 2018,
    FreeForAll_Mode_Skibidi = 2019,
    BR_Mode_Skibidi = 2020,
    SelectGunPanel_NewUser = 2021,
    SelectGrenadePanel_NewUser = 2022,
    SelectProfilePanel_NewUser = 2023,
    GunPanel_NewUser = 2024,
    GrenadeAdrenalinePanel_NewUser = 2025,
    ProfilePanel_NewUser = 2026,
    GunPanel_ReSession = 2027,
    DailyRewardPanel_ReSession = 2028,
    ModePanel_ReSession = 2029,
    HF_InterAd_NewUser = 2030,
    InterAd_NewUser = 2031,
    HF_InterAd_ReSession = 2032,
    InterAd_ReSession = 2033,
    AppOpen = 2034,
    Small_Banner = 2035,
    Change_Comp_Fail_Paused_Layout = 2036,
    Gameplay_Loading_Inter = 2037,
    Banners_Switching = 2038,
    FSN_LevelComplete = 2039,
    smallBannerAdIDRemoteValue = 2040,
    largeBannerAdIDRemoteValue = 2041,
    nativeOverlayAdIDRemoteValue = 2042,
    nativeOverlayFullScreenAdIDRemoteValue = 2043,
    interstitialAdIDRemoteValue = 2044,
    interstitialStaticAdIDRemoteValue = 2045,
    rewardedAdIDRemoteValue = 2046,
    appOpenAdIDRemoteValue = 2047,
    InitilizationMemoryThreshold = 2048,
    BannerMemoryThreshold = 2049,
    InterstitialMemoryThreshold = 2050,
    RewardedMemoryThreshold = 2051,
    Anr_Supervisor = 2052,
    DebugLog = 2053,
    isSmallBannerLoad = 2054,
    isLargeBannerLoad = 2055,
    isAdaptiveBannerLoad = 2056,
    isSmartBannerLoad = 2057,
    isNativeOverlayLoad = 2058,
    isNativeOverlayFullScreenLoad = 2059,
    isInterstitialLoad = 2060,
    isRewardedLoad = 2061,
    isAppOpenLoad = 2062,
    ROAS_Threshold_Revenue = 2063,
    isAppOpenOrNativeOnAppStateChange = 2064,
    isAppOpenOnAppStateChange = 2065,
    PauseInterAd = 2066,
    QuitInterAd = 2067,
    SplashAppOpen = 2070,
    isCustomBannerLoad = 2071,
    isInterstitialStaticLoad = 2072,
    isRewardedInterstitialLoad = 2073,
    isInterstitialStaticBackfillToInterstitial = 2074,
    isRewardedInterstitialBackfillToRewarded = 2075,
    isNativeReloadOnCTR = 2076,
    isNativeFullScreenReloadOnCTR = 2077,
    isNativeReloadOnNumberOfImpression = 2078,
    isNativeFullScreenReloadOnNumberOfImpression = 2079,
    nativeReloadOnNumberOfImpressionCount = 2080,
    nativeFullScreenReloadOnNumberOfImpressionCount = 2081,
    isSendAnalyticsToCrashReports = 2082,
    isAttributionEnable = 2083,
    ModeUnlocking = 2086,
    Loading_Ad_Default_Timer = 2087,
    DamageControl = 2089,
    isMemoryInfo = 2091,
    isUTMCanShowOnInterAd_Backfill = 2092,
    isMarketingEventsEnable = 2093,
    focusInOutMinAdTimer = 2094,
    Other = 999999,
};

/// One member of RemoteConfig_Key_Enum with its key text.
struct RemoteConfigKeyName {
    RemoteConfig_Key_Enum key;
    std::string_view name;
};

/// Every member in ascending order, `Other` last.
std::span<const RemoteConfigKeyName> RemoteConfigKeyNames();
/// The key text of a member (empty for a number that is no member).
std::string_view KeyName(RemoteConfig_Key_Enum key);
