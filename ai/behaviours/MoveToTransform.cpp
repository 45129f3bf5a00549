/*
 * Copies the key transform's position in each cycle, so a moving one is followed; without one the
 * last target stays.
 */
#include "ai/behaviours/MoveToTransform.h"

#include "ai/core/BaseScript.h"
#include "platform/core/Transform.h"

namespace CombatAI {

void MoveToTransform::AICycle() {
    const BaseScript* agent = baseScript.get();
    if (agent && agent->keyTransform) targetVector = agent->keyTransform->position();
}

}  // namespace CombatAI
