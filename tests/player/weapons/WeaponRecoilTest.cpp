/*
 * Checks the scatter of shots, the count of a burst and the kick that follows a shot.
 * SprayDirection is tested exactly: the random generator is seeded, its draws are read ahead, and
 * the same seed is set again before the call. Kicks are checked against the range their random
 * part may take. The look recoil hook is replaced by a recorder, so the climb can be measured
 * without turning the view.
 */
#include <cmath>

#include "platform/math/Random.h"
#include "player/camera/CameraControl.h"
#include "player/camera/SmoothMouseLook.h"
#include "tests/player/weapons/WeaponTestWorld.h"

namespace {
class WeaponRecoilTest : public WeaponTestWorld {};

struct SpreadCase {
    const char* name;
    bool zoomed, selectable, semi, crouched;
    // Multiplies the base spread of 0.1, so 0.75 for a crouched hip shot means 0.075.
    float factor;
};

TEST_F(WeaponRecoilTest, SpreadFollowsAimStanceAndFireMode) {
    LoadArmed();
    WeaponBehavior& weapon = Weapon();
    weapon.shotSpread = 0.1f;
    // Semi-automatic fire tightens the spread only on a weapon whose mode can be selected; a
    // semi-only one keeps 1.0. Crouching multiplies by 0.75, also on top of the zoom: a third
    // times 0.75 is 0.25.
    for (const SpreadCase& c : {SpreadCase{"hip", false, false, false, false, 1.0f},
                                SpreadCase{"hip semi selectable", false, true, true, false, 0.5f},
                                SpreadCase{"hip semi only", false, false, true, false, 1.0f},
                                SpreadCase{"zoomed full auto", true, true, false, false, 1.0f / 3.0f},
                                SpreadCase{"zoomed semi selectable", true, true, true, false, 0.2f},
                                SpreadCase{"crouched hip", false, false, false, true, 0.75f},
                                SpreadCase{"crouched zoomed", true, false, false, true, 0.25f}}) {
        SCOPED_TRACE(c.name);
        player->zoomed = c.zoomed;
        weapon.fireModeSelectable = c.selectable;
        weapon.semiAuto = c.semi;
        weapon.rig.crouched = c.crouched;
        Random::InitState(7);
        const float r1 = Random::value();
        const float r2 = Random::value();
        // Rewinds to the draws just read. The match holds only if SprayDirection draws x first,
        // then y, with no other draw before them.
        Random::InitState(7);
        // Taking the direction into the weapon's own space removes its facing, which leaves the
        // sideways offsets in x and y and a forward part of 1.
        const Vector3 local = weapon.transform().InverseTransformDirection(weapon.SprayDirection());
        const float spread = 0.1f * c.factor;
        EXPECT_NEAR(weapon.shotSpreadAmt, spread, 1e-6f);
        // A draw between 0 and 1 is mapped to an offset between plus and minus the spread, so 0.5
        // goes straight ahead.
        EXPECT_NEAR(local.x, spread * (1.0f - 2.0f * r1), 1e-5f);
        EXPECT_NEAR(local.y, spread * (1.0f - 2.0f * r2), 1e-5f);
        EXPECT_NEAR(local.z, 1.0f, 1e-5f);
    }
}

// Each shot of a burst sees the count of the shots before it.
TEST_F(WeaponRecoilTest, SustainedFireGrowsTheSpreadPastTheThreshold) {
    LoadArmed();
    WeaponBehavior& weapon = Weapon();
    weapon.shotSpread = 0.1f;
    weapon.useRecoilIncrease = true;
    // From five earlier shots on the factor is (count - 3) to the power 0.6: 5 gives about 1.52
    // and 10 about 3.21. Four would give 1, so the floor of 1.2 applies there.
    const std::vector<std::pair<int, float>> growth = {{0, 1.2f},
                                                       {4, 1.2f},
                                                       {5, std::pow(2.0f, 0.6f)},
                                                       {6, std::pow(3.0f, 0.6f)},
                                                       {10, std::pow(7.0f, 0.6f)}};
    for (const auto& [firedBefore, factor] : growth) {
        weapon.bulletsJustFired = firedBefore;
        Random::InitState(3);
        const float r1 = Random::value();
        Random::InitState(3);
        const Vector3 local = weapon.transform().InverseTransformDirection(weapon.SprayDirection());
        EXPECT_NEAR(local.x, factor * 0.1f * (1.0f - 2.0f * r1), 1e-5f) << firedBefore;
    }
}

// Only a device above the lowest tier counts the burst; on the lowest the growth stays at its floor.
TEST_F(WeaponRecoilTest, TheBurstCountResetsAfterAPauseOfTheFireRate) {
    for (bool effects : {true, false}) {
        LoadArmed();
        Weapon().showEffects = effects;
        // The counter is static and shared by all weapons, so the shots are taken as a difference.
        const int shotsBefore = WeaponBehavior::bulletCount;
        for (int shot = 0; shot < 3; ++shot) {
            Weapon().Fire();
            // Shots 0.1 s apart keep the burst alive; the 0.35 s wait below is long enough to end
            // it.
            world.RunFor(0.1);
        }
        EXPECT_EQ(WeaponBehavior::bulletCount - shotsBefore, 3);
        EXPECT_EQ(Weapon().bulletsJustFired, effects ? 3 : 0);
        world.RunFor(0.35);
        EXPECT_EQ(Weapon().bulletsJustFired, 0);
    }
}

struct KickCase {
    const char* name;
    bool zoomed, prone, crouched, moving;
    // factor scales the upward and sideways kick, rollFactor the roll. Zooming and lying prone
    // halve neither: they lower the first to 1 and raise the second to 1.
    float factor, rollFactor;
};

TEST_F(WeaponRecoilTest, KickSizesFollowStanceAndAim) {
    LoadArmed();
    WeaponBehavior& weapon = Weapon();
    weapon.kickUp = 1.0f;
    weapon.kickSide = 0.5f;
    weapon.kickRoll = 2.0f;
    for (const KickCase& c : {KickCase{"standing", false, false, false, false, 1.75f, 0.5f},
                              KickCase{"crouched still", false, false, true, false, 1.75f, 0.5f},
                              KickCase{"crouched moving", false, false, true, true, 2.75f, 0.5f},
                              KickCase{"zoomed", true, false, true, true, 1.0f, 1.0f},
                              KickCase{"prone", false, true, false, false, 1.0f, 1.0f}}) {
        SCOPED_TRACE(c.name);
        player->zoomed = c.zoomed;
        weapon.rig.prone = c.prone;
        weapon.rig.crouched = c.crouched;
        // Movement is written to the motor while the stance goes into the rig readings. It matters
        // when crouched: 2.75 moving against 1.75 still.
        Walker().inputX = c.moving ? 1.0f : 0.0f;
        weapon.WeaponKick();
        EXPECT_FLOAT_EQ(weapon.kickUpAmt, c.factor);
        EXPECT_FLOAT_EQ(weapon.kickSideAmt, 0.5f * c.factor);
        EXPECT_FLOAT_EQ(weapon.kickRollAmt, 2.0f * c.rollFactor);
        // The roll has a random size from half to the whole of 1.5 times kickRollAmt. Standing,
        // that amount is 1, so the size lies between 0.75 and 1.5; its sign is left open.
        EXPECT_GE(std::abs(weapon.randZkick), 0.5f * weapon.kickRollAmt * 1.5f - 1e-5f);
        EXPECT_LE(std::abs(weapon.randZkick), weapon.kickRollAmt * 1.5f + 1e-5f);
    }
}

TEST_F(WeaponRecoilTest, AKickTiltsTheCameraUpAndClimbsTheLook) {
    LoadArmed();
    WeaponBehavior& weapon = Weapon();
    weapon.kickUp = 1.0f;
    weapon.useViewClimb = true;
    // Without the sideways climb settings the horizontal recoil must come out as exactly zero.
    weapon.viewClimbSide = 0.0f;
    weapon.viewClimbRight = 0.0f;
    float climbedX = 0.0f;
    float climbedY = 0.0f;
    weapon.addLookRecoil = [&](float x, float y) {
        climbedX += x;
        climbedY += y;
    };
    Transform& camera = *player->mainCamTransform;
    const Quaternion before = camera.localRotation();
    weapon.WeaponKick();
    // Up is 1.5..2 × 1.75; the camera goes a tenth of the way, the look climbs an eighth.
    const float pitch = Quaternion::Angle(before, camera.localRotation());
    // In numbers the tilt lies between 0.2625 and 0.35 degrees, with one percent of slack for
    // measuring the angle from quaternions.
    EXPECT_GE(pitch, 0.1f * 1.5f * 1.75f * 0.99f);
    EXPECT_LE(pitch, 0.1f * 2.0f * 1.75f * 1.01f);
    EXPECT_GE(climbedY, 1.5f * 1.75f * 0.125f - 1e-5f);
    EXPECT_LE(climbedY, 2.0f * 1.75f * 0.125f + 1e-5f);
    EXPECT_FLOAT_EQ(climbedX, 0.0f);
    EXPECT_FLOAT_EQ(weapon.lastRecoilY, climbedY);
}

TEST_F(WeaponRecoilTest, NoClimbWhileDeadZoneAimingNorKickInThirdPerson) {
    LoadArmed();
    WeaponBehavior& weapon = Weapon();
    weapon.kickUp = 1.0f;
    weapon.useViewClimb = true;
    int climbs = 0;
    weapon.addLookRecoil = [&](float, float) { ++climbs; };
    player->MouseLookComponent->dzAiming = true;
    weapon.WeaponKick();
    EXPECT_EQ(climbs, 0);
    player->MouseLookComponent->dzAiming = false;
    player->CameraControlComponent->thirdPersonActive = true;
    // Taken after the first kick, which was made in first person and may have tilted the camera
    // itself.
    const Quaternion before = player->mainCamTransform->localRotation();
    weapon.WeaponKick();
    EXPECT_EQ(climbs, 0);
    EXPECT_EQ(player->mainCamTransform->localRotation(), before);
}
}  // namespace
