#pragma once
#include <optional>

#include "autoplay/EnemyPicker.h"
#include "autoplay/RouteFollower.h"
#include "autoplay/VirtualPad.h"

class FPSPlayer;

/// The scripted player in a fight: walks the navigation mesh toward the nearest enemy while none is in
/// sight, turns on the nearest visible one, fires once the sights are on it (scoping in first with a
/// sniper rifle), reloads an empty gun and, when hurt, fetches the nearest health pack. It only ever decides
/// what the hands hold.
class CombatPilot {
public:
    /// Share of the aiming error closed per frame (the look's own smoothing adds its lag).
    float aimGain = 0.35f;
    /// Seconds between looks around for a better enemy.
    float chooseInterval = 0.25f;
    /// An enemy farther than this is walked toward even when in sight.
    float engageDistance = 20.0f;
    /// Walking for this long (s) without getting nearer the goal means stuck: the pilot jumps and steps
    /// aside.
    float stuckTime = 1.5f;
    /// Below this health the nearest health pack within `packSearchDistance` is fetched first.
    float hurtHealth = 65.0f;
    float packSearchDistance = 30.0f;
    /// A sniper: he scopes in for every shot and holds his lookout rather than closing in.
    bool sniping = false;

    /// One frame's decision for `player` at game time `now` (seconds).
    VirtualPad Step(FPSPlayer& player, float now);
    /// Forgets the enemy and the route (a new level).
    void Reset();
    /// The enemy dealt with now, if any.
    const std::optional<EnemyChoice>& Choice() const { return choice; }

private:
    EnemyPicker picker;
    RouteFollower route;
    std::optional<EnemyChoice> choice;
    std::optional<Vector3> healthPack;
    float chosenAt = -1e9f;
    bool firedLastFrame = false;
    /// Since when the zoom has been held without the scope coming up (below 0: let go).
    float zoomHeldSince = -1.0f;
    float clock = 0.0f;
    /// The stuck test: the goal walked to, the least flat distance left to it and since when.
    Vector3 checkedGoal;
    float closestLeft = 0.0f;
    float checkedAt = -1e9f;
    float sidestepUntil = -1e9f;
    float sidestepSide = 1.0f;
    int stuckInARow = 0;
    Vector3 detourGoal;
    float detourUntil = -1e9f;

    void Choose(const Vector3& eye, const Vector3& feet, float now);
    std::optional<Vector3> NearestHealthPack(const Vector3& feet) const;
    void Engage(FPSPlayer& player, const Vector3& eye, const Vector3& forward, VirtualPad& pad);
    bool HoldZoom(bool scoped);
    void MoveInFight(FPSPlayer& player, const Vector3& feet, const Vector3& forward, float now,
                     VirtualPad& pad);
    void Walk(FPSPlayer& player, const Vector3& forward, const Vector3& goal, float now, VirtualPad& pad);
    bool Stuck(const Vector3& feet, const Vector3& goal, float now);
    void StartDetour(const Vector3& feet, const Vector3& goal, float now);
    bool ReloadBetweenFights(const FPSPlayer& player) const;
};
