#pragma once

namespace CombatAI {

/// What all soldiers' guns of a campaign level share: how many fire at this moment, and whether the first
/// battle call and the first "take cover" call of the level have been heard.
struct SquadFire {
    static int totalFiringAgents;
    static bool isFirstFire;
    static bool isFirstGang;
    static bool allowCoverSound;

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
