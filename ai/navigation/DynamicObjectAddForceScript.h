#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

class Rigidbody;

namespace CombatAI {

class CoverNodeScript;

/// What a soldier sets going at a dynamic object: a push on a body (a table tipped over) that can open
/// a cover node behind it.
class DynamicObjectAddForceScript : public Behaviour {
public:
    Ref<Rigidbody> rigidBodyToAddForceTo;
    float forceToAdd = 100.0f;
    bool shouldResetKinematic = false;
    float timeUntilIsKinematicAgain = 2.0f;
    /// In the object's own axes: x right, y up, z forward.
    Vector3 relativeVectorToAddForceIn{0, 0, 1};
    Ref<CoverNodeScript> coverNodeToActivate;

    const MessageTable& Messages() const override;
    void Awake() override;
    /// Routine started by the soldier's message: the push, then the cover node, then rest again.
    Routine UseDynamicObject();
    Vector3 GetVectorToAddForceIn() const;

private:
    void StartUse() { StartCoroutine("UseDynamicObject", UseDynamicObject()); }
};

}  // namespace CombatAI
