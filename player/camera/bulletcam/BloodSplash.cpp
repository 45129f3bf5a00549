/*
 * Waits, moves to the last enemy's ground position and switches on up to two child effects; Start
 * launches this as a coroutine.
 */
#include "player/camera/bulletcam/BloodSplash.h"

#include "menu/LevelSelectionNew.h"
#include "platform/core/GameObject.h"
#include "player/camera/bulletcam/BulletFollow.h"

namespace {
constexpr float kSniperDelay = 1.4f;
constexpr float kDelay = 0.75f;
constexpr int kEffects = 2;
}  // namespace

void BloodSplash::Start() {
    StartCoroutine("Splash", Splash());
}

Routine BloodSplash::Splash() {
    const bool sniper = LevelSelectionNew::modeSelection == LevelSelectionNew::SNIPER;
    // Real seconds, so slow motion does not stretch the wait.
    co_await WaitForSecondsRealtime(sniper ? kSniperDelay : kDelay);
    if (const Transform* enemy = BulletFollow::enemyObject.get()) {
        const Vector3 at = enemy->position();
        // Keeps its own height and takes only x and z from the body part.
        transform().SetPosition({at.x, transform().position().y, at.z});
    }
    for (int child = 0; child < kEffects && child < transform().childCount(); ++child)
        transform().GetChild(child)->gameObject().SetActive(true);
}
