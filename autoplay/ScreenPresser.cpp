#include "autoplay/ScreenPresser.h"

#include <array>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/services/LocalAdPanel.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace {
// A finger no on-screen control of the game uses.
constexpr int kFinger = 41;
// A player reads the level's end screen before leaving it.
constexpr double kEndScreenReadTime = 4.0;

// What a player presses to get back to the fight or on to the next level, most urgent first. An ad
// covers everything, so it goes first; rewarded offers are declined. The level's own screens (the HUD's
// tutorials, the complete screen's pop-up, the gun offers and lucky boxes) answer with the names below.
constexpr std::array<std::string_view, 19> kDecline = {LocalAdPanel::kCloseButton,
                                                       "ObjectivesCloseButton",
                                                       "SecretCrateCloseButton",
                                                       "StartGunNoThanksButton",
                                                       "StartGunSuccessCloseButton",
                                                       "LuckyBoxCloseButton",
                                                       "ReviveNoThanksButton",
                                                       "DoubleRewardNoThanksButton",
                                                       "RateLaterButton",
                                                       "TutorialCloseButton",
                                                       "BulletTutorialCloseButton",
                                                       "LevelUpCloseButton",
                                                       "PopupCloseButton",
                                                       "RewardCollectButton",
                                                       "LevelCompleteNextButton",
                                                       "LevelFailedRestartButton",
                                                       "ContinueButton",
                                                       "NextButton",
                                                       "RestartButton"};
constexpr std::array<std::string_view, 24> kAccept = {LocalAdPanel::kCloseButton,
                                                      "ObjectivesCloseButton",
                                                      "SecretCrateCloseButton",
                                                      "StartGunCard1",
                                                      "StartGunWatchButton",
                                                      "StartGunSuccessCloseButton",
                                                      "LuckyBox1Button",
                                                      "LuckyBox2Button",
                                                      "LuckyBox3Button",
                                                      "LuckyBoxCloseButton",
                                                      "ReviveWatchButton",
                                                      "DoubleRewardWatchButton",
                                                      "RateLaterButton",
                                                      "TutorialCloseButton",
                                                      "BulletTutorialCloseButton",
                                                      "LevelUpCloseButton",
                                                      "PopupCloseButton",
                                                      "RewardCollectButton",
                                                      "LevelCompleteNextButton",
                                                      "LevelFailedRestartButton",
                                                      "ContinueButton",
                                                      "NextButton",
                                                      "RestartButton",
                                                      "StartGunNoThanksButton"};

// Declining every rewarded offer but the revive.
constexpr std::array<std::string_view, 14> kAcceptRevive = {LocalAdPanel::kCloseButton,
                                                            "ObjectivesCloseButton",
                                                            "SecretCrateCloseButton",
                                                            "StartGunNoThanksButton",
                                                            "LuckyBoxCloseButton",
                                                            "ReviveWatchButton",
                                                            "DoubleRewardNoThanksButton",
                                                            "RateLaterButton",
                                                            "TutorialCloseButton",
                                                            "LevelCompleteNextButton",
                                                            "LevelFailedRestartButton",
                                                            "ContinueButton",
                                                            "NextButton",
                                                            "RestartButton"};
// A video asked for shows within this many real seconds, or never.
constexpr double kWatchedAdShowsWithin = 3.0;
constexpr double kRewardLandsWithin = 1.5;

bool AsksForVideo(std::string_view name) {
    return name.ends_with("WatchButton");
}

bool AdOnScreen() {
    const GameObject* close = GameObject::Find(LocalAdPanel::kCloseButton);
    return close && close->activeInHierarchy();
}

// The middle of a usable control on the screen, or nothing.
bool Usable(std::string_view name, Vector2& centre) {
    GameObject* object = GameObject::Find(name);
    if (!object) return false;
    const Selectable* control = object->GetComponent<Selectable>();
    const RectTransform* rect = object->GetComponent<RectTransform>();
    if (!control || !rect || !control->IsInteractable() || !control->isActiveAndEnabled()) return false;
    const Rect screen = rect->ScreenRect();
    centre = {screen.x + screen.width * 0.5f, screen.y + screen.height * 0.5f};
    return screen.width > 0.0f && screen.height > 0.0f;
}

// The menu road's taps.
constexpr std::array<std::string_view, 4> kMenuRoad = {"PlayButton", "AssaultModeCard", "LevelCard1",
                                                       "LevelPlayButton"};

