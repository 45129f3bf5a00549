#pragma once
#include <functional>
#include <vector>

class FPSPlayer;
class GameObject;
struct RaycastHit;
struct Quaternion;

namespace CombatAI {

class AnimationScript;
struct ShooterRecord;

/// What the soldiers' guns, bullets and grenades ask of the rest of the game: the hit boxes' damage entry,
/// the player's, the impact feedback, the body's firing and reload moves, the campaign's gun lists and
/// calls. Each answers a sensible default; tests and the level managers put their own in, and
/// `StaticReset` restores the defaults.
struct GunHooks {
    /// How a hit box takes a bullet: with the shooter's match statistics (bot matches) or plainly.
    enum class HitBoxDamage { Statistics, Plain };

    /// Hurts the soldier whose hit box `hit` struck. Default: the hit box's own entry with the shooter's
    /// statistics, or the plain form straight to its soldier's health (no body-part factor, the Sniper rule).
    static std::function<void(const RaycastHit& hit, float damage, const ShooterRecord& shooter,
                              HitBoxDamage kind)>
        damageHitBox;
    /// Hurts the player; `shooter` is set for the statistics form of a bot match. Default: the player's
    /// own damage entries.
    static std::function<void(FPSPlayer& player, float damage, const ShooterRecord* shooter)> damagePlayer;
    /// Impact feedback where a bullet struck (`onHitBox`: flesh, else a surface). Default: none.
    static std::function<void(const RaycastHit& hit, const Quaternion& bulletRotation, bool onHitBox)>
        impactEffect;
    /// The body's shot and reload moves. Default: the body's own firing and reload moves.
    static std::function<void(AnimationScript& body)> playFiringAnimation;
    static std::function<void(AnimationScript& body)> playReloadAnimation;
    /// Whether the body is still turning the soldier toward its target. Default: the body's own flag.
    static std::function<bool(const AnimationScript& body)> currentlyRotating;
    /// The campaign's enemy-gun list (entries count from 1) and the level's gun indices. Default: the
    /// player's weapons' copy of the owned guns, and no gun indices (so, until the campaign answers, an
    /// Assault soldier keeps the gun it was built with).
    static std::function<std::vector<int>()> enemyGuns;
    static std::function<std::vector<int>()> levelGunIndexes;
    /// The campaign's "take cover" call when many soldiers open fire at once. Default: none.
    static std::function<void()> playCoverSound;
    /// Hands a grenade to the grenade fly-by; true when a fly-by took it (play then stops until the fly-by
    /// restarts it). Default: none, so play never stops.
    static std::function<bool(GameObject& grenade)> startGrenadeCutScene;

    /// Restores every default.
    static void Reset();
};

}  // namespace CombatAI
