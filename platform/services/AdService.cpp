/*
 * Maps the ad enums to fixed names. The results are string literals, so they are not null, need no
 * freeing and outlive any caller. The switches have no default case, which lets a compiler warn
 * when an enumerator is added without a name.
 */
#include "platform/services/AdService.h"

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "Banner";
        case AdFormat::Interstitial:
            return "Interstitial";
        case AdFormat::Rewarded:
            return "Rewarded";
        case AdFormat::RewardedInterstitial:
            return "RewardedInterstitial";
        case AdFormat::AppOpen:
            return "AppOpen";
        case AdFormat::Native:
            return "Native";
    }
    // Reached only by a value outside the enumerators, such as a cast 6.
    return "Interstitial";
}

const char* AdPrecisionName(AdPrecision precision) {
    switch (precision) {
        case AdPrecision::Unknown:
            return "Unknown";
        case AdPrecision::Estimated:
            return "Estimated";
        case AdPrecision::PublisherProvided:
            return "PublisherProvided";
        case AdPrecision::Precise:
            return "Precise";
    }
    // A number beyond the known range, such as 4, reads the same as a real Unknown.
    return "Unknown";
}

const char* AdEventKindName(AdEventKind kind) {
    switch (kind) {
        case AdEventKind::Loaded:
            return "Loaded";
        case AdEventKind::FailedToLoad:
            return "FailedToLoad";
        case AdEventKind::Opened:
            return "Opened";
        case AdEventKind::Impression:
            return "Impression";
        case AdEventKind::Paid:
            return "Paid";
        case AdEventKind::EarnedReward:
            return "EarnedReward";
        case AdEventKind::Closed:
            return "Closed";
        case AdEventKind::FailedToShow:
            return "FailedToShow";
    }
    // An out-of-range kind gets the same name as a real Loaded event.
    return "Loaded";
}
