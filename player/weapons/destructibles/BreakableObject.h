#pragma once
#include "platform/core/Ref.h"
#include "platform/time/Routine.h"
#include "player/weapons/hits/DamageableObject.h"

class ParticleSystem;
class Transform;

/// A prop that shatters when worn down (glass, crates): a burst of pieces and its sound, then it is gone
/// once the last piece has settled.
class BreakableObject : public DamageableObject {
public:
    BreakableObject() { hitPoints = 150.0f; }

    Ref<ParticleSystem> breakParticles;
    bool broken = false;
    Ref<Transform> myTransform;

    void Awake() override;
    void ApplyDamage(float damage) override;

private:
    void Break();
    Routine RemoveWhenSettled();
};
