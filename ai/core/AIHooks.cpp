#include "ai/core/AIHooks.h"

#include "platform/core/StaticReset.h"

namespace CombatAI {

std::function<bool()> AIHooks::isLevelCompleted;
std::function<bool(GameObject&, float)> AIHooks::applyPlayerDamage;

namespace {
const bool registered = (StaticReset::Register("CombatAI::AIHooks",
                                               [] {
                                                   AIHooks::isLevelCompleted = nullptr;
                                                   AIHooks::applyPlayerDamage = nullptr;
                                               }),
                         true);
}  // namespace

}  // namespace CombatAI
