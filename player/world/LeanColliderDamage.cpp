/*
 * Passes damage received by this collider on to the player, whose component is found once at
 * start.
 */
#include "player/world/LeanColliderDamage.h"

#include "platform/core/GameObject.h"
#include "player/FPSPlayer.h"

const MessageTable& LeanColliderDamage::Messages() const {
    // Extends the base table so that ApplyDamage can be reached by name as well as by a direct
    // call.
    static const MessageTable table(
        Behaviour::Messages(),
        {MessageEntry::Of<LeanColliderDamage, float>("ApplyDamage", &LeanColliderDamage::ApplyDamage)});
    return table;
}

void LeanColliderDamage::Start() {
    // A reference set beforehand wins, then the parent's component, then a scene-wide search.
    if (FPSPlayerComponent) return;
    if (Transform* parent = transform().parent()) FPSPlayerComponent = parent->GetComponent<FPSPlayer>();
    if (!FPSPlayerComponent) FPSPlayerComponent = FindObjectOfType<FPSPlayer>();
}

void LeanColliderDamage::ApplyDamage(float damage) {
    if (FPSPlayerComponent) FPSPlayerComponent->ApplyDamage(damage);
}
