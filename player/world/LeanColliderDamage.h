#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class FPSPlayer;

/// On the player's lean collider: a blow that lands on the leaning head hurts the player.
class LeanColliderDamage : public Behaviour {
public:
    Ref<FPSPlayer> FPSPlayerComponent;

    void Start() override;
    const MessageTable& Messages() const override;
    /// Forwards `damage` to the player's damage entry.
    void ApplyDamage(float damage);
};
