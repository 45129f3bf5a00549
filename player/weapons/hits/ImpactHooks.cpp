/*
 * Holds the effect callbacks as shared static slots and registers a reset that empties both;
 * callers test a slot before using it, because calling an empty std::function throws.
 */
#include "player/weapons/hits/ImpactHooks.h"

#include "platform/core/StaticReset.h"

std::function<void(const Impact&)> ImpactHooks::impactEffects;
std::function<void(const RaycastHit&, bool)> ImpactHooks::bulletMarks;

namespace {
const bool registered = (StaticReset::Register("ImpactHooks",
                                               [] {
                                                   ImpactHooks::impactEffects = nullptr;
                                                   ImpactHooks::bulletMarks = nullptr;
                                               }),
                         true);
}  // namespace
