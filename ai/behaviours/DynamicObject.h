#pragma once
#include <string>
#include "ai/behaviours/CustomAIBehaviour.h"

namespace CombatAI {

/// Walks to a dynamic object, uses it (its animation and callback), then ends.
class DynamicObject : public CustomAIBehaviour {
public:
    Ref<Transform> movementTargetTransform;
    std::string methodToCall;
    std::string dynamicObjectAnimation;
    float timeToWait = 1.0f;
    int framesUntilCanReachObject = 5;
    /// After reaching the spot, when the object is set going (s).
    float timeUntilObjectIsAffected = 0.25f;

    void StartDynamicObject(Ref<Transform> newMovementObjectTransform, const std::string& newAnimationToUse,
                            const std::string& newMethodToCall, bool requireEngaging, float timeToWaitF);
    void AICycle() override;
    void UseDynamicObject();
    /// Sends the object its callback.
    void AffectDynamicObject();
    void EndDynamicObjectUsage();

protected:
    void LeaveBehaviour() override;

private:
    Routine UseRoutine();
    ArrivalClock clock;
};

}  // namespace CombatAI
