#include "autoplay/ScreenPresser.h"

#include <array>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/services/LocalAdPanel.h"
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
}  // namespace

std::span<const std::string_view> ScreenPresser::Presses(bool acceptRewarded) {
    if (acceptRewarded) return kAccept;
    return kDecline;
}

bool ScreenPresser::EndsLevelRoad(std::string_view name) {
    return name == "LevelCompleteNextButton" || name == "LevelFailedRestartButton";
}

bool ScreenPresser::Step(double now) {
    if (fingerDown) {
        InputFeed::TouchUp(kFinger, fingerAt);
        fingerDown = false;
        return true;
    }
    if (now - tappedAt < tapInterval) return true;
    for (std::string_view name : Presses(acceptRewarded)) {
        Vector2 centre;
        if (!Usable(name, centre)) continue;
        if (EndsLevelRoad(name)) {
            if (endScreenSeenAt < 0.0) endScreenSeenAt = now;
            if (now - endScreenSeenAt < kEndScreenReadTime) return true;
            endScreenSeenAt = -1.0;
        }
        InputFeed::TouchDown(kFinger, centre);
        fingerDown = true;
        fingerAt = centre;
        tappedAt = now;
        lastTapped = name;
        if (EndsLevelRoad(name)) ++levelEndsAnswered;
        Debug::Log("scripted player taps " + std::string(name));
        return true;
    }
    endScreenSeenAt = -1.0;
    return false;
}
