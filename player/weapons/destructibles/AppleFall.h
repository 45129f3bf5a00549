#pragma once
#include "platform/core/Ref.h"
#include "player/weapons/hits/DamageableObject.h"

class Transform;

/// A fruit that drops from its branch when shot, caught in a blast or knocked.
class AppleFall : public DamageableObject {
public:
    Ref<Transform> myTransform;

    void Awake() override;
    void ApplyDamage(float damage) override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    void Fall();
};
