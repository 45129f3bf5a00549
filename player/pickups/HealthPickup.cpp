/*
 * Heals the player that Start linked through the main camera, then removes the pack if it is
 * single-use. At full health only the refusal sound plays and the pack stays for later.
 */
#include "player/pickups/HealthPickup.h"

#include "platform/core/GameObject.h"
#include "player/FPSPlayer.h"
#include "player/pickups/ItemPickupLinks.h"
#include "player/pickups/PickupRemoval.h"
#include "player/pickups/PickupSounds.h"

void HealthPickup::Start() {
    myTransform = &transform();
    FPSPlayerComponent = LinkItemPickupToPlayer(*this);
}

void HealthPickup::PickUpItem(GameObject* /*user*/) {
    FPSPlayer* player = FPSPlayerComponent.get();
    if (!player) return;
    if (player->hitPoints >= player->maximumHitPoints) {
        PickupSounds::Play(fullSound, transform().position(), PickupSounds::kItemVolume);
        return;
    }
    player->HealPlayer(healthToAdd, false);
    PickupSounds::Play(pickupSound, transform().position(), PickupSounds::kItemVolume);
    if (!removeOnUse) return;
    // Stuck arrows and marks are released before the destruction, which would take children along.
    FreePooledObjects(gameObject());
    Destroy(&gameObject());
}