// The point lies inside every clipping rectangle above the control (a list window still opening clips
// its cards, and a tap there would miss them).
bool Unclipped(std::string_view name, Vector2 centre) {
    const GameObject* object = GameObject::Find(name);
    for (const Transform* at = object ? object->transform().parent() : nullptr; at; at = at->parent()) {
        const GameObject& holder = at->gameObject();
        const RectTransform* rect = holder.GetComponent<RectTransform>();
        if (!holder.GetComponent<RectMask>() || !rect) continue;
        const Rect clip = rect->ScreenRect();
        if (centre.x < clip.x || centre.x > clip.x + clip.width || centre.y < clip.y ||
            centre.y > clip.y + clip.height)
            return false;
    }
    return true;
}
}  // namespace

std::span<const std::string_view> ScreenPresser::MenuRoad() {
    return kMenuRoad;
}

bool ScreenPresser::Tap(std::string_view name, Vector2 centre, double now) {
    InputFeed::TouchDown(kFinger, centre);
    fingerDown = true;
    fingerAt = centre;
    tappedAt = now;
    lastTapped = name;
    if (EndsLevelRoad(name)) ++levelEndsAnswered;
    Debug::Log("scripted player taps " + std::string(name));
    return true;
}

bool ScreenPresser::StepMenuRoad(double now) {
    Vector2 centre;
    // Play showing again after the road was walked: back in the menu, the road starts over.
    if (menuStep >= kMenuRoad.size() && Usable(kMenuRoad[0], centre)) menuStep = 0;
    if (menuStep >= kMenuRoad.size()) return false;
    const std::string_view name = kMenuRoad[menuStep];
    if (!Usable(name, centre) || !Unclipped(name, centre)) return false;
    ++menuStep;
    return Tap(name, centre, now);
}

bool ScreenPresser::StepHome(double now) {
    Vector2 centre;
    if (!pressHomeOnce || homePressed || !Usable(kHomeButton, centre)) return false;
    homePressed = true;
    return Tap(kHomeButton, centre, now);
}

std::span<const std::string_view> ScreenPresser::Presses(bool acceptRewarded) {
    if (acceptRewarded) return kAccept;
    return kDecline;
}

std::span<const std::string_view> ScreenPresser::Presses(bool acceptRewarded, bool acceptRevive) {
    if (acceptRevive && !acceptRewarded) return kAcceptRevive;
    return Presses(acceptRewarded);
}

// A video the player asked for pays only when watched to its end: it is left to play, and nothing else
// is tapped until it has gone (or it never came).
bool ScreenPresser::WaitForWatchedAd(double now) {
    if (watchingSince < 0.0) return false;
    if (AdOnScreen()) {
        watchedAdShown = true;
        adGoneAt = -1.0;
        return true;
    }
    if (!watchedAdShown && now - watchingSince < kWatchedAdShowsWithin) return true;
    // Its reward lands a moment after the video closes: the screens it changes are left to change.
    if (watchedAdShown) {
        if (adGoneAt < 0.0) adGoneAt = now;
        if (now - adGoneAt < kRewardLandsWithin) return true;
    }
    watchingSince = adGoneAt = -1.0;
    watchedAdShown = false;
    return false;
}

bool ScreenPresser::EndsLevelRoad(std::string_view name) {
    return name == "LevelCompleteNextButton" || name == "LevelFailedRestartButton" || name == kHomeButton;
}

bool ScreenPresser::Step(double now) {
    if (fingerDown) {
        InputFeed::TouchUp(kFinger, fingerAt);
        fingerDown = false;
        return true;
    }
    if (now - tappedAt < tapInterval) return true;
    if (WaitForWatchedAd(now)) return true;
    for (std::string_view name : Presses(acceptRewarded, acceptRevive)) {
        Vector2 centre;
        if (!Usable(name, centre)) continue;
        if (EndsLevelRoad(name)) {
            if (endScreenSeenAt < 0.0) endScreenSeenAt = now;
            if (now - endScreenSeenAt < kEndScreenReadTime) return true;
            endScreenSeenAt = -1.0;
        }
        // The trip home goes before the next level, an ad's close before both.
        if (name == "LevelCompleteNextButton" && StepHome(now)) return true;
        if (AsksForVideo(name)) watchingSince = now;
        return Tap(name, centre, now);
    }
    endScreenSeenAt = -1.0;
    return StepHome(now) || StepMenuRoad(now);
}
