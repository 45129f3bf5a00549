/*
 * Checks that a gun record's handling numbers reach the weapon that fires with them. One record is
 * filled with distinctive values, ApplyGunData writes it into a newly added WeaponBehavior, and a
 * table of named comparisons then reads both sides. The test runs no frame in between, so the
 * comparisons see what ApplyGunData left behind, before a weapon update could change it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/GameObject.h"
#include "player/weapons/GunData.h"
#include "player/weapons/GunLoadout.h"
#include "player/weapons/WeaponBehavior.h"
#include "tests/support/TestWorld.h"

namespace {

// A gun whose handling is nowhere the defaults: what a weapon frame reads must come from the table.
GunData UnusualGun() {
    // A value equal to the default would let a forgotten copy pass unnoticed, so a field added
    // here needs a number the weapon does not start with, plus a row in the checks below.
    GunData gun;
    gun.burstAndAuto = true;
    gun.burstShots = 5;
    gun.pullTime = 0.9f;
    gun.releaseTime = 0.7f;
    gun.doCamPullAnim1 = gun.doCamPullAnim2 = gun.doCamReleaseAnim1 = gun.doCamReleaseAnim2 = true;
    gun.camPullAnim1speed = 1.5f;
    gun.camPullAnim2speed = 1.6f;
    gun.camReleaseAnim1speed = 1.7f;
    gun.camReleaseAnim2speed = 1.8f;
    gun.offhandThrowReadyMod = 0.25f;
    gun.allowDownwardMelee = false;
    gun.blockRoll = 12.0f;
    gun.backstabRoll = 14.0f;
    gun.rollSwayAmt = 40.0f;
    gun.strafeRoll = 0.9f;
    gun.pistolSprintAnim = true;
    gun.tpWeaponAnimType = 4;
    gun.useLight = gun.flipLightFacing = gun.useZoomSwitch = true;
    gun.pointRange2Cam = 3.0f;
    gun.pointRange1Cam = 0.6f;
    gun.shotOriginDist = 0.3f;
    gun.zoomPosition = Vector3(-0.1f, 0.05f, 0.02f);
    gun.sprintBobAngles = Vector3(2.0f, 0.5f, 1.5f);
    gun.strafeSideSprint = 0.45f;
    return gun;
}

TEST(GunLoadout, AWeaponTakesItsFireModesPullsRollPoseLightAndViewFromItsGun) {
    TestWorld world;
    WeaponBehavior& weapon = GameObject::Create("Gun").AddComponent<WeaponBehavior>();
    const GunData gun = UnusualGun();
    ApplyGunData(weapon, gun);
    // The lambdas capture the weapon and the gun by reference, so each comparison happens when the
    // loop calls it, and both objects must outlive the table.
    struct Check {
        const char* field;
        std::function<bool()> same;
    };
    // Floats are compared exactly because a plain copy changes no bits. The PistolSprintAnim row
    // also expects recoveryTimeAmt to be 0.2, a number that UnusualGun does not set.
    const Check checks[] = {
        {"burstAndAuto", [&] { return weapon.burstAndAuto == gun.burstAndAuto; }},
        {"burstShots", [&] { return weapon.burstShots == gun.burstShots; }},
        {"pullTime", [&] { return weapon.pullTime == gun.pullTime; }},
        {"releaseTime", [&] { return weapon.releaseTime == gun.releaseTime; }},
        {"camera pull and release",
         [&] {
             // The flags are tested for being true rather than against the gun, which works only
             // while UnusualGun sets all four.
             return weapon.doCamPullAnim1 && weapon.doCamPullAnim2 && weapon.doCamReleaseAnim1 &&
                    weapon.doCamReleaseAnim2 && weapon.CamPullAnim1speed == gun.camPullAnim1speed &&
                    weapon.CamPullAnim2speed == gun.camPullAnim2speed &&
                    weapon.CamReleaseAnim1speed == gun.camReleaseAnim1speed &&
                    weapon.CamReleaseAnim2speed == gun.camReleaseAnim2speed;
         }},
        {"offhandThrowReadyMod", [&] { return weapon.offhandThrowReadyMod == gun.offhandThrowReadyMod; }},
        {"allowDownwardMelee", [&] { return weapon.allowDownwardMelee == gun.allowDownwardMelee; }},
        {"rolls",
         [&] {
             return weapon.blockRoll == gun.blockRoll && weapon.backstabRoll == gun.backstabRoll &&
                    weapon.rollSwayAmt == gun.rollSwayAmt && weapon.strafeRoll == gun.strafeRoll;
         }},
        {"PistolSprintAnim", [&] { return weapon.PistolSprintAnim && weapon.recoveryTimeAmt == 0.2f; }},
        {"tpWeaponAnimType", [&] { return weapon.tpWeaponAnimType == gun.tpWeaponAnimType; }},
        {"light",
         [&] {
             return weapon.useLight && weapon.flipLightFacing && weapon.useZoomSwitch &&
                    weapon.pointRange2Cam == gun.pointRange2Cam &&
                    weapon.pointRange1Cam == gun.pointRange1Cam;
         }},
        {"shotOriginDist", [&] { return weapon.shotOriginDist == gun.shotOriginDist; }},
        {"view numbers",
         [&] {
             return weapon.viewNumbers.zoomPosition == gun.zoomPosition &&
                    weapon.viewNumbers.sprintBobAngles == gun.sprintBobAngles &&
                    weapon.viewNumbers.strafeSideSprint == gun.strafeSideSprint;
         }},
    };
    // A failed row does not stop the loop, so one run names every field that went wrong.
    for (const Check& check : checks)
        EXPECT_TRUE(check.same()) << check.field;
}

}  // namespace
