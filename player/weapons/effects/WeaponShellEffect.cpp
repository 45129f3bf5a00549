/*
 * Throws out a spent case for each shot. BuildPort places the port, and Link stores a function in
 * weapon.spawnShellEffect that sends the case at once or, with a positive delay, through a
 * coroutine on the weapon. SendShell takes the case from the weapon's pool and does nothing when
 * there is no pool hook or no case.
 */
#include "player/weapons/effects/WeaponShellEffect.h"

#include "platform/core/GameObject.h"
#include "platform/time/Routine.h"
#include "player/weapons/GunData.h"
#include "player/weapons/ShellLaunch.h"
#include "player/weapons/WeaponBehavior.h"

namespace {
// The port sits beside the breech: right of the barrel, behind the muzzle.
const Vector3 kPortFromMuzzle{0.04f, 0.02f, -0.3f};

void SendShell(WeaponBehavior& weapon, const GunData& gun, Transform& port) {
    if (!weapon.spawnPooledObject) return;
    Ref<GameObject> shell = weapon.spawnPooledObject(gun.shellRBPoolIndex, port.position(), port.rotation());
    if (shell) LaunchShell(*shell, gun, port, weapon.transform(), false);
}

Routine SendShellLater(WeaponBehavior& weapon, const GunData& gun, Ref<Transform> port) {
    co_await WaitForSeconds(gun.shellEjectDelay);
    // The port is looked up again because it may have been destroyed during the wait.
    if (Transform* at = port.get()) SendShell(weapon, gun, *at);
}
}  // namespace

Transform& WeaponShellEffect::BuildPort(WeaponBehavior& weapon, const Vector3& muzzle) {
    GameObject& port = GameObject::Create("Shell Eject");
    port.transform().SetParent(&weapon.transform(), false);
    port.transform().SetLocalPosition(muzzle + kPortFromMuzzle);
    return port.transform();
}

void WeaponShellEffect::Link(WeaponBehavior& weapon, const GunData& gun, Transform& port) {
    // Handles instead of raw pointers let the stored function notice a destroyed weapon or port
    // and return.
    Ref<WeaponBehavior> owner = &weapon;
    Ref<Transform> at = &port;
    weapon.spawnShellEffect = [owner, data = gun, at] {
        WeaponBehavior* w = owner.get();
        Transform* portNow = at.get();
        if (!w || !portNow) return;
        if (data.shellEjectDelay > 0.0f)
            w->StartCoroutine("SpawnShell", SendShellLater(*w, data, at));
        else
            SendShell(*w, data, *portNow);
    };
}
