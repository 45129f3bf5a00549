/*
 * Holds the countdown full while its gun exists and runs it once the gun is gone; starting from 0,
 * it spawns immediately.
 */
#include "player/pickups/WeaponSpawn.h"

#include "platform/scene/Templates.h"
#include "platform/time/Time.h"

void WeaponSpawn::Update() {
    if (gunInstance) {
        timeLeft = spawnTime;
        return;
    }
    if (timeLeft > spawnTime) timeLeft = spawnTime;
    timeLeft -= Time::deltaTime;
    if (timeLeft > 0.0f) return;
    gunInstance = Instantiate(gunPrefab, transform().position(), transform().rotation());
    timeLeft = spawnTime;
}
