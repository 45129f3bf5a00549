/*
 * Follows a shot from the weapon to what it strikes: pellets, the aim ray, water, third person,
 * melee sweeps and thrown projectiles. Each test puts boards in front of the camera, calls Fire()
 * and reads the recorded hits, whose secondCast flag marks a ray carried on below water. Melee
 * sweeps arrive after a delay, so time has to run before their hits are read. Projectiles leave no
 * hits and are checked through lastLaunch and the spawned body.
 */
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "player/camera/CameraControl.h"
#include "tests/player/weapons/WeaponTestWorld.h"

namespace {
class WeaponPelletTest : public WeaponTestWorld {};

TEST_F(WeaponPelletTest, AShotgunCastsEachPelletAlongItsOwnSpray) {
    LoadArmed();
    GameObject& board = Board(8.0f);
    Weapon().projectileCount = 8;
    Weapon().shotSpread = 0.05f;
    Weapon().Fire();
    ASSERT_EQ(hits.size(), 8u);
    EXPECT_EQ(Weapon().bulletsLeft, 29) << "one shell for all pellets";
    const Transform& camera = *player->mainCamTransform;
    for (std::size_t i = 0; i < hits.size(); ++i) {
        EXPECT_EQ(hits[i].object, &board);
        EXPECT_FALSE(hits[i].secondCast);
        // On the board's face, and off the centre by no more than the spread allows.
        const Vector3 local = camera.InverseTransformPoint(hits[i].point);
        // The board's centre is 8 away and its face 0.05 nearer, so z is 7.95. At that distance a
        // spread of 0.05 allows 8 * 0.05 = 0.4 to either side.
        EXPECT_NEAR(local.z, 8.0f - 0.05f, 1e-3f);
        EXPECT_LE(std::abs(local.x), 8.0f * 0.05f + 1e-3f);
        EXPECT_LE(std::abs(local.y), 8.0f * 0.05f + 1e-3f);
        // Compares each pellet with all earlier ones, so two pellets sharing one ray would fail.
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_NE(hits[i].point, hits[j].point) << i << " " << j;
    }
}

TEST_F(WeaponPelletTest, TheAimRayPointsTheLookFromTheEyeAtWhatTheCameraSees) {
    LoadArmed();
    Board(10.0f);
    Weapon().Fire();
    ASSERT_EQ(hits.size(), 1u);
    // The eye sits 0.8 above the player's position. The look runs from there to the point the
    // camera's ray struck, so it is not simply the camera's forward.
    const Vector3 eye = player->transform().position() + player->transform().up() * 0.8f;
    EXPECT_LT(Vector3::Distance(Weapon().lookDirection, (hits[0].point - eye).normalized()), 1e-3f);
}

TEST_F(WeaponPelletTest, AShotIntoWaterCarriesOnBelowItForDamageOnly) {
    LoadArmed();
    // The test marks the surface as water by both layer and tag. The bed lies 3 further on, where
    // only a ray that goes on through the surface can reach it.
    GameObject& water = Board(4.0f, "Water", 18);
    water.tag = "Water";
    GameObject& bed = Board(7.0f, "Bed");
    Weapon().Fire();
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].object, &water);
    EXPECT_FALSE(hits[0].secondCast);
    EXPECT_EQ(hits[1].object, &bed);
    EXPECT_TRUE(hits[1].secondCast);
}

// Behind the player the camera's ray decides, unless the eye sees something within 1.5 m.
TEST_F(WeaponPelletTest, InThirdPersonTheEyeWinsOnlyForCloseHits) {
    for (float distance : {6.0f, 1.0f}) {
        SCOPED_TRACE(distance);
        LoadArmed();
        player->CameraControlComponent->thirdPersonActive = true;
        GameObject& board = Board(distance);
        Weapon().Fire();
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(hits[0].object, &board);
        // At 6 the camera's ray decides, and its direction is the plain sum, not normalized. At 1,
        // below the limit of 1.5, the eye's look direction is used instead.
        const Vector3 expected = distance > 1.5f ? player->mainCamTransform->forward() + Weapon().direction
                                                 : Weapon().lookDirection;
        EXPECT_LT(Vector3::Distance(hits[0].direction, expected), 1e-4f);
    }
}

