/*
 * Reads the position once, when the order is given; later movement of the transform is not
 * followed.
 */
#include "ai/behaviours/SuppressBehaviour.h"

#include "platform/core/Transform.h"
namespace CombatAI {

void SuppressBehaviour::SetTransformPos(Ref<Transform> t) {
    suppressPos = t;
    if (const Transform* where = t.get()) targetVector = where->position();
}

}  // namespace CombatAI
