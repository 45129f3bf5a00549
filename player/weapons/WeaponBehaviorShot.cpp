// The shot routine: camera shake, melee swings, hitscan pellets with the aim ray, the cast under water and
// pooled projectiles.
#include "menu/LevelSelectionNew.h"
#include "platform/animation/Animator.h"
#include "platform/math/Random.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraShake.h"
#include "player/FPSPlayer.h"
#include "player/camera/CameraControl.h"
#include "player/camera/SmoothMouseLook.h"
#include "player/weapons/WeaponBehavior.h"

#include "player/weapons/ProjectileLaunch.h"

namespace {
// Every Assault shot and swing shakes the camera this way.
constexpr float kShakeMagnitude = 8.0f;
constexpr float kShakeRoughness = 4.0f;
constexpr float kShakeFadeIn = 0.1f;
constexpr float kShakeFadeOut = 1.0f;
// The eye point above the body's centre, and where the aim ray lands when it finds nothing.
constexpr float kEyeHeight = 0.8f;
constexpr float kAimFallbackDistance = 20.0f;
// In third person a hit this close to the eye wins over the camera's ray.
constexpr float kCloseHit = 1.5f;
constexpr float kSprintMeleeWait = 0.15f;
}  // namespace

// CastPellet reads meleeSwingDelay and meleeActive again to pick the melee cast, so the path
// chosen here has to agree with it. A gun striking offhand takes the routine too, since
// meleeActive alone is enough.
void WeaponBehavior::BeginShot() {
    // A gun's shot completes in its frame, so it runs at once and costs no routine; a swing waits.
    if (meleeSwingDelay != 0.0f || meleeActive)
        StartCoroutine("FireOneShot", FireOneShot());
    else
        FireGunShot();
}

void WeaponBehavior::ShakeForAssault() {
    if (LevelSelectionNew::modeSelection != LevelSelectionNew::ASSAULT || !mainCamTransform) return;
    if (auto* shake = mainCamTransform->GetComponent<CameraShake>())
        shake->ShakeOnce(kShakeMagnitude, kShakeRoughness, kShakeFadeIn, kShakeFadeOut);
}

// One shot costs one round however many pellets it casts: with projectileCount 8, TakeBullet runs
// once and CastPellets casts eight times. The respawn test comes first, so a shot refused there
// neither shakes the view nor uses ammunition.
void WeaponBehavior::FireGunShot() {
    if (!fpsPlayer || fpsPlayer->isReSpawning) return;
    ShakeForAssault();
    hitCount = 0;
    // Through the scope the bullet leaves along the crosshair it was aimed with and the kick lifts the view
    // after it (kicked first, it would pass over a far mark the crosshair sits on); from the hip the kick
    // comes first, within the gun's wider scatter.
    const bool kickAfterShot = fpsPlayer->zoomed;
    if (!kickAfterShot) KickForShot();
    TakeBullet();
    CastPellets(false);
    if (kickAfterShot) KickForShot();
    ++bulletCount;
}

void WeaponBehavior::KickForShot() {
    if (!useWeaponKick) return;
    WeaponKick();
    Trigger(weaponAnimator, "Fire");
}

// The swing shows first and strikes later: the animations start before the wait, and CastPellets
// reads the camera after it, so the strike goes where the player looks at that moment.
Routine WeaponBehavior::FireOneShot() {
    if (!fpsPlayer || fpsPlayer->isReSpawning) co_return;
    // Kept as a local so that the delay and the number of casts follow the attack that was begun,
    // whatever the field holds after the waits.
    const bool offhand = meleeActive;
    // An offhand strike out of a sprint holds back its shake and animation as well; with an
    // offhandMeleeDelay of 0.2 it lands 0.15 + 0.2 = 0.35 seconds after the start.
    if (offhand && rig.sprintActive) co_await WaitForSeconds(kSprintMeleeWait);
    ShakeForAssault();
    hitCount = 0;
    SwingAnimations();
    co_await WaitForSeconds(offhand         ? offhandMeleeDelay
                            : ThirdPerson() ? tpMeleeSwingDelay
                                            : meleeSwingDelay);
    CastPellets(offhand);
    ++bulletCount;
}

void WeaponBehavior::CastPellets(bool offhand) {
    if (!mainCamTransform || !playerTransform) return;
    for (int pellet = 0; pellet < projectileCount; ++pellet) {
        CastPellet();
        // The offhand attack sweeps once, even on a multi-pellet gun.
        if (offhand) break;
    }
}

