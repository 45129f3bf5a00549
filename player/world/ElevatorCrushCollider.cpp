/*
 * Kills the player on contact and plays the squish sound, with a latch that keeps one contact from
 * crushing twice.
 */
#include "player/world/ElevatorCrushCollider.h"

#include "platform/audio/AudioSource.h"
#include "platform/time/Time.h"
#include "player/world/PlayerContact.h"
#include "player/world/ZoneKill.h"

namespace {
constexpr float kRecrushDelay = 1.0f;
}

void ElevatorCrushCollider::OnTriggerEnter(Collider& other) {
    FPSPlayer* player = PlayerOf(other);
    if (!player || fxPlayed) return;
    fxPlayed = true;
    crushTime = Time::time;
    ZoneKill::Kill(*player);
    if (squishSnd) AudioSource::PlayClipAtPoint(squishSnd, other.transform().position());
}

void ElevatorCrushCollider::OnTriggerExit(Collider& other) {
    if (!PlayerOf(other)) return;
    // An early exit leaves the latch set: after a crush at 20 s, leaving at 20.4 s keeps it,
    // leaving at 21 s clears it.
    if (Time::time >= crushTime + kRecrushDelay) fxPlayed = false;
}
