/*
 * Holds the parts of the food and drink routine that do not depend on the need being eased: capped
 * healing, then sound and removal.
 */
#include "player/pickups/NeedPickup.h"

#include "platform/core/GameObject.h"
#include "player/FPSPlayer.h"
#include "player/pickups/PickupRemoval.h"

void HealWithin(FPSPlayer& player, int amount) {
    const float heal = static_cast<float>(amount);
    // At 98 of 100 hit points an amount of 5 heals only 2.
    player.HealPlayer(player.hitPoints + heal >= player.maximumHitPoints
                          ? player.maximumHitPoints - player.hitPoints
                          : heal,
                      false);
}

void FinishPickup(Behaviour& pickup, bool removeOnUse, const AudioClipRef& sound) {
    PickupSounds::Play(sound, pickup.transform().position(), PickupSounds::kItemVolume);
    if (!removeOnUse) return;
    FreePooledObjects(pickup.gameObject());
    Object::Destroy(&pickup.gameObject());
}