void WeaponBehavior::SwingAnimations() {
    // Main swings alternate: with swingSide false the left swing plays and sets it, then the right
    // one plays and clears it. canBackstab forces the right swing. An offhand strike takes this
    // branch without touching swingSide, so the alternation resumes where it was.
    if ((!swingSide && !rig.canBackstab) || meleeActive) {
        if (cameraAnimator) cameraAnimator->speed = 1.6f;
        Trigger(cameraAnimator, "CamMeleeSwingLeft");
        if (meleeActive) {
            Trigger(weaponAnimator, "Melee");
            Trigger(PlayerModelAnim, "OffhandMelee");
        } else {
            Trigger(weaponAnimator, "MeleeSwingLeft");
            Trigger(PlayerModelAnim, "SwingLeft");
            swingSide = true;
        }
        return;
    }
    if (cameraAnimator) cameraAnimator->speed = 1.7f;
    Trigger(cameraAnimator, "CamMeleeSwingRight");
    Trigger(weaponAnimator, "MeleeSwingRight");
    Trigger(PlayerModelAnim, "SwingRight");
    swingSide = false;
}

void WeaponBehavior::TakeBullet() {
    // Just one counter moves per shot, and neither is tested for zero here, so having a round left
    // is a precondition.
    if (doReload)
        --bulletsLeft;
    else
        --ammo;
    if (burstState) ++burstShotsFired;
    Trigger(PlayerModelAnim, "Fire");
    if (tpUseShotgunAnims) Trigger(tpShotgunAnim, "Pump");
    Trigger(tpPistolAnim, "Fire");
    UpdateLevelBullets();
}

void WeaponBehavior::CastPellet() {
    direction = SprayDirection();
    const Vector3 cameraPosition = mainCamTransform->position();
    const Vector3 cameraForward = mainCamTransform->forward();
    const Vector3 eye = playerTransform->position() + playerTransform->up() * kEyeHeight;
    const Vector3 aimDirection = cameraForward + direction;
    RaycastHit aimHit;
    // The aim ray starts as far ahead of the camera as the eye is from it, which skips what stands
    // between a trailing camera and the player. With the camera 3 m straight behind the eye, it
    // starts at the eye.
    const Vector3 aimOrigin = cameraPosition + cameraForward * Vector3::Distance(cameraPosition, eye);
    const Vector3 aimPoint = Physics::Raycast(aimOrigin, aimDirection, aimHit, range, bulletMask)
                                 ? aimHit.point
                                 : cameraPosition + aimDirection * kAimFallbackDistance;
    const Vector3 eyeToAim = aimPoint - eye;
    // A point practically on the eye gives no direction; the zero vector marks that case, and
    // CastGunPellet then skips its ray from the eye.
    lookDirection = eyeToAim.magnitude() > 0.00001f ? eyeToAim.normalized() : Vector3::zero;
    const float eyeToCamera = Vector3::Distance(playerTransform->position(), cameraPosition) * 0.9f;
    // The order matters: a pooled projectile wins over a swing delay, an offhand strike is never a
    // projectile, and hitscan is what remains.
    if (projectilePoolIndex != 0 && !meleeActive) {
        LaunchProjectile(eyeToCamera);
    } else if (meleeSwingDelay != 0.0f || meleeActive) {
        CastMelee();
    } else {
        CastGunPellet(eye, eyeToCamera);
    }
}

void WeaponBehavior::CastGunPellet(const Vector3& eye, float eyeToCamera) {
    const Vector3 cameraPosition = mainCamTransform->position();
    const Vector3 cameraForward = mainCamTransform->forward();
    RaycastHit hit;
    // Two rays settle a third-person shot. A wall 1 m from the eye is under kCloseHit and takes
    // the hit even if the camera sees past it; at 4 m the first ray's result is dropped and the
    // camera's ray decides.
    if (ThirdPerson()) {
        if (lookDirection != Vector3::zero && Physics::Raycast(eye, lookDirection, hit, range, bulletMask) &&
            hit.distance < kCloseHit) {
            SendHit(hit, lookDirection);
        } else if (Physics::Raycast(cameraPosition + cameraForward * eyeToCamera, cameraForward + direction,
                                    hit, range, bulletMask)) {
            SendHit(hit, cameraForward + direction);
        }
    } else {
        const bool deadZone = fpsPlayer->MouseLookComponent && fpsPlayer->MouseLookComponent->dzAiming;
        const Vector3 rayDirection = deadZone ? weaponLookDirection + direction : direction;
        if (Physics::Raycast(cameraPosition, rayDirection, hit, range, bulletMask))
            SendHit(hit, weaponLookDirection + direction);
    }
    if (useTracers && emitTracers) emitTracers(direction);
}

