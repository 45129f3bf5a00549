#pragma once
// What the weapon's aim ray makes of what it rests on: enemy hit boxes and heads, the automatic shot, and
// the aim assist's easing of the look toward a marked target.

class Collider;

/// The part of an enemy under the aim ray.
enum class AimPart { None, Body, Head };

/// An enemy hit box as the aim ray sees it.
struct AimTarget {
    AimPart part = AimPart::None;
    /// The soldier the hit box belongs to is alive.
    bool alive = false;
    /// The soldier's team (a bot match's team 1 fights beside the player).
    int teamID = 0;
};

/// Damage of a shot on a head, in multiples of the weapon's base damage.
constexpr int kHeadShotFactor = 5;
/// The gun indices that always fire when the aim ray rests on an enemy, auto-fire or not.
constexpr int kAlwaysOnTargetGunA = 26;
constexpr int kAlwaysOnTargetGunB = 27;
/// The highest gun index auto-fire shoots by itself (the assault guns; sniper rifles wait for the player).
constexpr int kLastAutoFireGun = 18;

/// Reads a collider the way the soldiers' hit boxes are laid out in the scenes: tagged "HitBox", a head when
/// the object's name says "Head", alive and on a team by the nearest soldier's health up the hierarchy.
AimTarget DefaultAimTarget(const Collider& collider);

/// The base damage times the head factor for a head, else the base damage.
int AimDamage(int baseDamage, AimPart part);

/// What the automatic shot needs to know of the frame.
struct AutoFireCase {
    bool autoFire = false;
    /// The stored gun in hand.
    int gunIndex = 0;
    AimTarget target;
    /// The hit object's name marks an explosive or a dummy target ("Explosive", "Null_2").
    bool namedTarget = false;
    int mode = 0;
};

/// Whether the weapon fires by itself this frame at the hit box under the aim ray.
bool AutoFireWanted(const AutoFireCase& frame);

/// Whether an object's name marks a target auto-fire shoots whatever it is.
bool IsNamedAutoTarget(const char* name);

/// The look's yaw limits and pitch limit, as the aim assist keeps within them.
struct LookLimits {
    float minimumX = -360.0f;
    float maximumX = 360.0f;
    float maximumY = 85.0f;
};

/// A look rotation's yaw (0..360) in the look's own yaw range.
float AssistYaw(float yaw, const LookLimits& limits);
/// A look rotation's pitch (0..360) in the look's own pitch range.
float AssistPitch(float pitch, const LookLimits& limits);
/// One frame of easing from `current` toward `target` (degrees), by `t` of the shortest way.
float AssistStep(float current, float target, float t);
