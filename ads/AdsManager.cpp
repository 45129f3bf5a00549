/*
 * Gives the game a small set of ad calls and forwards them to AdMediationManager, translating
 * banner and ad types on the way. The mediation instance is fetched anew on each call and may be
 * null, in which case queries answer false and requests do nothing or report failure. Show calls
 * that take an after-ad action wrap it in OnceAction and run inside Guarded, so an exception is
 * logged and the caller still gets an answer. The static handlers and flags are shared state,
 * cleared through StaticReset.
 */
#include "ads/AdsManager.h"

#include <exception>
#include <memory>

#include "ads/AdMediationManager.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/core/SurvivingInstance.h"
#include "platform/core/World.h"
#include "platform/time/Time.h"

Ref<AdsManager> AdsManager::_instance;
AdsManager::GunAdDelegate AdsManager::GunAdHandler;
std::function<void()> AdsManager::btnDisable;
AdsManager::ModeAdDelegate AdsManager::ModeAdHandler;
bool AdsManager::DailyRewardChk = false;
bool AdsManager::isGunAd = false;

namespace {
// The comma expression makes the registration run during static initialization; the stored true
// only gives it a variable to live in. A new static that must not outlast a reset has to be
// cleared in this lambda as well.
const bool resetRegistered = (StaticReset::Register("AdsManager",
                                                    [] {
                                                        AdsManager::_instance = nullptr;
                                                        AdsManager::GunAdHandler = nullptr;
                                                        AdsManager::btnDisable = nullptr;
                                                        AdsManager::ModeAdHandler = nullptr;
                                                        AdsManager::DailyRewardChk = false;
                                                        AdsManager::isGunAd = false;
                                                    }),
                              true);

const Logger& Logs() {
    // Built on first use, so it does not depend on the order in which static objects are
    // initialized.
    static const Logger logger("AdsManager", "31");
    return logger;
}

using Mediation = AdMediationManager;

// The mediation kind of a banner size; false for any other value (which does nothing).
bool MediationBanner(AdsManager::BannerType banner, Mediation::BannerType& out) {
    // out is written only when the result is true. Callers leave their variable uninitialized and
    // rely on && to keep it from being read after a false.
    switch (banner) {
        case AdsManager::BannerType::SmallBannerType:
            out = Mediation::BannerType::SmallBannerType;
            return true;
        case AdsManager::BannerType::LargeBannerType:
            out = Mediation::BannerType::LargeBannerType;
            return true;
    }
    return false;
}

// Makes an after-ad action answer once whatever happens on the way: the road that shows the ad answers
// it, and a road that fails before it could hears false.
class OnceAction {
public:
    // The state is shared, not copied: the callback given to mediation and the OnceAction on the
    // caller's stack must agree on whether the answer has been given.
    explicit OnceAction(AdsManager::AfterAd action) : state(std::make_shared<State>(std::move(action))) {}
    AdsManager::AfterAd Action() const {
        // Capturing the pointer by value keeps the state alive after the Show method has returned,
        // since the ad may close much later.
        return [state = state](bool result) { Call(*state, result); };
    }
    void FailIfUnanswered() const { Call(*state, false); }

private:
    struct State {
        explicit State(AdsManager::AfterAd a) : action(std::move(a)) {}
        AdsManager::AfterAd action;
        bool answered = false;
    };
    static void Call(State& s, bool result) {
        if (s.answered) return;
        // Marked before the action runs, so an action that throws or calls back into this state is
        // not run a second time.
        s.answered = true;
        // Moving the action out releases what it captured as soon as it has run. An empty action
        // is skipped, so callers may pass none.
        if (auto action = std::move(s.action)) action(result);
    }
    std::shared_ptr<State> state;
};

// Runs body at once and lets none of its exceptions through. If body throws before answering,
// action hears false. If the after-ad action itself throws inside body, answered is already true
// and the failure is only logged.
void Guarded(const char* operation, const std::function<void()>& body, const OnceAction* action = nullptr) {
    try {
        body();
    } catch (const std::exception& e) {
        Logs().Error(std::string(operation) + " failed: " + e.what());
        if (action) action->FailIfUnanswered();
    } catch (...) {
        Logs().Error(std::string(operation) + " failed");
        if (action) action->FailIfUnanswered();
    }
}
}  // namespace

