/*
 * Flies one shot by casting a ray over the stretch it is about to cover, so that even a fast shot
 * cannot skip past a thin collider. OnEnable clears the state of the previous flight; Update then
 * lets Home steer or detonate the shot before Move advances it. After a strike, Update pushes the
 * struck body once and lets the shot linger until Finish. Impact, the effects and the later push
 * all read the same `hit`, which stays as it was because Move does nothing once hasStruck is set.
 */
#include "ai/helicopter/Heli_Bullet.h"

#include "ai/helicopter/HeliShotEffect.h"
#include "ai/helicopter/HeliShotPool.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Time.h"
#include "player/FPSPlayer.h"

// The homing target is cleared here, so SetAsHoming has to come after enabling. Speed, layers and
// damage have to be set before it, because the first stretch can already strike something.
void Heli_Bullet::OnEnable() {
    myTransform = &transform();
    age = 0.0f;
    sinceStrike = 0.0f;
    hasStruck = false;
    pushed = false;
    struckBody = nullptr;
    homing = nullptr;
    // The first stretch is flown at once, from the muzzle.
    Move(speed * Time::deltaTime);
}

void Heli_Bullet::Update() {
    const float dt = Time::deltaTime;
    age += dt;
    if (age >= maxLifeTime) {
        // A homing shot that runs out of time in flight goes off with its hit effect; any other
        // shot just disappears.
        if (homing && !hasStruck) {
            Detonate();
            return;
        }
        Finish();
        return;
    }
    if (!hasStruck) {
        // True means Home has already finished the shot, so it must not be moved any more.
        if (Home(dt)) return;
        Move(speed * dt);
        return;
    }
    // The push comes one frame after the strike.
    if (!pushed) PushStruckBody();
    // The age check above still applies here: with a life time of 3 s, a shot that strikes at 2.8
    // s goes after 0.2 s, not 0.5 s.
    sinceStrike += dt;
    if (sinceStrike >= timeToDestroyAfterHitting) Finish();
}

void Heli_Bullet::Move(float step) {
    // The ray is exactly as long as the step: at speed 1000 and a 0.02 s frame, both are 20 units.
    if (hasStruck || step <= 0.0f) return;
    Transform& me = transform();
    const Vector3 forward = me.forward();
    if (Physics::Raycast(me.position(), forward, hit, step, layerMask) && hit.collider) {
        me.SetPosition(hit.point);
        Impact();
        return;
    }
    me.SetPosition(me.position() + forward * step);
}

void Heli_Bullet::Impact() {
    hasStruck = true;
    GameObject& target = hit.collider->gameObject();
    struckBody = hit.rigidbody();
    const bool tagged = target.CompareTag(hitEffectTag);
    if (!target.CompareTag(friendlyTag))
        if (auto* player = target.GetComponent<FPSPlayer>()) player->ApplyDamage(damage);
    // A tagged object falls through to the miss effect when no hit effect is set. The miss effect
    // faces along the surface normal and sits 0.01 off it, so the two do not coincide.
    if (tagged && !hitEffect.empty())
        ShowEffect(hitEffect, hit.point, transform().rotation(), hitEffectDestroyTime);
    else if (!missEffect.empty())
        ShowEffect(missEffect, hit.point + hit.normal * 0.01f, Quaternion::LookRotation(hit.normal),
                   missEffectDestroyTime);
}

void Heli_Bullet::ShowEffect(const std::string& effect, const Vector3& at, const Quaternion& facing,
                             float lifeTime) {
    HeliShotPool* shots = pool.get();
    GameObject* shown = shots ? shots->Take(effect, at, facing) : nullptr;
    if (!shown) return;
    if (auto* timer = shown->GetComponent<HeliShotEffect>()) timer->lifeTime = lifeTime;
}

// Marked as pushed even when there was no rigid body or it has gone since the strike, so this is
// tried only once.
void Heli_Bullet::PushStruckBody() {
    pushed = true;
    if (Rigidbody* body = struckBody.get())
        body->AddForceAtPosition(transform().forward() * bulletForce, hit.point, ForceMode::Impulse);
}

// A homing shot turns toward its target; near enough, it goes off (true: it has).
bool Heli_Bullet::Home(float dt) {
    const Transform* to = homing.get();
    if (!to) return false;
    Transform& me = transform();
    const Vector3 toTarget = to->position() - me.position();
    if (toTarget.magnitude() <= minDistToDetonate) {
        Detonate();
        return true;
    }
    // The factor is a share of the angle still left: rate 3 and a 0.02 s frame give 0.06, so a
    // target 90 degrees off turns the shot 5.4 degrees this frame.
    me.SetRotation(
        Quaternion::Slerp(me.rotation(), Quaternion::LookRotation(toTarget), homingTrackingSpeed * dt));
    return false;
}

void Heli_Bullet::Detonate() {
    hasStruck = true;
    ShowEffect(hitEffect, transform().position(), transform().rotation(), hitEffectDestroyTime);
    Finish();
}

void Heli_Bullet::Finish() {
    if (pool)
        HeliShotPool::Return(gameObject());
    else
        Object::Destroy(&gameObject());
}
