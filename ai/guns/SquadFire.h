#pragma once

namespace CombatAI {

/// What all soldiers' guns and grenades of a campaign level share: how many fire at this moment, and
/// whether the first battle call, the first "take cover" call and the first grenade call of the level have
/// been heard. A new level (a new load of the campaign scene) starts them afresh.
struct SquadFire {
    static int totalFiringAgents;
    static bool isFirstFire;
    static bool isFirstGang;
    static bool isFirstNade;
    static bool allowCoverSound;

    /// Whether the running scene is the campaign's ("Game"), where these calls are made.
    static bool InCampaignScene();
    /// Starts afresh when the scene was loaded again since the last call.
    static void TrackLevel();

    /// A gun opens a volley: four or more firing at once makes the player hear "take cover" (always the
    /// first time in the level, then one time in four).
    static void JoinFiring();
    static void LeaveFiring();
    /// The first shot of the level plays a battle call.
    static void FirstShot();
    /// A new level.
    static void Reset();
};

}  // namespace CombatAI
