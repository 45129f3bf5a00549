#pragma once
#include "platform/math/Vector3.h"
#include "player/weapons/MultiDimensionalPool.h"

class GameObject;
class WeaponBehavior;
class WeaponEffects;

/// The greybox set of the weapon effects: one impact object per surface, the explosion burst, the tracer
/// emitters and the bubbles under the weapon root, and the pooled bullet mark.
namespace WeaponEffectsRig {
/// The template of one pooled bullet mark: a holder whose first child is the mark itself.
inline constexpr const char* kBulletMarkTemplate = "Bullet Mark";
/// Marks alive at once; the next one takes over the oldest.
inline constexpr int kBulletMarkRingSize = 40;

/// Registers the bullet-mark template (before any level pool fills its rings).
void RegisterTemplates();
/// The ring of bullet marks a level's pool holds at `PoolSlots::kBulletMarks`.
MultiDimensionalPool BulletMarkRing();
/// Fills the `WeaponEffects` of `weaponRoot` (added when missing) with the greybox effect objects, built
/// under it, and points every surface's marks at the bullet-mark ring.
WeaponEffects& Build(GameObject& weaponRoot);
/// Where a greybox gun's muzzle sits on the weapon when its model says nothing.
inline constexpr Vector3 kDefaultMuzzle{0.0f, 0.0f, 0.5f};
/// Gives a gun of the rig its greybox muzzle (flash at `muzzle`, the front end of its model, in the
/// weapon's space; a short point light; muzzle and barrel smoke beside it) and links its muzzle-flash and
/// tracer calls.
void BuildMuzzle(WeaponBehavior& weapon, const Vector3& muzzle = kDefaultMuzzle);
}  // namespace WeaponEffectsRig