void WeaponBehavior::SendHit(const RaycastHit& hit, const Vector3& hitDirection) {
    if (hitObject) hitObject(hit, hitDirection, false);
    if (!hit.collider || !hit.gameObject()->CompareTag("Water")) return;
    // Under the surface: the shot goes on for damage, without impact effects.
    RaycastHit below;
    if (Physics::Raycast(hit.point, direction, below, range, liquidMask) && hitObject)
        hitObject(below, direction, true);
}

void WeaponBehavior::CastMelee() {
    const Vector3 cameraPosition = mainCamTransform->position();
    const Vector3 cameraForward = mainCamTransform->forward();
    rangeAmt = meleeActive ? offhandMeleeRange : range;
    const float radius = capsule ? capsule->radius() * 0.3f : 0.12f;
    // Extra reach for the sphere alone: with a rangeAmt of 2 and a playerHeightMod of 1 it adds 1,
    // so in first person the sphere travels 3 and the ray 2.
    const float heightReach = rangeAmt * rig.playerHeightMod * 0.5f;
    RaycastHit hit;
    if (ThirdPerson()) {
        const float zoomDistance = fpsPlayer->CameraControlComponent->zoomDistance;
        // The ray runs only if the sphere finds nothing, so a sweep reports at most one hit. Both
        // start at the camera, hence the added zoomDistance.
        if (Physics::SphereCast(cameraPosition, radius, cameraForward, hit,
                                rangeAmt + zoomDistance + heightReach, bulletMask) ||
            Physics::Raycast(cameraPosition, cameraForward, hit, rangeAmt + zoomDistance, bulletMask)) {
            if (hitObject) hitObject(hit, cameraForward, false);
        }
        return;
    }
    const Vector3 sweep = weaponLookDirection + direction;
    if (Physics::SphereCast(cameraPosition, radius, sweep, hit, rangeAmt + heightReach, bulletMask) ||
        Physics::Raycast(cameraPosition, sweep, hit, rangeAmt, bulletMask)) {
        if (hitObject) hitObject(hit, direction, false);
    }
}

void WeaponBehavior::LaunchProjectile(float eyeToCamera) {
    if (!spawnPooledObject) return;
    const bool deadZone = fpsPlayer->MouseLookComponent && fpsPlayer->MouseLookComponent->dzAiming;
    const bool thirdPerson = ThirdPerson();
    const float spawnDistance = deadZone ? 0.5f : thirdPerson ? eyeToCamera : projSpawnForward;
    ProjectileLaunch& launch = lastLaunch;
    launch.poolIndex = projectilePoolIndex;
    launch.position = mainCamTransform->position() + mainCamTransform->forward() * spawnDistance;
    launch.rotation = mainCamTransform->rotation();
    launch.direction = thirdPerson ? mainCamTransform->forward() : direction;
    launch.impulse = ProjectileImpulse(pullProjectileForce, projectileForce, minimumProjForce, fireHoldMult);
    launch.fireHoldMult = fireHoldMult;
    const Camera* camera = mainCamTransform->GetComponent<Camera>();
    const bool nearCamera = camera && camera->nearClipPlane < 0.1f;
    launch.visibleDelay = HiddenLaunchTime(nearCamera, thirdPerson, deadZone);
    launch.fuse = GrenadeFuse(fuseTime, fireHoldMult);
    projectileForceAmt = launch.impulse;
    projectile = spawnPooledObject(projectilePoolIndex, launch.position, launch.rotation);
    // Cleared only after the impulse and fuse were worked out from the hold, and before the null
    // test, so a failed spawn uses up the hold as well.
    fireHoldTimer = 0.0f;
    fireHoldMult = 0.0f;
    if (!projectile) return;
    // The projectile starts close to the player's capsule and could otherwise collide with it on
    // leaving.
    if (auto* collider = projectile->GetComponent<Collider>(); collider && capsule)
        Physics::IgnoreCollision(*collider, *capsule, true);
    // Armed before it is pushed, so the launch data is handed over before it starts to move. A
    // projectile without a Rigidbody is armed but gets no push.
    if (armProjectile) armProjectile(*projectile, launch);
    projBody = projectile->GetComponent<Rigidbody>();
    if (projBody) PushProjectile(*projBody, launch.direction, launch.impulse, projRotUp, projRotSide);
}
