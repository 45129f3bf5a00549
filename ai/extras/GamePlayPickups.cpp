/*
 * Hands a pickup to whichever manager runs the level when a player's collider enters, then removes
 * it. The `consumed` flag is needed because the object outlives the call by a moment.
 */
#include "ai/extras/GamePlayPickups.h"

#include "ai/extras/ExtrasHooks.h"
#include "campaign/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "player/FPSPlayer.h"
#include "player/weapons/PlayAudioAtPos.h"

namespace CombatAI {

void GamePlayPickups::OnTriggerEnter(Collider& other) {
    if (consumed || !other.gameObject().GetComponentInParent<FPSPlayer>()) return;
    consumed = true;
    if (pickupSound)
        PlayAudioAtPos::PlayClipAt(pickupSound, transform().position(), 2.0f, 1.0f, 1.0f, 1.0f, 500.0f);
    const auto grant =
        pickUp == PickUpType::isNade ? ExtrasHooks::Grant::Grenade : ExtrasHooks::Grant::Health;
    // The presence of a campaign manager picks the route. An empty hook grants nothing, yet the
    // pickup is still used up.
    const auto& route = GameManager::Instance ? ExtrasHooks::campaignGrant : ExtrasHooks::matchGrant;
    if (route) route(grant);
    Destroy(gameObject(), 0.001f);
}

}  // namespace CombatAI
