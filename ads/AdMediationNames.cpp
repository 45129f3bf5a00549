/*
 * Turns the ad kit's enumeration values into the fixed texts used for log lines, preference keys
 * and analytics events. Small enumerations are matched by value, while the longer ones use their
 * number as an index into a table. The functions keep no state and hand out string literals, so a
 * returned pointer stays valid for the whole run and needs no freeing. Values outside the known
 * set give an empty text or a fallback name, not a null pointer.
 */
#include <array>

#include "ads/AdMediationManager.h"

// The names of the enumerations are what the logs, the registry keys and the analytics events carry.

const char* AdMediationManager::NameOf(BannerType value) {
    // With no default label the compiler can warn when a banner type is added without a name here.
    switch (value) {
        case BannerType::SmallBannerType:
            return "SmallBannerType";
        case BannerType::SmallBannerGamePlayType:
            return "SmallBannerGamePlayType";
        case BannerType::LargeBannerType:
            return "LargeBannerType";
        case BannerType::AdaptiveBannerType:
            return "AdaptiveBannerType";
        case BannerType::SmartBannerType:
            return "SmartBannerType";
        case BannerType::CustomBannerType:
            return "CustomBannerType";
    }
    // Reached when a number outside the enumeration was cast to it. Callers build std::string from
    // the result, so it must not be null.
    return "";
}

const char* AdMediationManager::NameOf(InterstitialType value) {
    // A two-way choice: a value other than interstitialStatic reads as the video interstitial.
    return value == InterstitialType::interstitialStatic ? "interstitialStatic" : "interstitial";
}

const char* AdMediationManager::NameOf(RewardedType value) {
    return value == RewardedType::rewardedInterstitial ? "rewardedInterstitial" : "rewardedVideo";
}

const char* AdMediationManager::NameOf(AdvertisementType value) {
    switch (value) {
        case AdvertisementType::Interstitial:
            return "Interstitial";
        case AdvertisementType::InterstitialStatic:
            return "InterstitialStatic";
        case AdvertisementType::Rewarded:
            return "Rewarded";
        case AdvertisementType::RewardedInterstitial:
            return "RewardedInterstitial";
        case AdvertisementType::AppOpen:
            return "AppOpen";
    }
    return "";
}

const char* AdMediationManager::NameOf(EventName value) {
    // The position in the table is the enumeration's number, so 0 gives "Ad_Initilization" and 17
    // gives "Ad_NativeOverlayFullScreen". A new event must take the same place here as in the
    // enumeration, or the later events are sent under their neighbour's name.
    static constexpr std::array<const char*, 18> kNames = {"Ad_Initilization",
                                                           "Ad_SmallBanner",
                                                           "Ad_SmallBannerGamePlay",
                                                           "Ad_LargeBanner",
                                                           "Ad_AdaptiveBanner",
                                                           "Ad_SmartBanner",
                                                           "Ad_Interstitial",
                                                           "Ad_InterstitialStatic",
                                                           "Ad_InterstitialBackfill",
                                                           "Ad_InterstitialBackfill_2",
                                                           "Ad_RewardedVideo",
                                                           "Ad_RewardedInterstitial",
                                                           "Ad_AppOpen",
                                                           "Ad_AppOpen_Backfill",
                                                           "Ad_AppOpen_Backfill_2",
                                                           "Ad_CustomBanner",
                                                           "Ad_NativeOverlay",
                                                           "Ad_NativeOverlayFullScreen"};
    // The unsigned cast turns a negative number into a very large one, so the single upper bound
    // below rejects bad values on both sides.
    const auto index = static_cast<std::size_t>(value);
    return index < kNames.size() ? kNames[index] : "";
}

const char* AdMediationManager::NameOf(ParameterKey value) {
    // Keys other than ECPM share the one general parameter name.
    return value == ParameterKey::ECPM ? "ECPM" : "myParameter";
}

const char* AdMediationManager::NameOf(ParameterValue value) {
    // Also indexed by number: 0 is "AdRequestSend" and 4 is "AdComplete", so reordering the
    // enumeration changes what is reported.
    static constexpr std::array<const char*, 5> kNames = {"AdRequestSend", "AdRequestSuccess",
                                                          "AdRequestFail", "AdShow", "AdComplete"};
    const auto index = static_cast<std::size_t>(value);
    return index < kNames.size() ? kNames[index] : "";
}

const char* AdMediationManager::NameOf(AdLoadPriority value) {
    // Slot 0 is a real entry with no text. A caller that gets an empty name can't tell it from a
    // number past the end.
    static constexpr std::array<const char*, 13> kNames = {"",
                                                           "SmallBanner",
                                                           "LargeBanner",
                                                           "Interstitial",
                                                           "Rewarded",
                                                           "RewardedInterstitial",
                                                           "Native",
                                                           "AdaptiveBanner",
                                                           "SmartBanner",
                                                           "AppOpen",
                                                           "InterstitialStatic",
                                                           "CustomBanner",
                                                           "NativeFullScreen"};
    const auto index = static_cast<std::size_t>(value);
    return index < kNames.size() ? kNames[index] : "";
}
