#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"
#include "player/pickups/PickupSounds.h"

class FPSPlayer;

/// The shared road of food and drink: a need of the player (hunger or thirst) eased by up to `toRemove`
/// and his health restored by `healthToRestore` (to his maximum at most). False, with `fullSound`, when
/// the player does not feel that need.
struct NeedPickupUse {
    bool usesNeed = false;
    float needPoints = 0.0f;
    int toRemove = 0;
    int healthToRestore = 0;
    bool removeOnUse = true;
    AudioClipRef pickupSound;
    AudioClipRef fullSound;
};
/// `ease(amount)` changes the need by a negative amount.
template <class Ease>
bool UseNeedPickup(Behaviour& pickup, FPSPlayer& player, const NeedPickupUse& use, Ease&& ease);
void HealWithin(FPSPlayer& player, int amount);
void FinishPickup(Behaviour& pickup, bool removeOnUse, const AudioClipRef& sound);

template <class Ease>
bool UseNeedPickup(Behaviour& pickup, FPSPlayer& player, const NeedPickupUse& use, Ease&& ease) {
    if (!use.usesNeed || use.needPoints <= 0.0f) {
        PickupSounds::Play(use.fullSound, pickup.transform().position(), PickupSounds::kItemVolume);
        return false;
    }
    ease(-(use.toRemove < use.needPoints ? static_cast<float>(use.toRemove) : use.needPoints));
    HealWithin(player, use.healthToRestore);
    FinishPickup(pickup, use.removeOnUse, use.pickupSound);
    return true;
}