// Can return null when there is no current world to create the object in, so callers need to
// check.
AdsManager* AdsManager::Instance() {
    (void)resetRegistered;
    // The start-up scene normally carries it; a caller that comes first makes it.
    if (!FindSurvivingInstance(_instance) && World::HasCurrent())
        GameObject::Create("AdsManager").AddComponent<AdsManager>();
    return _instance.get();
}

void AdsManager::Awake() {
    // The first instance to wake keeps the role. A later one leaves _instance alone and is not
    // marked to survive scene loads.
    if (_instance) return;
    _instance = this;
    Object::DontDestroyOnLoad(gameObject());
}

bool AdsManager::IsInternetConnection() {
    // Tells only whether a network is reachable, not whether a server behind it answers.
    return Application::internetReachability != NetworkReachability::NotReachable;
}

bool AdsManager::IsBannerLoaded(BannerType banner) {
    Mediation::BannerType type;
    Mediation* mediation = Mediation::Instance();
    // The order matters: the null check comes first, and type is filled by MediationBanner before
    // the last call uses it.
    return mediation && MediationBanner(banner, type) && mediation->IsBannerLoaded(type, true, false);
}

bool AdsManager::IsBannerShowing(BannerType banner) {
    Mediation::BannerType type;
    Mediation* mediation = Mediation::Instance();
    return mediation && MediationBanner(banner, type) && mediation->IsBannerShowing(type);
}

void AdsManager::ShowBanner(BannerType bannerType, BannerPosition adPosition) {
    Guarded("ShowBanner", [&] {
        Mediation::BannerType type;
        Mediation* mediation = Mediation::Instance();
        if (mediation && MediationBanner(bannerType, type)) mediation->ShowBanner(type, adPosition);
    });
}

void AdsManager::HideBanners() {
    Guarded("HideBanners", [&] {
        if (Mediation* mediation = Mediation::Instance()) mediation->HideBanners();
    });
}

void AdsManager::HideBanner(BannerType banner) {
    Guarded("HideBanner", [&] {
        Mediation::BannerType type;
        Mediation* mediation = Mediation::Instance();
        if (mediation && MediationBanner(banner, type)) mediation->HideBanner(type);
    });
}

// The high-floor flag selects interstitialStatic; without it the plain interstitial is asked
// about. The two are loaded separately, so one being ready says nothing of the other.
bool AdsManager::IsInterstitialLoaded(bool isHighFloorInterAd) {
    Mediation* mediation = Mediation::Instance();
    if (!mediation) return false;
    // The cross-promotion back-fill comes with the cross-promotion client; until then only mediation.
    return mediation->IsInterstitialLoaded(isHighFloorInterAd
                                               ? Mediation::InterstitialType::interstitialStatic
                                               : Mediation::InterstitialType::interstitial,
                                           false, true, "");
}

// The action hears the outcome at most once. Mediation receives timeScale along with the action
// when it takes the show; otherwise this method applies the value itself.
void AdsManager::ShowInterstitial(bool isHighFloorInterAd, float timeScale, AfterAd actionAfterAd) {
    OnceAction once(std::move(actionAfterAd));
    Guarded(
        "ShowInterstitial",
        [&] {
            Mediation* mediation = Mediation::Instance();
            using Type = Mediation::InterstitialType;
            // The high-floor type goes to mediation without a loaded check here, while the plain
            // type is checked first and falls to the last branch if it is not ready.
            if (mediation && isHighFloorInterAd) {
                mediation->ShowInterstitial(Type::interstitialStatic, timeScale, once.Action(), "", -1, false,
                                            false);
            } else if (mediation && mediation->IsInterstitialLoaded(Type::interstitial, false, true, "")) {
                mediation->ShowInterstitial(Type::interstitial, timeScale, once.Action(), "", -1, false,
                                            false);
            } else {
                // The action is answered before the time scale is set, so timeScale replaces any
                // value the action assigned.
                once.FailIfUnanswered();
                Time::timeScale = timeScale;
            }
        },
        &once);
}

