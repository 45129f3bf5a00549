#pragma once
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

/// The enemy helicopter's health: the player's shots wear it down, and the first hit after it has run
/// out brings the helicopter down once: the level's destroy-the-chopper count, the blast, the sound,
/// and its own object tree removed.
class Heli_Health : public Behaviour {
public:
    /// The helicopter of the level (set when it is enabled, cleared when it goes).
    static Ref<Heli_Health> instance;

    float health = 100.0f;
    /// The template of the blast shown where it dies.
    std::string explosionEffect;
    /// Played once on the level's effects source when it dies.
    AudioClipRef dieSound;
    /// It has died: later hits (of the same frame too) do nothing.
    bool dead = false;

    /// A hit of the player's weapon: it dies when its health had already run out, else loses `damage`.
    virtual void Damage(float damage);
    /// Silences the helicopter's own engine sound.
    void DisableHeliSound();

    void OnEnable() override;
    void OnDestroy() override;

private:
    void Die();
};
