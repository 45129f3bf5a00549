#pragma once
#include "ai/behaviours/CustomAIBehaviour.h"
#include "platform/math/Vector2.h"

namespace CombatAI {

/// Roams: picks a point about its centre, walks there, picks another.
class Wander : public CustomAIBehaviour {
public:
    bool haveCurrentWanderPoint = false;
    Vector2 temp;
    float tempDistance = 0.0f;
    Vector3 tempPos;

    void AICycle() override;
    /// A point to wander to about `centre`.
    Vector3 FindDestinationWithinRadius(const Vector3& centre);

private:
    ArrivalClock clock;
};

}  // namespace CombatAI
