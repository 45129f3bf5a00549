// Spray of each pellet, the view kick of each shot and the climb of the look.
#include <cmath>

#include "platform/math/Random.h"
#include "player/FPSPlayer.h"
#include "player/camera/SmoothMouseLook.h"
#include "player/motor/FPSRigidBodyWalker.h"
#include "player/weapons/WeaponBehavior.h"

namespace {
// Growth of spread and climb during sustained fire: (shots past the threshold + 1)^(1.2 / divisor).
float Growth(int shotsPast, float divisor) {
    // With 3 shots past the threshold and a divisor of 1.2 the result is 4 to the power 1, which
    // is 4; a larger divisor slows the growth.
    return std::pow(static_cast<float>(shotsPast + 1), 1.2f / divisor);
}
}  // namespace

Vector3 WeaponBehavior::SprayDirection() {
    const bool semiSelectable = fireModeSelectable && semiAuto;
    float spread = 0.0f;
    if (fpsPlayer && fpsPlayer->zoomed && meleeSwingDelay == 0.0f)
        spread = semiSelectable ? shotSpread / 5.0f : shotSpread / 3.0f;
    else
        spread = semiSelectable ? shotSpread * 0.5f : shotSpread;
    // A shotSpread of 4 fired from the hip in automatic stays 4 and drops to 3 when crouched.
    shotSpreadAmt = spread * (rig.crouched ? 0.75f : 1.0f);
    float growth = 1.0f;
    if (useRecoilIncrease) {
        const int past = bulletsJustFired - shotsBeforeRecoil;
        // Up to the threshold the factor is a flat 1.2. The first shot past it gives 2^(1.2 /
        // divisor), about 1.52 for a divisor of 2.
        growth = past > 0 ? Growth(past, aimDirRecoilIncrease) : 1.2f;
    }
    const float reach = growth * shotSpreadAmt;
    const float r1 = Random::value();
    const float r2 = Random::value();
    // A square of spread, not a disc, and not normalised: the pellets keep the weapon's own scatter.
    const Vector3 local(reach * (1.0f - 2.0f * r1), reach * (1.0f - 2.0f * r2), 1.0f);
    // In third person the pellets spread around the camera's view, otherwise around the weapon's
    // own forward axis.
    const Transform& frame = ThirdPerson() && mainCamTransform ? *mainCamTransform : transform();
    return frame.TransformDirection(local);
}

void WeaponBehavior::WeaponKick() {
    if (ThirdPerson() || !mainCamTransform) return;
    const bool zoomed = fpsPlayer && fpsPlayer->zoomed;
    // Zoomed or prone, a gun kicks by its plain amounts. Otherwise up and side grow by 1.75, or
    // 2.75 when walking crouched, while roll is halved.
    if ((zoomed || rig.prone) && meleeSwingDelay == 0.0f) {
        kickUpAmt = kickUp;
        kickSideAmt = kickSide;
        kickRollAmt = kickRoll;
    } else {
        const FPSRigidBodyWalker* walker = fpsPlayer ? fpsPlayer->FPSWalkerComponent.get() : nullptr;
        const bool moving = walker && (walker->inputX != 0.0f || walker->inputY != 0.0f);
        const float factor = rig.crouched && moving ? 2.75f : 1.75f;
        kickRollAmt = kickRoll * 0.5f;
        kickUpAmt = kickUp * factor;
        kickSideAmt = kickSide * factor;
    }
    // The side kick falls evenly to left or right, but the upward range starts at 1.5 times
    // kickUpAmt, so a positive kick always lifts the view.
    const float side = Random::Range(-2.0f * kickSideAmt, 2.0f * kickSideAmt);
    const float up = Random::Range(1.5f * kickUpAmt, 2.0f * kickUpAmt);
    const bool deadZone =
        fpsPlayer && fpsPlayer->MouseLookComponent && fpsPlayer->MouseLookComponent->dzAiming;
    if (!deadZone) {
        // Picks a side first and then a size, which leaves out weak rolls: a kickRollAmt of 2
        // gives 1 to 2 either way, and 1.5 to 3 after scaling.
        const float roll = Random::value() > 0.5f ? Random::Range(0.5f * kickRollAmt, kickRollAmt)
                                                  : Random::Range(-kickRollAmt, -0.5f * kickRollAmt);
        randZkick = roll * 1.5f;
    }
    kickRotation = Quaternion::Euler(mainCamTransform->localEulerAngles() - Vector3(up, side, 0.0f));
    // Only a tenth of the way to the kicked rotation is taken per shot.
    mainCamTransform->SetLocalRotation(
        Quaternion::Slerp(mainCamTransform->localRotation(), kickRotation, 0.1f));

    // Cleared before the return below, so a shot without climb doesn't leave the last shot's
    // values behind.
    lastRecoilX = lastRecoilY = 0.0f;
    if (!useViewClimb || deadZone) return;
    float upScale = 1.0f;
    float sideScale = 1.0f;
    if (useRecoilIncrease) {
        const int past = bulletsJustFired - shotsBeforeRecoil;
        // Prone ignores the shot count and stays at 0.5. Standing below the threshold gives 1.2,
        // so the up scale is 0.2 and the side scale 0.6.
        const float climb =
            past > 0 && !rig.prone ? Growth(past, viewKickIncrease) : (rig.prone ? 0.5f : 1.2f);
        upScale = climb / 6.0f;
        sideScale = climb * 0.5f;
    }
    if (viewClimbUp > 0.0f) lastRecoilY = up * 0.125f * viewClimbUp * upScale;
    // viewClimbRight is a steady pull added to the random side kick.
    if (viewClimbSide > 0.0f || viewClimbRight > 0.0f)
        lastRecoilX = (side * 0.25f * viewClimbSide + viewClimbRight) * sideScale;
    if (addLookRecoil) addLookRecoil(lastRecoilX, lastRecoilY);
}
