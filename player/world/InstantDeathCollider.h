#pragma once
#include "platform/core/Behaviour.h"

/// A trigger that kills the player on entry (clearing invulnerability first with `killInvulnerable`)
/// and switches off any other body falling in.
class InstantDeathCollider : public Behaviour {
public:
    bool killInvulnerable = true;

    void OnTriggerEnter(Collider& other) override;
};
