/*
 * Hurts the player at intervals while contact lasts, timed from the last hit.
 */
#include "player/world/DamageZone.h"

#include "platform/time/Time.h"
#include "player/world/PlayerContact.h"

void DamageZone::OnTriggerStay(Collider& other) {
    FPSPlayer* player = PlayerOf(other);
    // The slack absorbs float rounding: after a hit at 10 s with delay 1.75, the next lands from
    // 11.7499 s.
    if (!player || Time::time < damageTime + delay - 1e-4f) return;
    damageTime = Time::time;
    player->ApplyDamage(damage);
}
