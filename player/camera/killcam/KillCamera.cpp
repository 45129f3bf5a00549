/*
 * Flies a camera to its target, keeps both it and the player's look turned on that target, then
 * hands control back. Update drives the flight and calls Arrive once in reach; Arrive starts the
 * fake gun, the bullet time and the coroutine that ends the shot. If the target vanishes first,
 * Update restores the look itself and destroys the object.
 */
#include "player/camera/killcam/KillCamera.h"

#include "campaign/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/time/Time.h"
#include "player/FPSPlayer.h"
#include "player/camera/SmoothMouseLook.h"
#include "player/camera/killcam/FakeFire.h"

namespace {
constexpr float kAboveTarget = 1.0f;
constexpr float kReach = 2.5f;
constexpr float kBulletTime = 1.0f;
constexpr float kShowSeconds = 5.0f;

SmoothMouseLook* PlayerLook() {
    const GameManager* level = GameManager::Instance.get();
    return level ? level->fpsCamera.get() : nullptr;
}

void EnablePlayerLook(bool enabled) {
    if (SmoothMouseLook* look = PlayerLook()) look->SetEnabled(enabled);
}

void EnableFakeFire(const Ref<FakeFire>& fire, bool enabled) {
    if (FakeFire* gun = fire.get()) gun->SetEnabled(enabled);
}
}  // namespace

void KillCamera::Update() {
    Transform* target = target_1.get();
    if (!target) {
        EnablePlayerLook(true);
        EnableFakeFire(_fakeFire, false);
        Destroy(gameObject());
        return;
    }
    Transform& self = transform();
    if (!moveForward)
        self.SetPosition(Vector3::MoveTowards(self.position(),
                                              target->position() + Vector3::up * kAboveTarget,
                                              speed * Time::unscaledDeltaTime));
    self.LookAt(*target);
    if (SmoothMouseLook* look = PlayerLook()) {
        look->SetEnabled(false);
        look->transform().LookAt(*target);
    }
    // The flight ends 1 m above the target, inside the 2.5 m reach, so completing it also counts
    // as arriving.
    if (Vector3::Distance(self.position(), target->position()) < kReach) Arrive();
}

void KillCamera::Arrive() {
    moveForward = true;
    // Update calls this on every frame within reach, so the effects must start only once.
    if (runOnce) return;
    runOnce = true;
    if (FakeFire* gun = _fakeFire.get()) {
        gun->target = target_1;
        gun->SetEnabled(true);
    }
    if (const GameManager* level = GameManager::Instance.get())
        if (FPSPlayer* player = level->fpsPlayer.get()) player->StartBulletTime(kBulletTime);
    StartCoroutine("GiveLookBack", GiveLookBack());
}

Routine KillCamera::GiveLookBack() {
    co_await WaitForSecondsRealtime(kShowSeconds);
    EnablePlayerLook(true);
    EnableFakeFire(_fakeFire, false);
    // Without this, the next Update would switch the player's look off again.
    SetEnabled(false);
}
