/*
 * Readies a pooled shell and throws it from the port: old timers stopped, parent and size set, old
 * motion replaced by a random push. InitializeShell runs last because it clears the spin and adds
 * its own.
 */
#include "player/weapons/ShellLaunch.h"

#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "platform/physics/Rigidbody.h"
#include "player/weapons/GunData.h"
#include "player/weapons/ShellEjection.h"

namespace {
// Big shells (scaled past 3) would fill the third-person view, small ones vanish in it.
Vector3 ViewScale(const GunData& gun, bool thirdPerson) {
    if (!thirdPerson) return gun.shellScale;
    // In third person a scale of 4 shrinks to 2.6, while 2 grows to 3.
    return gun.shellScale * (gun.shellScale.x > 3 ? 0.65f : 1.5f);
}
}  // namespace

Vector3 LaunchShell(GameObject& shell, const GunData& gun, Transform& ejectPoint, const Transform& weapon,
                    bool thirdPerson) {
    ShellEjection* ejection = shell.GetComponent<ShellEjection>();
    if (ejection) {
        ejection->StopAllCoroutines();
        ejection->CancelInvoke();
    }
    shell.SetActive(false);
    shell.transform().SetParent(ejectPoint.parent());
    shell.transform().SetLocalScale(ViewScale(gun, thirdPerson));
    shell.SetActive(true);

    // Each axis varies on its own: a shellSide of 2 gives a sideways part from 1.4 to 2.2.
    const Vector3 local(gun.shellSide * (0.7f + 0.4f * Random::value()),
                        gun.shellUp * (0.6f + 0.5f * Random::value()),
                        gun.shellForward * (0.4f + 0.2f * Random::value()));
    if (Rigidbody* body = shell.GetComponent<Rigidbody>()) {
        // The body may still carry motion from its last use, which would add to the impulse.
        body->SetVelocity(Vector3::zero);
        body->SetAngularVelocity(Vector3::zero);
        body->SetMaxAngularVelocity(1000);
        Vector3 push = thirdPerson ? ejectPoint.rotation() * local : weapon.rotation() * local;
        // Small shells, enlarged in third person, also get half as much force again; `local` stays
        // unrotated and unscaled for the caller.
        push *= gun.shellForce * (thirdPerson && gun.shellScale.x < 3 ? 1.5f : 1.0f);
        body->AddForce(push, ForceMode::Impulse);
    }
    if (ejection)
        ejection->InitializeShell(gun.shellRotateUp, gun.shellRotateSide, gun.shellDuration,
                                  gun.shellRBPoolIndex);
    return local;
}
