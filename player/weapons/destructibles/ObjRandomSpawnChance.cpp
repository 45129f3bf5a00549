/*
 * Destroys the object at start on a roll above its chance: 0.25 keeps about one in four.
 */
#include "player/weapons/destructibles/ObjRandomSpawnChance.h"

#include "platform/core/GameObject.h"
#include "platform/math/Random.h"

void ObjRandomSpawnChance::Start() {
    if (Random::value() > randomSpawnChance) Destroy(gameObject());
}
