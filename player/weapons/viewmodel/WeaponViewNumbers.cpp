/*
 * Flattens the view-related fields of one gun table row into a WeaponViewNumbers returned by
 * value. The copy goes field by field under matching names, with no scaling or checks on the way.
 */
#include "player/weapons/viewmodel/WeaponViewNumbers.h"

#include "player/weapons/GunData.h"

// The result starts from the header's defaults, and every field is then overwritten from the gun.
// A field added to the struct needs its own line here, or it silently keeps its default for every
// weapon.
WeaponViewNumbers ViewNumbersOf(const GunData& gun) {
    WeaponViewNumbers v;
    v.unzoomPosition = gun.unzoomPosition;
    v.zoomPosition = gun.zoomPosition;
    v.backstabPosition = gun.backstabPosition;
    v.sprintPosition = gun.sprintPosition;
    v.crouchYPosition = gun.crouchYPosition;
    v.crouchXPosition = gun.crouchXPosition;
    v.walkYPosition = gun.walkYPosition;
    v.crouchWalkYPosition = gun.crouchWalkYPosition;
    v.walkBobPosition = gun.walkBobPosition;
    v.walkBobAngles = gun.walkBobAngles;
    v.sprintBobPosition = gun.sprintBobPosition;
    v.sprintBobAngles = gun.sprintBobAngles;
    v.crouchBobPosition = gun.crouchBobPosition;
    v.crouchBobAngles = gun.crouchBobAngles;
    v.proneBobPosition = gun.proneBobPosition;
    v.proneBobAngles = gun.proneBobAngles;
    v.zoomBobPosition = gun.zoomBobPosition;
    v.zoomBobAngles = gun.zoomBobAngles;
    v.swayAmountUnzoomed = gun.swayAmountUnzoomed;
    v.swayAmountZoomed = gun.swayAmountZoomed;
    v.idleSwayAmt = gun.idleSwayAmt;
    v.swimIdleSwayAmt = gun.swimIdleSwayAmt;
    v.zoomIdleSwayAmt = gun.zoomIdleSwayAmt;
    v.strafeSideUnzoom = gun.strafeSideUnzoom;
    v.strafeSideZoom = gun.strafeSideZoom;
    v.strafeSideSprint = gun.strafeSideSprint;
    return v;
}
