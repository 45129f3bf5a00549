#pragma once
#include "ai/behaviours/CustomAIBehaviour.h"

namespace CombatAI {

/// A squad order: holds at a given position.
class SuppressBehaviour : public CustomAIBehaviour {
public:
    Ref<Transform> suppressPos;

    void Awake() override { Initiate(); }
    void SetTransformPos(Ref<Transform> t);
};

}  // namespace CombatAI
