/*
 * Holds the storage for BulletFollow's shared target and ray hit, and registers a reset that
 * clears both, so neither keeps a value from before the reset.
 */
#include "player/weapons/hits/BulletFollow.h"

#include "platform/core/StaticReset.h"
#include "platform/core/Transform.h"

Ref<Transform> BulletFollow::enemyObject;
RaycastHit BulletFollow::hit;

namespace {
const bool registered = (StaticReset::Register("BulletFollow",
                                               [] {
                                                   BulletFollow::enemyObject = nullptr;
                                                   BulletFollow::hit = RaycastHit{};
                                               }),
                         true);
}  // namespace
