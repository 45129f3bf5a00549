#pragma once
#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

/// The first-session onboarding over the main menu. So far its rule for the main menu's Play button:
/// whether an interstitial shows before the mode carousel, by the session and the panels the player
/// went through; the panel chain comes with the onboarding screens.
class OnBoard_FirstSession : public Behaviour {
public:
    enum class SessionType { FirstSession = 0, SecondSession = 1 };

    /// Set when it starts.
    static Ref<OnBoard_FirstSession> _Instance;
    SessionType sessionType = SessionType::FirstSession;
    /// Onboarding panels continued in this menu visit.
    int AdCount = 0;

    void Start() override;
    void OnDestroy() override;

    /// The first launch's rule ("HF_InterAd_NewUser", "InterAd_NewUser"); `action` hears false at once
    /// when no ad shows, and the object switches off either way.
    void OnboardingNewUserAdsShow(std::function<void(bool)> action);
    /// The later launches' rule ("HF_InterAd_ReSession", "InterAd_ReSession").
    void OnboardingResessionAdsShow(std::function<void(bool)> action);

private:
    void PlayRule(bool highFloorAllowed, bool ordinaryAllowed, std::function<void(bool)> action);
};
