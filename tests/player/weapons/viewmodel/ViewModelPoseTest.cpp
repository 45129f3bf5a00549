/*
 * Checks where the weapon in hand settles, and how the field of view, look sensitivity and sight
 * sounds follow the player's state. The tests write that state directly, which works because
 * LoadRig stops the motor and the weapon's own frame. They then run time for the smoothing to
 * finish and read Held() and the cameras. LoadRig also zeroes sway and bob, so a test about either
 * has to turn it on first.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"

#include "tests/player/weapons/viewmodel/ViewModelTestWorld.h"

// Where the weapon settles, and the field of view, in each state of the player.
namespace {

class ViewModelPoseTest : public ViewModelTestWorld {};

// The defaults describe a player standing on the ground with the normal view, so a row names only
// what differs. Designated initializers must follow the order of declaration, so moving a field
// here means reordering the rows that use it.
struct PoseCase {
    const char* what;
    bool moving = false;
    bool sprint = false;
    bool crouched = false;
    bool reloading = false;
    bool sprintReload = false;
    // False gives inputY 0: a sideways sprint takes the sprint pose but keeps the view at 75,
    // since only a forward sprint widens it to 85.
    bool forward = true;
    bool zoomed = false;
    bool backstab = false;
    bool deadzoneZooming = false;
    bool jumping = false;
    float fall = 0.0f;
    Vector3 pose;
    float fov = 75.0f;
};

// A sprint gives x 0.10 + 0.08 = 0.18 and y -0.20 + 0.04 + 0.015 = -0.145. Walking crouched swaps
// the whole crouch offset for -0.015 on y, giving -0.215. A reload cancels the crouch and sprint
// offsets; the walk's -0.01 stays unless sprintReload is set. A fall of 1 changes nothing, while a
// fall of 2 lowers the weapon by 0.025.
TEST_F(ViewModelPoseTest, TheWeaponSettlesInThePoseOfEachState) {
    // unzoomed (0.10, -0.20, 0.30); crouch (-0.02, -0.03); walk -0.01, crouched -0.015; sprint (0.08, 0.04)
    // plus the lift 0.015; zoomed (0, -0.05, 0.15); backstab (0.05, -0.10, 0.20).
    PoseCase cases[] = {
        {.what = "standing", .pose = {0.10f, -0.20f, 0.30f}},
        {.what = "crouched", .crouched = true, .pose = {0.08f, -0.23f, 0.30f}},
        {.what = "crouched, reloading", .crouched = true, .reloading = true, .pose = {0.10f, -0.20f, 0.30f}},
        {.what = "walking", .moving = true, .pose = {0.10f, -0.21f, 0.30f}},
        {.what = "walking crouched", .moving = true, .crouched = true, .pose = {0.10f, -0.215f, 0.30f}},
        {.what = "sprinting", .moving = true, .sprint = true, .pose = {0.18f, -0.145f, 0.30f}, .fov = 85.0f},
        {.what = "sprinting sideways",
         .moving = true,
         .sprint = true,
         .forward = false,
         .pose = {0.18f, -0.145f, 0.30f}},
        {.what = "sprinting, reloading",
         .moving = true,
         .sprint = true,
         .reloading = true,
         .pose = {0.10f, -0.21f, 0.30f}},
        {.what = "sprinting, reloading on the run",
         .moving = true,
         .sprint = true,
         .reloading = true,
         .sprintReload = true,
         .pose = {0.10f, -0.20f, 0.30f},
         .fov = 85.0f},
        {.what = "aiming", .zoomed = true, .pose = {0.0f, -0.05f, 0.15f}, .fov = 40.0f},
        {.what = "aiming at a back to stab",
         .zoomed = true,
         .backstab = true,
         .pose = {0.05f, -0.10f, 0.20f},
         .fov = 40.0f},
        {.what = "aiming freely in the dead zone",
         .zoomed = true,
         .deadzoneZooming = true,
         .pose = {0.10f, -0.20f, 0.30f},
         .fov = 53.0f},
        {.what = "rising in a jump", .jumping = true, .pose = {0.10f, -0.21f, 0.30f}},
        {.what = "falling a short way", .fall = 1.0f, .pose = {0.10f, -0.20f, 0.30f}},
        {.what = "falling far", .fall = 2.0f, .pose = {0.10f, -0.225f, 0.30f}},
    };
    LoadRig();
    for (const PoseCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each state is reached from standing, as the player would.
        Walker().moving = Walker().sprintActive = Walker().crouched = Walker().sprintReload = false;
        // The stopped motor no longer moves midPos, so the test has to keep it in step with the
        // crouched flag.
        Walker().midPos = Walker().standingCamHeight;
        Sights().reloading = false;
        player->zoomed = false;
        Pivot().deadzoneZooming = false;
        Weapon().rig.canBackstab = false;
        Walker().jumping = false;
        Walker().grounded = true;
        Walker().fallingDistance = 0.0f;
        world.RunFor(1.0);

        Walker().moving = c.moving;
        Walker().sprintActive = c.sprint;
        Walker().inputY = c.forward ? 1.0f : 0.0f;
        Walker().crouched = c.crouched;
        if (c.crouched) Walker().midPos = Walker().crouchingCamHeight;
        Walker().sprintReload = c.sprintReload;
        Sights().reloading = c.reloading;
        player->zoomed = c.zoomed;
        Pivot().deadzoneZooming = c.deadzoneZooming;
        Weapon().rig.canBackstab = c.backstab;
        Walker().jumping = c.jumping;
        // Rising and falling both mean being off the ground, so grounded is derived from the two
        // and needs no column of its own.
        Walker().grounded = !c.jumping && c.fall == 0.0f;
        Walker().fallingDistance = c.fall;
        world.RunFor(2.0);
        const Vector3 held = Held();
        EXPECT_NEAR(held.x, c.pose.x, 1e-4f);
        EXPECT_NEAR(held.y, c.pose.y, 1e-4f);
        EXPECT_NEAR(held.z, c.pose.z, 1e-4f);
        EXPECT_NEAR(MainCamera().fieldOfView, c.fov, 0.05f);
    }
}

TEST_F(ViewModelPoseTest, WalkingAfterASprintLeavesTheSprintPose) {
    LoadRig();
    Walker().moving = Walker().sprintActive = true;
    Walker().inputY = 1.0f;
    world.RunFor(2.0);
    // Without reaching the sprint's wide view first, the return to 75 below would prove nothing.
    ASSERT_NEAR(MainCamera().fieldOfView, 85.0f, 0.05f);
    Walker().sprintActive = false;
    world.RunFor(2.0);
    EXPECT_NEAR(Held().x, 0.10f, 1e-4f);
    EXPECT_NEAR(Held().y, -0.21f, 1e-4f);
    EXPECT_NEAR(MainCamera().fieldOfView, 75.0f, 0.05f);
}

TEST_F(ViewModelPoseTest, StandingStillTheWeaponBreathesAndWalkingItBobs) {
    LoadRig();
    Weapon().viewNumbers.idleSwayAmt = 1.0f;
    world.RunFor(1.0);
    // Both limits start beyond the heights expected, about -0.2, so the first sample replaces each
    // of them.
    float low = 1.0f;
    float high = -1.0f;
    for (int i = 0; i < 240; ++i) {
        world.RunFrames(1);
        low = std::min(low, Held().y);
        high = std::max(high, Held().y);
    }
    EXPECT_GT(high - low, 0.001f) << "a slow sway while standing";
    EXPECT_LT(high - low, 0.0025f) << "of about a millimetre";

    // The sway goes off before the bob comes on, so the next range measures the steps alone.
    Weapon().viewNumbers.idleSwayAmt = 0.0f;
    Weapon().viewNumbers.walkBobPosition = Vector3(1, 1, 1);
    Walker().moving = true;
    Walker().inputY = 1.0f;
    world.RunFor(1.0);
    low = 1.0f;
    high = -1.0f;
    for (int i = 0; i < 120; ++i) {
        world.RunFrames(1);
        low = std::min(low, Held().y);
        high = std::max(high, Held().y);
    }
    EXPECT_GT(high - low, 0.002f) << "the steps bob the weapon";
    Walker().moving = false;
    world.RunFor(3.0);
    const Vector3 rest = Held();
    world.RunFor(0.5);
    EXPECT_NEAR(Held().y, rest.y, 1e-5f) << "standing, the bob comes to rest";
}

TEST_F(ViewModelPoseTest, AShotPullsTheWeaponBackAndItComesForwardAgain) {
    LoadRig();
    for (const bool zoomed : {false, true}) {
        SCOPED_TRACE(zoomed ? "aiming" : "from the hip");
        TestWorld& w = world;
        player->zoomed = zoomed;
        w.RunFor(2.0);
        const float rest = Held().z;
        // The kick is a negative distance along z: rest + kick is the furthest point back, and
        // -kick turns it into a positive tolerance for the last check.
        const float kick = zoomed ? Weapon().kickBackAmtZoom : Weapon().kickBackAmtUnzoom;
        // Setting the start time stands in for firing, as the weapon's own frame is disabled.
        Weapon().shootStartTime = Time::time;
        float deepest = rest;
        for (int i = 0; i < 30; ++i) {
            w.RunFrames(1);
            deepest = std::min(deepest, Held().z);
        }
        // The pull must pass a fifth of the kick without exceeding it. With a kick of -0.05, for
        // example, deepest has to lie between rest - 0.05 and rest - 0.01.
        EXPECT_LT(deepest, rest + 0.2f * kick) << "back toward the eye";
        EXPECT_GE(deepest, rest + kick - 1e-5f) << "never further than the kick";
        w.RunFor(1.0);
        EXPECT_NEAR(Held().z, rest, 0.05f * -kick) << "forward again";
    }
}

TEST_F(ViewModelPoseTest, ADrawnBowHoldsTheWeaponBackByItsDraw) {
    LoadRig();
    world.RunFor(1.0);
    const float rest = Held().z;
    Weapon().pullBackAmt = -0.04f;
    Weapon().fireHoldMult = 0.5f;
    world.RunFor(2.0);
    // The hold is the product of the two values: -0.04 * 0.5 = -0.02.
    EXPECT_NEAR(Held().z, rest - 0.02f, 1e-4f);
    Weapon().fireHoldMult = 0.0f;
    world.RunFor(2.0);
    EXPECT_NEAR(Held().z, rest, 1e-4f) << "released";
}

TEST_F(ViewModelPoseTest, AimingNarrowsTheViewAndTheWeaponCameraStaysBelowIt) {
    LoadRig();
    GameObject& weaponCameraObject = GameObject::Create("Weapon Camera");
    Camera& weaponCamera = weaponCameraObject.AddComponent<Camera>();
    Sights().WeapCameraObj = &weaponCamera;
    world.RunFor(1.0);
    ASSERT_NEAR(MainCamera().fieldOfView, 75.0f, 0.05f);
    player->zoomed = true;
    float previous = MainCamera().fieldOfView;
    // Checking each frame shows that the view narrows without swinging back and that the weapon
    // camera keeps its 20 degree gap on the way, not just at the ends.
    for (int i = 0; i < 90; ++i) {
        world.RunFrames(1);
        EXPECT_LE(MainCamera().fieldOfView, previous + 0.01f) << "frame " << i;
        EXPECT_FLOAT_EQ(weaponCamera.fieldOfView, MainCamera().fieldOfView - 20.0f) << "frame " << i;
        previous = MainCamera().fieldOfView;
    }
    EXPECT_NEAR(MainCamera().fieldOfView, 40.0f, 0.05f);
    player->zoomed = false;
    world.RunFor(2.0);
    EXPECT_NEAR(MainCamera().fieldOfView, 75.0f, 0.05f);
    EXPECT_FLOAT_EQ(weaponCamera.fieldOfView, 55.0f);
}

TEST_F(ViewModelPoseTest, AimingSlowsTheLookAndLeavingGivesTheOwnSensitivityBack) {
    LoadRig();
    Look().sensitivity = 4.0f;
    Weapon().zoomSensitivity = 0.3f;
    player->zoomed = true;
    world.RunFrames(2);
    // 4.0 * 0.3 = 1.2. The scaled value goes into sensitivityAmt, so the player's own setting is
    // still there to return to.
    EXPECT_FLOAT_EQ(Look().sensitivityAmt, 1.2f);
    player->zoomed = false;
    world.RunFrames(2);
    EXPECT_FLOAT_EQ(Look().sensitivityAmt, 4.0f);
    Weapon().zoomIsBlock = true;
    player->zoomed = true;
    world.RunFrames(2);
    EXPECT_FLOAT_EQ(Look().sensitivityAmt, 4.0f) << "raising a guard is not aiming";
}

TEST_F(ViewModelPoseTest, TheSightsSoundOnceEachWayAndNotForAMeleeWeapon) {
    LoadRig();
    AudioClipRef up = AudioClip::Create("sights up", 441, 1, 44100);
    AudioClipRef down = AudioClip::Create("sights down", 441, 1, 44100);
    Sights().sightsUpSnd = up;
    Sights().sightsDownSnd = down;
    const auto played = [&](const AudioClipRef& clip) {
        int count = 0;
        for (const auto& record : AudioSystem::Null()->Started())
            if (record.voice.clip == clip) ++count;
        return count;
    };
    player->zoomed = true;
    world.RunFor(1.0);
    EXPECT_EQ(played(up), 1);
    EXPECT_EQ(played(down), 0);
    player->zoomed = false;
    world.RunFor(1.0);
    EXPECT_EQ(played(down), 1);
    // A swing delay above zero makes this a melee weapon. The counts run from the start of the
    // test, so the raising sound must stay at the 1 it already has.
    Weapon().meleeSwingDelay = 0.4f;
    player->zoomed = true;
    world.RunFor(1.0);
    EXPECT_EQ(played(up), 1) << "a blade has no sights to raise";
}

TEST_F(ViewModelPoseTest, TheWeaponIsLeftWhereTheLevelPutItForItsFirstMoments) {
    Load(LevelSelectionNew::ASSAULT);
    ASSERT_LT(Time::timeSinceLevelLoad, 0.2f);
    const Vector3 placed(0.3f, 0.3f, 0.3f);
    Weapon().transform().SetLocalPosition(placed);
    // The hold must still be in force at 0.28 seconds and be over about 0.1 seconds later, so the
    // two checks bracket its end.
    ASSERT_TRUE(world.RunUntil([] { return Time::timeSinceLevelLoad >= 0.28f; }, 1.0));
    EXPECT_EQ(Held(), placed);
    world.RunFor(0.1);
    EXPECT_NE(Held(), placed);
}

TEST_F(ViewModelPoseTest, AStoppedClockFreezesTheViewModel) {
    LoadRig();
    world.RunFor(1.0);
    const Vector3 held = Held();
    const Quaternion root = player->weaponObj->transform().localRotation();
    const Quaternion pivot = Pivot().transform().localRotation();
    const float fov = MainCamera().fieldOfView;
    // The clock stops before the zoom, look input and free aim are changed, so each of them asks
    // for a movement that must not happen.
    Time::timeScale = 0.0f;
    player->zoomed = true;
    Input().lookX = 5.0f;
    Pivot().deadzoneLooking = true;
    world.RunFrames(30);
    // Exact equality is needed here, as a tolerance would hide a slow drift over the 30 frames.
    EXPECT_EQ(Held(), held);
    EXPECT_EQ(MainCamera().fieldOfView, fov);
    EXPECT_EQ(player->weaponObj->transform().localRotation(), root);
    EXPECT_EQ(Pivot().transform().localRotation(), pivot);
    // The time scale is shared by the whole process, so leaving it at 0 would freeze tests that
    // run later.
    Time::timeScale = 1.0f;
}

}  // namespace
