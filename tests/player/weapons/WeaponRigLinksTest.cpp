#include <gtest/gtest.h>

#include "player/camera/SmoothMouseLook.h"
#include "player/weapons/ArrowObject.h"
#include "player/weapons/GrenadeObject.h"
#include "player/weapons/PoolSlots.h"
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

    // The level's pool hands out its thrown grenades.
    const Ref<GameObject> grenade =
        weapon.spawnPooledObject(PoolSlots::kGrenades, Vector3::up, Quaternion::identity);
    ASSERT_TRUE(grenade);
    EXPECT_NE(grenade->GetComponent<GrenadeObject>(), nullptr);
    EXPECT_EQ(grenade->transform().position(), Vector3::up);
}

// A launched grenade gets the fuse the shot worked out; an arrow its hold, ring and hidden start.
TEST_F(WeaponRigLinksTest, LaunchedProjectilesAreArmedFromTheShot) {
    Load(LevelSelectionNew::ASSAULT);
    WeaponBehavior& weapon = Weapon();
    ASSERT_TRUE(weapon.armProjectile);
    WeaponBehavior::ProjectileLaunch launch;
    launch.fireHoldMult = 0.5f;
    launch.poolIndex = 6;
    launch.visibleDelay = 0.2f;
    launch.fuse = 1.4f;
    auto& grenade = GameObject::Create("Grenade").AddComponent<GrenadeObject>();
    weapon.armProjectile(grenade.gameObject(), launch);
    EXPECT_FLOAT_EQ(grenade.fuseTimeAmt, 1.4f);
    auto& arrow = GameObject::Create("Arrow").AddComponent<ArrowObject>();
    arrow.damageAdd = 20.0f;
    weapon.armProjectile(arrow.gameObject(), launch);
    EXPECT_FLOAT_EQ(arrow.damageAddAmt, 10.0f);
    EXPECT_FLOAT_EQ(arrow.velFactor, 0.5f);
    EXPECT_EQ(arrow.objectPoolIndex, 6);
    EXPECT_FLOAT_EQ(arrow.visibleDelay, 0.2f);
}

}  // namespace