TEST_F(WeaponPelletTest, NothingInRangeIsNoHit) {
    LoadArmed();
    Board(30.0f);
    Weapon().range = 20.0f;
    Weapon().Fire();
    EXPECT_TRUE(hits.empty());
    // The shot still counts as fired although its ray of 20 ends short of the board at 30.
    EXPECT_EQ(WeaponBehavior::bulletCount, 1);
}

TEST_F(WeaponPelletTest, AMeleeWeaponSweepsAfterItsSwingDelayWithoutAmmunition) {
    LoadArmed();
    Board(1.2f);
    // A swing delay above zero is what makes this a melee weapon here; the clip stays at 30
    // although a shot is counted.
    Weapon().meleeSwingDelay = 0.3f;
    Weapon().range = 1.5f;
    Weapon().Fire();
    // The swing has begun and swingSide has changed, but the sweep is due only after 0.3 s.
    EXPECT_TRUE(hits.empty());
    EXPECT_TRUE(Weapon().swingSide);
    world.RunFor(0.35);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(Weapon().bulletsLeft, 30);
    EXPECT_EQ(WeaponBehavior::bulletCount, 1);
}

// One throw and the launch it must give. The pulled rows fit an impulse of 1.5 + 12 * holdMult and
// a fuse of 2.2 - 2 * holdMult, so half a hold gives 7.5 and 1.2. Without a pull the impulse is
// the plain force of 12.
struct LaunchCase {
    bool pull;
    float holdMult;
    float impulse;
    float fuse;
};

TEST_F(WeaponPelletTest, APooledProjectileTakesTheLaunchOfItsHold) {
    for (const LaunchCase& c : {LaunchCase{false, 0.0f, 12.0f, 2.2f}, LaunchCase{true, 1.0f, 13.5f, 0.2f},
                                LaunchCase{true, 0.5f, 7.5f, 1.2f}}) {
        SCOPED_TRACE(c.holdMult);
        LoadArmed();
        Board(10.0f);
        Rigidbody* body = nullptr;
        int spawned = 0;
        // Replaces the pool with a fresh object carrying its own Rigidbody. The lambda writes to
        // locals of this pass, so it may only be called while the pass runs.
        Weapon().spawnPooledObject = [&](int pool, const Vector3& position, const Quaternion& rotation) {
            ++spawned;
            EXPECT_EQ(pool, 3);
            auto& thrown = GameObject::Create("Grenade");
            thrown.layer = 12;
            thrown.transform().SetPositionAndRotation(position, rotation);
            thrown.AddComponent<SphereCollider>().SetRadius(0.05f);
            body = &thrown.AddComponent<Rigidbody>();
            return Ref<GameObject>(&thrown);
        };
        Weapon().projectilePoolIndex = 3;
        // Without a clip the throw is paid from ammo, which is why 4 becomes 3 below.
        Weapon().doReload = false;
        Weapon().ammo = 4;
        Weapon().projectileForce = 12.0f;
        Weapon().pullProjectileForce = c.pull;
        Weapon().fireHoldMult = c.holdMult;
        Weapon().Fire();
        EXPECT_EQ(spawned, 1);
        EXPECT_TRUE(hits.empty()) << "a projectile casts no hit rays";
        EXPECT_EQ(Weapon().ammo, 3);
        const auto& launch = Weapon().lastLaunch;
        EXPECT_FLOAT_EQ(launch.impulse, c.impulse);
        EXPECT_FLOAT_EQ(Weapon().projectileForceAmt, c.impulse);
        EXPECT_NEAR(launch.fuse, c.fuse, 1e-5f);
        EXPECT_FLOAT_EQ(launch.visibleDelay, 0.2f) << "the rig's near clip plane is 0.05";
        const Transform& camera = *player->mainCamTransform;
        EXPECT_LT(Vector3::Distance(launch.position, camera.position() + camera.forward() * 0.5f), 1e-4f);
        ASSERT_NE(body, nullptr);
        // Speed equals impulse only for a body of mass 1, so giving this Rigidbody another mass
        // would change the expected value.
        EXPECT_NEAR(body->velocity().magnitude(), c.impulse * Weapon().direction.magnitude(), 1e-3f);
        // The hold is used up by the throw, so the next one does not inherit its strength.
        EXPECT_FLOAT_EQ(Weapon().fireHoldMult, 0.0f);
    }
}
}  // namespace
