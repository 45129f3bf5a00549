#include <gtest/gtest.h>

#include "player/camera/SmoothMouseLook.h"
#include "tests/player/PlayerTestWorld.h"

namespace {

class WeaponRigLinksTest : public PlayerTestWorld {};

// The rig's weapon reads the trigger and the stance from the input and the motor, and kicks the look.
TEST_F(WeaponRigLinksTest, TheRigsWeaponReadsInputAndStanceAndKicksTheLook) {
    Load(LevelSelectionNew::ASSAULT);
    WeaponBehavior& weapon = Weapon();
    ASSERT_TRUE(weapon.readRig && weapon.addLookRecoil && weapon.spawnPooledObject);

    Input().fireHold = true;
    Walker().crouched = true;
    Walker().sprintActive = true;
    weapon.readRig(weapon.rig);
    EXPECT_TRUE(weapon.rig.fireHold);
    EXPECT_TRUE(weapon.rig.crouched);
    EXPECT_TRUE(weapon.rig.sprintActive);
    EXPECT_FALSE(weapon.rig.prone);

    SmoothMouseLook& look = *player->MouseLookComponent;
    const float x = look.recoilX, y = look.recoilY;
    weapon.addLookRecoil(0.5f, 1.5f);
    EXPECT_FLOAT_EQ(look.recoilX, x + 0.5f);
    EXPECT_FLOAT_EQ(look.recoilY, y + 1.5f);

    EXPECT_FALSE(weapon.spawnPooledObject(0, Vector3::zero, Quaternion::identity))
        << "the test level has no object pool";
}

}  // namespace
