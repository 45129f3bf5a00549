/*
 * Flies the helicopter and fires its guns. Awake picks a start and hover offset from the active
 * level layout; Start sets the weapon, finds the player through the main camera and fills a pool
 * of shots. From then on each physics step either climbs or follows, turns and, when the timer
 * allows, fires. Fire takes its projectiles from that pool, so nothing is launched before Start
 * has filled it. The pool's holder is a separate scene object that OnDestroy has to remove.
 */
#include "ai/helicopter/Heli.h"

#include "ai/helicopter/HeliShotPool.h"
#include "campaign/GameManager.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "player/camera/CameraControl.h"

void Heli::Awake() {
    TakeLayoutPlace();
}

// The first of its layouts that the level keeps gives its start and hover offset; elsewhere it keeps
// its own.
void Heli::TakeLayoutPlace() {
    const GameManager* manager = GameManager::Instance.get();
    if (!manager) return;
    // Both arrays run in the order of kLayoutIndices and must stay in step with it: entry 2 is
    // index 18, which is Level19Pos and Level19Offset.
    const std::array<const Vector3*, 6> starts{&Level10Pos, &Level16Pos, &Level19Pos,
                                               &Level21Pos, &Level25Pos, &Level30Pos};
    const std::array<const Vector3*, 6> offsets{&Level10Offset, &Level16Offset, &Level19Offset,
                                                &Level21Offset, &Level25Offset, &Level30Offset};
    for (std::size_t i = 0; i < kLayoutIndices.size(); ++i) {
        const auto index = static_cast<std::size_t>(kLayoutIndices[i]);
        if (index >= manager->assaultLevels.size()) continue;
        const GameObject* layout = manager->assaultLevels[index].get();
        if (!layout || !layout->activeInHierarchy()) continue;
        transform().SetPosition(*starts[i]);
        offset = *offsets[i];
        return;
    }
}

void Heli::Start() {
    switch (fireOptions) {
        case FireOption::bullet:
            canFireMissile = false;
            fireRate = 15.0f;
            inaccuracy = 3.0f;
            break;
        case FireOption::missile:
            canFireMissile = true;
            fireRate = 0.1f;
            inaccuracy = 5.0f;
            break;
        case FireOption::both:
            // No values are set here, so the fields' own rate and spread hold for the first 20
            // seconds; SwitchFire then sets missiles, and 20 seconds later bullets.
            StartCoroutine("SwitchRoutine", SwitchRoutine());
            break;
    }
    FindTarget();
    FillShots();
}

// The player is whom the main camera follows.
void Heli::FindTarget() {
    Camera* camera = Camera::main();
    if (!camera) return;
    mainCamTransform = &camera->transform();
    CameraControlComponent = camera->GetComponent<CameraControl>();
    if (CameraControlComponent) playerObj = CameraControlComponent->playerObj;
    if (playerObj) target = &playerObj->transform();
}

// The shots wait in a holder of their own at the scene's root: they fly in the world, not with the
// helicopter, and outlive it for their last moments.
void Heli::FillShots() {
    GameObject& holder = GameObject::Create("Helicopter Shots");
    auto& pool = holder.AddComponent<HeliShotPool>();
    shots = &pool;
    // At 15 shots a second, 48 bullets come round again after 3.2 seconds; a bullet still flying
    // by then is taken over.
    pool.Fill(bulletObject, bulletCopies);
    pool.Fill(missileObject, missileCopies);
    for (const std::string& effect : shotEffects)
        if (pool.RingSize(effect) == 0) pool.Fill(effect, effectCopies);
}

Routine Heli::SwitchRoutine() {
    while (true) {
        co_await WaitForSeconds(kSwitchInterval);
        SwitchFire();
    }
}

void Heli::SwitchFire() {
    canFireMissile = !canFireMissile;
    // A rate of 0.1 is one missile every 10 seconds. The timer is left alone, so after a missile
    // at 39 s and a switch at 40 s the first bullet waits until 49 s.
    fireRate = canFireMissile ? 0.1f : 15.0f;
    inaccuracy = canFireMissile ? 5.0f : 3.0f;
}

void Heli::FixedUpdate() {
    Transform& me = transform();
    const float step = Time::deltaTime;
    // The player's height plus the offset's must stay above kCruiseHeight, or following would sink
    // it back into this branch, which neither turns nor fires.
    if (me.position().y <= kCruiseHeight) {
        me.SetPosition(me.position() + Vector3::up * (kClimbSpeed * step));
        return;
    }
    if (!target) return;
    const Vector3 goal = target->position() + offset;
    // With speed 5 and a step of 0.02 s it closes a tenth of the gap each step; the clamp keeps a
    // long step from overshooting.
    me.SetPosition(Vector3::Lerp(me.position(), goal, Mathf::Clamp01(speed * step)));
    // Turned before firing, because Fire casts its ray along the nose.
    me.LookAt(target->position());
    // A gun authored without a rate holds its fire.
    if (fireRate > 0.0f && Time::time >= nextTimeToFire) {
        // Set before Fire, so a shot with no clear line still uses up its interval.
        nextTimeToFire = Time::time + 1.0f / fireRate;
        Fire();
    }
}

void Heli::Fire() {
    if (!target) return;
    Transform* spawn = bulletSpawn.get();
    // Without launch points a missile leaves from the bullet muzzle.
    if (canFireMissile && !missilesSpawn.empty()) {
        missileSpawn = missilesSpawn[static_cast<std::size_t>(Random::Range(0, int(missilesSpawn.size())))];
        spawn = missileSpawn.get();
    }
    if (!spawn) return;
    const Vector3 toTarget = target->position() - spawn->position();
    // Outside the cone the shot follows the muzzle's own direction instead of bending sharply
    // towards the player.
    const Quaternion base = Vector3::Angle(spawn->forward(), toTarget) < kAimCone
                                ? Quaternion::LookRotation(toTarget, Vector3::up)
                                : spawn->rotation();
    fireRotation = base * Quaternion::Euler(Random::Range(-inaccuracy, inaccuracy),
                                            Random::Range(-inaccuracy, inaccuracy), 0.0f);
    Transform& me = transform();
    // The first thing struck must be on the player's layer, so a wall in between stops the shot.
    if (!Physics::Raycast(me.position(), me.forward(), hit, Mathf::Infinity, layerMask) || !hit.collider ||
        hit.collider->gameObject().layer != kPlayerLayer)
        return;
    const std::string& projectile = canFireMissile ? missileObject : bulletObject;
    if (HeliShotPool* pool = shots.get()) pool->Take(projectile, spawn->position(), fireRotation);
}

void Heli::OnDestroy() {
    // Shots in flight finish with the helicopter.
    if (HeliShotPool* pool = shots.get()) Object::Destroy(&pool->gameObject());
}
