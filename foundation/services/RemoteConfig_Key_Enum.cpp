/*
 * Ties each remote-configuration key's enumeration member to the text the service knows it by. One
 * constant table, built at compile time, serves both the full listing and the binary search in
 * KeyName, so its order matters as much as its contents.
 */
#include "foundation/services/RemoteConfig_Key_Enum.h"

#include <algorithm>
#include <array>

namespace {
// The text is made from the member's own spelling, so the two cannot drift apart, but renaming a
// member also changes the key that is looked up in the service.
#define KEY(name)                          \
    RemoteConfigKeyName {                  \
        RemoteConfig_Key_Enum::name, #name \
    }
// A new member must be inserted at the place its number gives it: the search relies on ascending
// order and could miss entries in an unsorted table. The array's size follows from the list.
constexpr std::array kNames{
    KEY(Bullet_Damage_Difficulty),
    KEY(IS_Initialization),
    KEY(AutoBackfillInterstitial),
    KEY(AutoBackfillRewarded),
    KEY(Assault_Mode_Skibidi),
    KEY(Sniper_Mode_Skibidi),
    KEY(Cover_Mode_Skibidi),
    KEY(TDM_Mode_Skibidi),
    KEY(FreeForAll_Mode_Skibidi),
    KEY(BR_Mode_Skibidi),
    KEY(SelectGunPanel_NewUser),
    KEY(SelectGrenadePanel_NewUser),
    KEY(SelectProfilePanel_NewUser),
    KEY(GunPanel_NewUser),
    KEY(GrenadeAdrenalinePanel_NewUser),
    KEY(ProfilePanel_NewUser),
    KEY(GunPanel_ReSession),
    KEY(DailyRewardPanel_ReSession),
    KEY(ModePanel_ReSession),
    KEY(HF_InterAd_NewUser),
    KEY(InterAd_NewUser),
    KEY(HF_InterAd_ReSession),
    KEY(InterAd_ReSession),
    KEY(AppOpen),
    KEY(Small_Banner),
    KEY(Change_Comp_Fail_Paused_Layout),
    KEY(Gameplay_Loading_Inter),
    KEY(Banners_Switching),
    KEY(FSN_LevelComplete),
    KEY(smallBannerAdIDRemoteValue),
    KEY(largeBannerAdIDRemoteValue),
    KEY(nativeOverlayAdIDRemoteValue),
    KEY(nativeOverlayFullScreenAdIDRemoteValue),
    KEY(interstitialAdIDRemoteValue),
    KEY(interstitialStaticAdIDRemoteValue),
    KEY(rewardedAdIDRemoteValue),
    KEY(appOpenAdIDRemoteValue),
    KEY(InitilizationMemoryThreshold),
    KEY(BannerMemoryThreshold),
    KEY(InterstitialMemoryThreshold),
    KEY(RewardedMemoryThreshold),
    KEY(Anr_Supervisor),
    KEY(DebugLog),
    KEY(isSmallBannerLoad),
    KEY(isLargeBannerLoad),
    KEY(isAdaptiveBannerLoad),
    KEY(isSmartBannerLoad),
    KEY(isNativeOverlayLoad),
    KEY(isNativeOverlayFullScreenLoad),
    KEY(isInterstitialLoad),
    KEY(isRewardedLoad),
    KEY(isAppOpenLoad),
    KEY(ROAS_Threshold_Revenue),
    KEY(isAppOpenOrNativeOnAppStateChange),
    KEY(isAppOpenOnAppStateChange),
    KEY(PauseInterAd),
    KEY(QuitInterAd),
    KEY(SplashAppOpen),
    KEY(isCustomBannerLoad),
    KEY(isInterstitialStaticLoad),
    KEY(isRewardedInterstitialLoad),
    KEY(isInterstitialStaticBackfillToInterstitial),
    KEY(isRewardedInterstitialBackfillToRewarded),
    KEY(isNativeReloadOnCTR),
    KEY(isNativeFullScreenReloadOnCTR),
    KEY(isNativeReloadOnNumberOfImpression),
    KEY(isNativeFullScreenReloadOnNumberOfImpression),
    KEY(nativeReloadOnNumberOfImpressionCount),
    KEY(nativeFullScreenReloadOnNumberOfImpressionCount),
    KEY(isSendAnalyticsToCrashReports),
    KEY(isAttributionEnable),
    KEY(ModeUnlocking),
    KEY(Loading_Ad_Default_Timer),
    KEY(DamageControl),
    KEY(isMemoryInfo),
    KEY(isUTMCanShowOnInterAd_Backfill),
    KEY(isMarketingEventsEnable),
    KEY(focusInOutMinAdTimer),
    KEY(Other),
};
#undef KEY
}  // namespace

// The span refers to the static table, so it stays valid for the whole run. It includes the
// placeholder Other, which a caller walking the keys will meet too.
std::span<const RemoteConfigKeyName> RemoteConfigKeyNames() {
    return kNames;
}

std::string_view KeyName(RemoteConfig_Key_Enum key) {
    // The table is in ascending order of number, so a member is found by halving.
    auto it = std::lower_bound(
        kNames.begin(), kNames.end(), key,
        [](const RemoteConfigKeyName& entry, RemoteConfig_Key_Enum k) { return entry.key < k; });
    // lower_bound stops at the first entry not below `key`, which need not be a match: with
    // members numbered 1, 3 and 5, asking for 4 stops at 5 and asking for 6 reaches the end. Both
    // give an empty name, and the end must be tested before the entry is read.
    return it != kNames.end() && it->key == key ? it->name : std::string_view();
}
