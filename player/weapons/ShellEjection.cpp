/*
 * Runs one use of a pooled shell. InitializeShell sets the clock and spins the body, then Update
 * detaches the shell once ShouldRelease agrees and offers it to the pool when its life ends. The
 * release rules read one static player state that all shells share.
 */
#include "player/weapons/ShellEjection.h"

#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "platform/math/Random.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Time.h"
#include "player/weapons/OrvikObjectPool.h"
#include "player/weapons/PlayAudioAtPos.h"

ShellPlayerState ShellEjection::player;

namespace {
[[maybe_unused]] const bool kRegistered =
    (StaticReset::Register("ShellEjection", [] { ShellEjection::player = ShellPlayerState{}; }), true);
}

void ShellEjection::Awake() {
    body = GetComponent<Rigidbody>();
}

void ShellEjection::InitializeShell(float rotateUp, float rotateSide, int duration, int poolIndex) {
    parentState = soundState = true;
    shellRotateUp = rotateUp;
    shellRotateSide = rotateSide;
    shellDuration = duration;
    RBPoolIndex = poolIndex;
    startTime = Time::time;
    // A shell started at 12 s with a duration of 5 is due back at 17 s.
    shellRemovalTime = startTime + static_cast<float>(shellDuration);
    if (!body) return;
    body->SetAngularVelocity(Vector3::zero);
    body->SetMaxAngularVelocity(1000);
    // About half the shells tumble the other way; the size is set afresh on each use, so a flipped
    // sign does not carry over.
    if (Random::value() < 0.5f) shellRotateUp = -shellRotateUp;
    body->AddRelativeTorque(Vector3::up * (Random::Range(0.1f, 0.12f) * shellRotateSide), ForceMode::Impulse);
    body->AddRelativeTorque(Vector3::right * (Random::Range(0.25f, 0.9f) * shellRotateUp),
                            ForceMode::Impulse);
}

bool ShellEjection::ShouldRelease(float attachedFor) const {
    const ShellPlayerState& p = player;
    const bool timeUp =
        p.bulletTimeActive ? attachedFor > p.shellBtParentTime : attachedFor > p.shellParentTime;
    // On a moving platform only time lets go: the shell rides the platform with the player.
    if (p.playerParented || timeUp) return timeUp;
    // Any one of these lets go early: sprinting counts only while it is not cancelled, and lying
    // prone only while crawling.
    return (p.dzAiming && attachedFor > p.shellDzParentTime) || p.switching ||
           (p.sprinting && !p.cancelSprint) || (p.prone && p.moving);
}

void ShellEjection::Release() {
    parentState = false;
    transform().SetParent(nullptr);
    if (!body) return;
    const ShellPlayerState& p = player;
    // On a platform the shell takes the full velocity, vertical part included. Otherwise only a
    // walking player passes motion on, and just the horizontal part, so a jump or fall adds
    // nothing.
    if (p.playerParented)
        body->AddForce(p.velocity, ForceMode::VelocityChange);
    else if (p.moving && !p.sprinting && !p.canRun)
        body->AddForce(Vector3(p.velocity.x, 0, p.velocity.z), ForceMode::VelocityChange);
}

void ShellEjection::Update() {
    if (parentState && ShouldRelease(Time::time - startTime)) Release();
    // The removal time stays as it is, so without a pool the return is tried again next frame.
    if (Time::time < shellRemovalTime) return;
    if (OrvikObjectPool* pool = OrvikObjectPool::instance.get())
        pool->RecyclePooledObj(RBPoolIndex, gameObject());
}

void ShellEjection::OnCollisionEnter(const Collision&) {
    if (!soundState) return;
    // Cleared before the empty check, so later bounces stay silent until InitializeShell sets it
    // again.
    soundState = false;
    if (shellSounds.empty()) return;
    const AudioClipRef& clip =
        shellSounds[static_cast<std::size_t>(Random::Range(0, static_cast<int>(shellSounds.size())))];
    PlayAudioAtPos::PlayClipAt(clip, transform().position(), 0.75f, 1.0f, 1.0f, 1.0f, 500.0f);
}
