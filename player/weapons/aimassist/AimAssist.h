#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/time/Routine.h"

class InputControl;
class Transform;

namespace CombatAI {
class HealthScript;
}

/// A locked-target aim: once locked on an enemy's hit box, it works out each frame the roll-free
/// rotation from the player's look to that part (`AssistRot`) until the enemy dies or goes, or the player
/// looks away; after a release it waits 0.3 s before it may lock again.
class AimAssist : public Behaviour {
public:
    static Ref<AimAssist> Instance;

    /// The player's look object and the touch input, found by a search once a second.
    Ref<Transform> camTrans;
    Ref<InputControl> inputs;
    Ref<Transform> currentEnemyHitboxTransform;
    Ref<CombatAI::HealthScript> healthSc;
    bool isAimingActive = false;
    bool isReset = false;
    bool isAllowed = true;
    bool isAimAssistedGun = false;
    Quaternion AssistRot;
    /// The look input it would add (kept at 0: nothing reads it yet).
    float horizontal = 0.0f;
    float vertical = 0.0f;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    const MessageTable& Messages() const override;

    void SetAssist(Transform& trans);
    void ResetAssist();
    void SetAimAssitedGun();
    void ResetAimAssistedGun();
    void DelayedAllow();

private:
    Routine FindMouseLook();
    bool Ready() const { return camTrans && inputs; }
    bool ShouldRelease() const;
};
