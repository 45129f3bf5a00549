/*
 * Supplies the default answers about explosive props through two replaceable functions. Both look
 * up the component on the object at each call, and a reset registered during static initialisation
 * puts them back.
 */
#include "campaign/cutscenes/CutSceneHooks.h"

#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "player/weapons/hits/ExplosiveObject.h"

namespace {
std::optional<float> HitPointsOf(GameObject& object) {
    const auto* explosive = object.GetComponent<ExplosiveObject>();
    // An empty result means the object is no explosive, which callers must keep apart from zero
    // hit points.
    if (!explosive) return std::nullopt;
    return explosive->hitPoints;
}

void Damage(GameObject& object, float damage) {
    if (auto* explosive = object.GetComponent<ExplosiveObject>()) explosive->ApplyDamage(damage);
}

[[maybe_unused]] const bool kRegistered =
    (StaticReset::Register("CutSceneHooks", CutSceneHooks::Reset), true);
}  // namespace

std::function<std::optional<float>(GameObject&)> CutSceneHooks::explosiveHitPoints = HitPointsOf;
std::function<void(GameObject&, float)> CutSceneHooks::damageExplosive = Damage;

void CutSceneHooks::Reset() {
    explosiveHitPoints = HitPointsOf;
    damageExplosive = Damage;
}
