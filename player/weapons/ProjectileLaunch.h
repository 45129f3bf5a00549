#pragma once
#include "platform/math/Vector3.h"

class GameObject;
class Rigidbody;
struct GunData;

/// How one pooled projectile leaves the player: the hold of a pull-and-release weapon and the view.
struct ProjectileShot {
    /// The fraction of the full hold time the button was held, 0..1.
    float holdFraction = 0;
    bool thirdPerson = false;
    bool deadZoneAiming = false;
    /// The main camera's near clip plane sits below 0.1 m (a projectile would show inside the lens).
    bool nearClipBelowTenth = false;
    Vector3 cameraForward = Vector3(0, 0, 1);
    /// The pellet's spray direction (world space, not normalised).
    Vector3 direction = Vector3(0, 0, 1);
};

/// What a launched arrow or grenade is set up with before it flies.
struct ProjectileArming {
    /// The fraction of the full hold time the button was held, 0..1 (an arrow's extra damage and speed).
    float holdFraction = 0;
    /// The ring the arrow goes back to.
    int poolIndex = 0;
    /// How long an arrow stays hidden after the launch.
    float visibleDelay = 0;
    /// A grenade's fuse, in seconds.
    float fuse = 0;
};

/// Sets up an arrow's flight (extra damage, speed factor, ring, hidden start) and a grenade's fuse.
void ArmProjectile(GameObject& projectile, const ProjectileArming& arming);
/// The launch impulse: the weapon's force, or with a hold-scaled force that force times the hold plus the
/// minimum.
float ProjectileImpulse(bool pullProjectileForce, float projectileForce, float minimumProjForce,
                        float holdFraction);
/// A grenade's fuse after a hold of `holdFraction`: fuseTime × (1 − hold) + 0.2 s.
float GrenadeFuse(float fuseTime, float holdFraction);
/// How long a projectile stays hidden after it leaves: a moment when it would show inside the lens
/// (a near clip plane below 0.1 m, or the third-person view), unless aiming through the dead zone.
float HiddenLaunchTime(bool nearClipBelowTenth, bool thirdPerson, bool deadZoneAiming);
/// Starts a pooled projectile's body from rest with the impulse along `direction` and the random spin.
void PushProjectile(Rigidbody& body, const Vector3& direction, float impulse, float projRotUp,
                    float projRotSide);
/// The launch impulse of a projectile weapon: its force, or with a hold-scaled force that force times
/// the hold plus the minimum.
float ProjectileImpulse(const GunData& gun, float holdFraction);
/// Starts a projectile just handed out from the weapon's ring: an arrow's flight settings, a grenade's
/// fuse (fuseTime × (1 − hold) + 0.2 s), the push (along the camera in third person, else along the spray
/// direction) and the random spin. Answers the impulse applied.
float LaunchProjectile(GameObject& projectile, const GunData& gun, const ProjectileShot& shot);