void AdsManager::LoadInterstitial() {
    Guarded("LoadInterstitial", [&] {
        Mediation* mediation = Mediation::Instance();
        using Type = Mediation::InterstitialType;
        // Looks only at the plain interstitial; the high-floor type is neither checked nor loaded
        // by this call.
        if (mediation && !mediation->IsInterstitialLoaded(Type::interstitial, false, true, ""))
            mediation->LoadInterstitial(Type::interstitial, "");
    });
}

bool AdsManager::IsRewardedLoaded() {
    Mediation* mediation = Mediation::Instance();
    return mediation && mediation->IsRewardedLoaded(Mediation::RewardedType::rewardedVideo, false, true, "");
}

// The action hears false at once when no rewarded ad is ready. No time scale is passed, unlike in
// ShowInterstitial.
void AdsManager::ShowRewardedAd(AfterAd actionAfterAd) {
    OnceAction once(std::move(actionAfterAd));
    Guarded(
        "ShowRewardedAd",
        [&] {
            Mediation* mediation = Mediation::Instance();
            using Type = Mediation::RewardedType;
            if (mediation && mediation->IsRewardedLoaded(Type::rewardedVideo, false, true, ""))
                mediation->ShowRewardedAd(Type::rewardedVideo, once.Action(), "", -1, false);
            else
                once.FailIfUnanswered();  // nothing to watch: the caller hears so at once
        },
        &once);
}

void AdsManager::LoadRewardedAd() {
    Guarded("LoadRewardedAd", [&] {
        Mediation* mediation = Mediation::Instance();
        using Type = Mediation::RewardedType;
        // Skips the request when an ad is already waiting, so this can be called repeatedly.
        if (mediation && !mediation->IsRewardedLoaded(Type::rewardedVideo, false, true, ""))
            mediation->LoadRewardedAd(Type::rewardedVideo, "");
    });
}

// The grants themselves are the reward dispatcher's (ads/rewards/RewardDispatch.cpp).
void AdsManager::GetReward() {
    // The show methods here do not call this: the bool an after-ad action hears and the granting
    // of the reward are separate paths.
    StartCoroutine("Reward", Reward());
}

bool AdsManager::IsNativeLoaded(bool isFullScreenNative) {
    Mediation* mediation = Mediation::Instance();
    return mediation && mediation->IsNativeLoaded(true, false, "", isFullScreenNative, true);
}

// Takes the action first and the time scale second, the reverse of ShowInterstitial. With no ad
// ready, the action hears false and timeScale is then applied here.
void AdsManager::ShowNativeFullScreen(AfterAd actionAfterAd, float timeScale) {
    OnceAction once(std::move(actionAfterAd));
    Guarded(
        "ShowNativeFullScreen",
        [&] {
            Mediation* mediation = Mediation::Instance();
            if (mediation && IsNativeLoaded(true)) {
                mediation->ShowNativeFullScreen(timeScale, once.Action(), "", -1, false);
            } else {
                once.FailIfUnanswered();
                Time::timeScale = timeScale;
            }
        },
        &once);
}

bool AdsManager::IsAppOpenAdLoaded() {
    Mediation* mediation = Mediation::Instance();
    return mediation && mediation->IsAppOpenAdLoaded(false, "");
}

// With no ad ready, the action hears false and the time scale is left as it was, because the
// caller has no value to pass.
void AdsManager::ShowAppOpenAd(AfterAd actionAfterAd) {
    OnceAction once(std::move(actionAfterAd));
    Guarded(
        "ShowAppOpenAd",
        [&] {
            Mediation* mediation = Mediation::Instance();
            if (mediation && mediation->IsAppOpenAdLoaded(true, ""))
                mediation->ShowAppOpenAd(once.Action(), "", -1, false, false);
            else
                once.FailIfUnanswered();
        },
        &once);
}

void AdsManager::FocusInOut_AppOpenDisable() {
    // Only clears the flag, and does nothing when there is no mediation. Code that wants app-open
    // ads back must set it to true itself.
    if (Mediation* mediation = Mediation::Instance()) mediation->IsAppOpenCanShow = false;
}
