#pragma once
#include "foundation/DeviceScore.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class Text;

/// The start-up scene's controller: scores the device, counts the launch, seeds or migrates the store,
/// then waits for an app-open ad (online) or a short pause (offline) before the main menu.
class Preloader : public Behaviour {
public:
    /// True once a launch that did not take the first-run seeding reached the ad decision; the main menu
    /// reads it and clears it.
    static bool fromPreloader;

    /// The version label.
    Ref<Text> identifierText;
    /// Shown on launches that did not take the first-run seeding.
    Ref<GameObject> LoadingAdObject;
    /// Full-screen black, shown just before the app-open ad.
    Ref<GameObject> BlackScreen;
    /// App-open polls made so far.
    float elapsedTime = 0.0f;
    /// The device-score settings and results (maxima and weights authored in data/quality).
    DeviceScore deviceScore = DeviceScore::Authored();

    /// Devices with this much memory (MB) or less are locked to landscape-left.
    static constexpr int kOrientationLockMemoryMB = 2799;
    /// The poll at which the app-open wait gives up.
    static constexpr float kLastPoll = 20.0f;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    /// The start-up routine: 1.5 s, the store step, then the ad or the offline wait.
    Routine LoadMainMenu();
    void ShowSmallBanner();
    void CheckForAppOpenAd();
    void LoadMenuScene();
    void BlackScreenEnable();
    /// Shows the black screen 0.24 s of real time after the app-open show call, while the ad opens.
    Routine BlackScreenAfterShow();

    const MessageTable& Messages() const override;

private:
    void StopPollsAndShowAd();
};
