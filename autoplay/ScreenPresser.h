#pragma once
#include <span>
#include <string_view>

#include "platform/math/Vector2.h"

/// The scripted player on the screens between fights: it taps, through the same touch input a finger
/// gives, the control a player presses to move on (close an ad, close a panel that stops time, decline
/// an offer, go on to the next level or try again), one tap at a time with a pause between taps.
class ScreenPresser {
public:
    /// Accept rewarded offers (watch the video) instead of declining them.
    bool acceptRewarded = false;
    /// Real seconds between two taps.
    float tapInterval = 0.5f;

    // ---- Taking the revive offer ----
    /// Take the fail panel's revive offer (watch its video) while declining every other offer.
    bool acceptRevive = false;
    /// The names tapped with these choices, in order of preference.
    static std::span<const std::string_view> Presses(bool acceptRewarded, bool acceptRevive);
    /// A rewarded video asked for by a tap is on its way or on the screen: it is watched to its end.
    bool WatchingRewardedAd() const { return watchingSince >= 0.0; }

    /// One frame at real time `now`: lifts a finger put down last frame, or taps the first control of
    /// the list that is on the screen and can be used. True while it is busy with a screen (the fight
    /// should let go of the controls).
    bool Step(double now);
    /// The names tapped, in order of preference.
    static std::span<const std::string_view> Presses(bool acceptRewarded);
    /// The name of the control tapped last, for the run's log and tests.
    std::string_view LastTapped() const { return lastTapped; }
    /// How many level ends (the complete or fail screen) have been answered so far.
    int LevelEndsAnswered() const { return levelEndsAnswered; }
    /// Whether tapping `name` answers a level's end.
    static bool EndsLevelRoad(std::string_view name);
    /// A tap is still under way (the finger is down).
    bool FingerDown() const { return fingerDown; }

    // The main menu's road into a level, and the one trip home after a level.
    /// What a player taps, in order, from the main menu to a level: Play, the Assault mode card, level
    /// card 1 and the level list's Play. The road starts again when Play shows once more.
    static std::span<const std::string_view> MenuRoad();
    /// The level-complete screen's button back to the main menu.
    static constexpr std::string_view kHomeButton = "LevelCompleteHomeButton";
    /// After the first level's end, go back to the menu once (Home) instead of on to the next level.
    bool pressHomeOnce = false;
    /// How far along the menu road the player is (0 = at Play).
    std::size_t MenuRoadStep() const { return menuStep; }

private:
    bool fingerDown = false;
    Vector2 fingerAt;
    double tappedAt = -1e9;
    std::string_view lastTapped;
    int levelEndsAnswered = 0;
    /// When the level's end screen was first seen ready (negative: not on it).
    double endScreenSeenAt = -1.0;
    std::size_t menuStep = 0;
    bool homePressed = false;

    bool Tap(std::string_view name, Vector2 centre, double now);
    bool StepMenuRoad(double now);
    bool StepHome(double now);
    /// When a watch button was tapped (below 0: no video asked for), and whether its ad has shown.
    double watchingSince = -1.0;
    bool watchedAdShown = false;
    double adGoneAt = -1.0;
    bool WaitForWatchedAd(double now);
};
