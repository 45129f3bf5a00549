/*
 * Hands the player's hunger to the routine shared with drink, which decides on use, healing, sound
 * and removal. Start must have found the player, otherwise PickUpItem does nothing.
 */
#include "player/pickups/FoodPickup.h"

#include "player/FPSPlayer.h"
#include "player/pickups/ItemPickupLinks.h"
#include "player/pickups/NeedPickup.h"

void FoodPickup::Start() {
    myTransform = &transform();
    FPSPlayerComponent = LinkItemPickupToPlayer(*this);
    if (FPSPlayerComponent) playerObj = &FPSPlayerComponent->gameObject();
}

void FoodPickup::PickUpItem() {
    FPSPlayer* player = FPSPlayerComponent.get();
    if (!player) return;
    // The values follow the field order of NeedPickupUse; reordering that struct would silently
    // change their meaning here.
    const NeedPickupUse use{player->usePlayerHunger,
                            player->hungerPoints,
                            hungerToRemove,
                            healthToRestore,
                            removeOnUse,
                            pickupSound,
                            fullSound};
    UseNeedPickup(*this, *player, use, [player](float amount) { player->UpdateHunger(amount); });
}
