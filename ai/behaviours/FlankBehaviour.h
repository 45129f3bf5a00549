#pragma once
#include <vector>
#include "ai/behaviours/CustomAIBehaviour.h"

namespace CombatAI {

/// A squad order: walks a list of flanking positions once, then ends.
class FlankBehaviour : public CustomAIBehaviour {
public:
    bool haveANodeTarget = false;
    int currentPatrolIndex = 0;
    float minNodeDistSquared = 25.0f;
    std::vector<Ref<Transform>> flankPositions;

    void Awake() override { Initiate(); }
    void SetNodes(std::vector<Ref<Transform>> positions) { flankPositions = std::move(positions); }
    void SetMinNodeDistSquared();
    void AICycle() override;
};

}  // namespace CombatAI
