/*
 * Kills a player on entry and deactivates other objects that have a rigid body.
 */
#include "player/world/InstantDeathCollider.h"

#include "platform/physics/Rigidbody.h"
#include "player/world/PlayerContact.h"
#include "player/world/ZoneKill.h"

void InstantDeathCollider::OnTriggerEnter(Collider& other) {
    if (FPSPlayer* player = PlayerOf(other)) {
        // This must come before Kill, which returns at once for an invulnerable player.
        if (killInvulnerable) player->invulnerable = false;
        ZoneKill::Kill(*player);
        return;
    }
    if (other.attachedRigidbody()) other.gameObject().SetActive(false);
}
