/*
 * Sorts one hit by its surface tag and passes it to the ImpactHooks callbacks. Flesh, and hit
 * boxes with the blood setting on, take the blood path, which counts against a per-shot limit kept
 * in the weapon; other surfaces get an impact effect and perhaps a bullet mark.
 */
#include "player/weapons/hits/ImpactFeedback.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/store/PlayerPrefs.h"
#include "player/weapons/WeaponBehavior.h"
#include "player/weapons/hits/ImpactHooks.h"

namespace {
constexpr int kBloodPerShot = 3;
// Blood shows a little in front of the wound, towards the camera.
constexpr float kBloodPullBack = 0.2f;
}  // namespace

void ShowImpact(WeaponBehavior& weapon, const RaycastHit& hit) {
    const std::string& tag = hit.tag();
    const bool melee = weapon.meleeSwingDelay != 0.0f || weapon.meleeActive;
    Impact impact{tag, hit.point, hit.normal, hit.gameObject(), melee};
    const bool hitBox = tag == "HitBox";
    if (tag == "Flesh" || (hitBox && PlayerPrefs::GetInt("BloodEffect") == 1)) {
        weapon.hitCount += 1;
        // The count rises before the test, so hits one to three bleed and the fourth (4 > 3) does
        // not.
        if (weapon.hitCount > kBloodPerShot || !ImpactHooks::impactEffects) return;
        if (weapon.mainCamTransform) impact.point -= weapon.mainCamTransform->forward() * kBloodPullBack;
        ImpactHooks::impactEffects(impact);
        return;
    }
    // A hit box with blood switched off shows nothing, not even the dust or mark of a plain
    // surface.
    if (hitBox) return;
    if (ImpactHooks::impactEffects) ImpactHooks::impactEffects(impact);
    // Triggers still get the impact effect above, but no mark.
    if (!hit.collider->isTrigger() && ImpactHooks::bulletMarks) ImpactHooks::bulletMarks(hit, melee);
}
