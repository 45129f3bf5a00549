#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"

namespace CombatAI {

/// A health pack or a grenade a dead soldier leaves behind: the player takes it by walking into its
/// trigger; the campaign manager grants it in a campaign level, the bot-match manager in a match.
class GamePlayPickups : public Behaviour {
public:
    enum class PickUpType { isHealth = 0, isNade = 1 };

    PickUpType pickUp = PickUpType::isHealth;
    /// Played where the pickup lay; optional.
    AudioClipRef pickupSound;
    /// Granted already: the player's body and lean colliders can both enter in one step, but a pickup
    /// gives once.
    bool consumed = false;

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace CombatAI
