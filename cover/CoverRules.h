#pragma once

/// The cover mode's numbers that are worked out rather than authored: how hard an enemy's hit lands and
/// how hard an enemy lobs a grenade.
namespace CoverStrike {

/// Damage of one enemy hit on the player: the level number over (70 - difficulty). The divisor never goes
/// below 1, so a difficulty of 70 or more makes the hit land hard instead of dividing by zero or healing.
float EnemyHitDamage(int level, float difficulty);

/// A lob at 45 degrees that lands a grenade `distance` metres away (horizontally) and `height` metres
/// below its start, under the vertical gravity `gravityY` (negative downward).
struct GrenadeLob {
    /// False when no sound lob exists (no gravity, or no time of flight): the grenade is then only let go.
    bool valid = false;
    /// Seconds of flight the lob is worked out for.
    float flightTime = 0.0f;
    /// The impulse along the pitched-up forward direction.
    float impulse = 0.0f;
};
GrenadeLob LobFor(float distance, float height, float gravityY, float mass);

}  // namespace CoverStrike
