/*
 * Hands the player's thirst to the routine shared with food, which decides on use, healing, sound
 * and removal. Start must have found the player, otherwise PickUpItem does nothing.
 */
#include "player/pickups/DrinkPickup.h"

#include "player/FPSPlayer.h"
#include "player/pickups/ItemPickupLinks.h"
#include "player/pickups/NeedPickup.h"

void DrinkPickup::Start() {
    myTransform = &transform();
    FPSPlayerComponent = LinkItemPickupToPlayer(*this);
    if (FPSPlayerComponent) playerObj = &FPSPlayerComponent->gameObject();
}

void DrinkPickup::PickUpItem() {
    FPSPlayer* player = FPSPlayerComponent.get();
    if (!player) return;
    // The values follow the field order of NeedPickupUse; reordering that struct would silently
    // change their meaning here.
    const NeedPickupUse use{player->usePlayerThirst,
                            player->thirstPoints,
                            thirstToRemove,
                            healthToRestore,
                            removeOnUse,
                            pickupSound,
                            fullSound};
    UseNeedPickup(*this, *player, use, [player](float amount) { player->UpdateThirst(amount); });
}
