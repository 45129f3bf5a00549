/*
 * Stores the two callbacks a blast uses for cover enemies and registers a reset that empties both,
 * so that no callback from an earlier session is left behind. Callers test for empty before
 * calling.
 */
#include "player/weapons/destructibles/BlastHooks.h"

#include "platform/core/StaticReset.h"

std::function<const void*(CS_HitBox&)> BlastHooks::coverEnemyOf;
std::function<float(CS_HitBox&)> BlastHooks::coverEnemyHealth;

namespace {
const bool registered = (StaticReset::Register("BlastHooks",
                                               [] {
                                                   BlastHooks::coverEnemyOf = nullptr;
                                                   BlastHooks::coverEnemyHealth = nullptr;
                                               }),
                         true);
}  // namespace
