/*
 * Checks where the player's camera stands: at the eye, in orbit behind the player, or on the way
 * between the two. Tests load a level, pin the body and switch the walker off, then write the
 * walker's fields and press keys themselves. After some frames they read the camera's state and
 * position. Because the camera eases towards its goals, a test runs one or two frames to see a
 * reaction and a second or more to see where it settles.
 */
#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "player/motor/WorldRecenter.h"
#include "player/weapons/PlayerWeapons.h"
#include "tests/player/PlayerInputTestWorld.h"

namespace {

class CameraControlTest : public PlayerInputTestWorld {
protected:
    // Loads the level, then puts the player at the given place and holds it there. The order
    // matters: the body is placed and made kinematic before the world runs, so neither physics nor
    // motor shifts it during the second in which the camera settles.
    void LoadAt(const Vector3& bodyPosition) {
        LoadWithInput(LevelSelectionNew::MULTIPLAYER);
        Transform& body = player->transform();
        body.SetPosition(bodyPosition);
        if (auto* rigidbody = body.GetComponent<Rigidbody>()) rigidbody->SetIsKinematic(true);
        // The camera's inputs from the motor (eye height, landing, stance) are written by the tests.
        Walker().SetEnabled(false);
        // Stamping the present time makes the camera snap to the new place at first instead of
        // gliding over from the spawn point.
        Camera().movingTime = Time::time;
        world.RunFor(1.0);
    }
    // Goes behind the player and lets the orbit settle.
    void GoBehind() {
        // The press itself switches the view, and its release does not switch back, so a short
        // press is enough.
        HoldKey(KeyCode::V, 0.05);
        // A failed ASSERT leaves only this helper, and the calling test carries on after it.
        ASSERT_TRUE(Camera().thirdPersonActive);
        world.RunFor(2.0);
    }
    // The distance from the camera to the point it orbits.
    float CameraToCentre() { return (Camera().transform().position() - Camera().targetPos2).magnitude(); }
};

TEST_F(CameraControlTest, TheToggleSwitchesOnPressReturnsOnATapAndOrbitsOnAHold) {
    LoadAt({0.0f, 1.0f, 5.0f});
    Key(KeyCode::V, true);
    world.RunFrames(1);
    EXPECT_TRUE(Camera().thirdPersonActive) << "behind at once on the press";
    world.RunFor(0.1);
    Key(KeyCode::V, false);
    world.RunFrames(1);
    EXPECT_TRUE(Camera().thirdPersonActive) << "the release of the press that switched does not switch back";
    EXPECT_FALSE(Camera().tpSwitching);
    world.RunFor(1.0);

    // A hold past the tap window orbits and, released, stays behind.
    Key(KeyCode::V, true);
    // 0.3 s is past the tap window, whereas the 0.1 s press further down still counts as a tap.
    world.RunFor(0.3);
    EXPECT_TRUE(Camera().rotating);
    world.RunFor(0.4);
    Key(KeyCode::V, false);
    world.RunFrames(1);
    EXPECT_FALSE(Camera().rotating);
    EXPECT_TRUE(Camera().thirdPersonActive);
    EXPECT_FALSE(Camera().tpSwitching);

    // A tap behind the player comes back to the eye, through the switching state.
    HoldKey(KeyCode::V, 0.1);
    EXPECT_TRUE(Camera().tpSwitching);
    // The return is a movement that takes several frames, so the test waits for its end, for two
    // seconds at most.
    EXPECT_TRUE(world.RunUntil([&] { return !Camera().thirdPersonActive; }, 2.0));
    EXPECT_FALSE(Camera().tpSwitching);
    // The look component takes over the change of view after the camera, hence the extra frames
    // before it is read.
    world.RunFrames(2);
    EXPECT_FALSE(Look().thirdPerson);
    EXPECT_NEAR((Camera().transform().position() - Look().transform().position()).magnitude(), 0.0f, 1e-4f);
}

TEST_F(CameraControlTest, NoSwitchWhereTheSceneAllowsOnlyOneView) {
    LoadAt({0.0f, 1.0f, 5.0f});
    Camera().allowThirdPerson = false;
    HoldKey(KeyCode::V, 0.1);
    EXPECT_FALSE(Camera().thirdPersonActive);

    Camera().allowThirdPerson = true;
    // With first person forbidden, the first tap still goes behind, and the second, which would
    // normally return, has to leave the view there.
    Camera().allowFirstPerson = false;
    HoldKey(KeyCode::V, 0.1);
    world.RunFor(0.5);
    HoldKey(KeyCode::V, 0.1);
    world.RunFor(1.0);
    EXPECT_TRUE(Camera().thirdPersonActive) << "no way back to first person";
}

TEST_F(CameraControlTest, TheFirstPersonCameraFollowsTheEye) {
    LoadAt({3.0f, 1.0f, 5.0f});
    // The eye is the body's position raised by the walker's midPos, which the test can change
    // freely because the walker is off.
    const Vector3 eye = player->transform().position() + Vector3(0.0f, Walker().midPos, 0.0f);
    EXPECT_NEAR((Camera().transform().position() - eye).magnitude(), 0.0f, 1e-3f);
    const float lowered = player->transform().position().y + 0.2f;
    Walker().midPos = 0.2f;  // a crouch lowers the eye, smoothly
    world.RunFrames(1);
    // After one frame the camera must still be above the new height; a camera that jumped down at
    // once would fail here.
    EXPECT_GT(Camera().transform().position().y, lowered + 1e-3f);
    world.RunFor(1.0);
    EXPECT_NEAR(Camera().transform().position().y, lowered, 1e-3f);
}

TEST_F(CameraControlTest, AfterTheWorldShiftsTheCameraSnapsToThePlayerInsteadOfSweeping) {
    LoadAt({3.0f, 1.0f, 5.0f});
    world.RunFor(1.0);  // past the placement snap: the follow smooths again
    auto* recenter = player->GetComponent<WorldRecenter>();
    ASSERT_NE(recenter, nullptr);
    auto cameraLag = [&] {
        const Vector3 eye = player->transform().position() + Vector3(0.0f, Walker().midPos, 0.0f);
        return (Camera().transform().position() - eye).magnitude();
    };
    // Moves the player without a recentre, as a teleport by the game would. More than 1 m of the
    // 40 m must still be open after one frame, which shows that smoothing is active.
    player->transform().SetPosition(player->transform().position() + Vector3(40.0f, 0.0f, 0.0f));
    world.RunFrames(1);
    EXPECT_GT(cameraLag(), 1.0f) << "a player moved by the game is followed smoothly";
    // The lag has to close before the shift, or the leftover distance would spoil the check for
    // zero below.
    world.RunFor(2.0);

    recenter->Shift(Vector3(-40.0f, 0.0f, 0.0f));
    // Shift is called directly, so the test also sets the time of the shift, before the next frame
    // lets the camera react to it.
    recenter->worldRecenterTime = Time::time;
    world.RunFrames(1);
    EXPECT_NEAR(cameraLag(), 0.0f, 1e-3f) << "the camera keeps its place relative to the shifted world";
}

TEST_F(CameraControlTest, AScopedWeaponZoomedBehindThePlayerAimsFromTheEyeUntilTheZoomEnds) {
    LoadAt({0.0f, 1.0f, 5.0f});
    WeaponBehavior& weapon = *Camera().PlayerWeaponsComponent->CurrentWeaponBehaviorComponent;
    GoBehind();
    player->ChangeZoomState(true);
    world.RunFrames(2);
    EXPECT_TRUE(Camera().thirdPersonActive) << "a weapon with open sights aims from behind";
    player->ChangeZoomState(false);
    world.RunFrames(2);

    // Changed between two zooms, so the same weapon takes the other path when the next zoom
    // begins.
    weapon.fpZoomForTp = true;
    player->ChangeZoomState(true);
    world.RunFrames(2);
    EXPECT_FALSE(Camera().thirdPersonActive);
    // The flag is set while the zoom has borrowed the eye's view, and is cleared once the camera
    // is behind the player again.
    EXPECT_TRUE(Camera().tpScopeState);
    world.RunFor(0.5);
    EXPECT_FALSE(Camera().thirdPersonActive) << "it stays at the eye while zoomed";
    player->ChangeZoomState(false);
    world.RunFrames(2);
    EXPECT_TRUE(Camera().thirdPersonActive) << "and goes back behind when the zoom ends";
    EXPECT_FALSE(Camera().tpScopeState);
}

TEST_F(CameraControlTest, TheOrbitPullsInFrontOfAWallBehindThePlayer) {
    // The south wall's face is at z = -19.8, 2.8 m behind the body, nearer than the orbit's distance.
    LoadAt({0.0f, 1.0f, -17.0f});
    GoBehind();
    // currentDistance is the correction for obstacles: 0 in the open and negative when the camera
    // is pulled in.
    EXPECT_LT(Camera().currentDistance, -1.0f);
    EXPECT_GT(Camera().transform().position().z, -19.8f + Camera().sphereSizeTpCol * 0.5f)
        << "the camera stays on the player's side of the wall";
    // The wall is 2.8 m away; 0.6 allows for the orbit's centre lying higher than the body and off
    // its axis.
    EXPECT_LT(CameraToCentre(), 2.8f + 0.6f);
}

TEST_F(CameraControlTest, InTheOpenAndBehindAPickupTheOrbitKeepsItsDistance) {
    LoadAt({0.0f, 1.0f, 5.0f});
    GoBehind();
    EXPECT_NEAR(Camera().currentDistance, 0.0f, 1e-3f);
    // Without an obstacle the orbit settles at 0.65 of maxZoom.
    EXPECT_NEAR(Camera().smoothedDistance, Camera().maxZoom * 0.65f, 1e-2f);

    auto& pickup = CreatePrimitiveObject(PrimitiveType::Box, Color::white, "Crate Pickup");
    pickup.tag = "Usable";
    // The box stands behind the orbit's centre, across the line to the camera. Only its tag
    // changes between the two checks, so the tag alone decides whether it counts as an obstacle.
    pickup.transform().SetPosition(Camera().targetPos2 + Vector3(0.5f, 0.0f, -3.0f));
    pickup.transform().SetLocalScale({3.0f, 3.0f, 0.5f});
    pickup.AddComponent<BoxCollider>();
    world.RunFor(1.0);
    EXPECT_NEAR(Camera().currentDistance, 0.0f, 1e-3f) << "pickups never pull the camera in";
    pickup.tag = "Untagged";
    world.RunFor(1.0);
    EXPECT_LT(Camera().currentDistance, -2.0f) << "the same box as a wall does";
}

TEST_F(CameraControlTest, ALongFallOrAJumpEndsInALandingDipAndAShortStepDoesNot) {
    LoadAt({0.0f, 1.0f, 5.0f});
    auto& sights = *player->IronsightsComponent;
    // A short drop: no dip.
    Walker().grounded = false;
    Walker().fallingDistance = 0.8f;
    // The frames in the air must run before grounded is set again, or the camera would never see a
    // change from air to ground.
    world.RunFrames(5);
    Walker().grounded = true;
    Walker().fallingDistance = 0.0f;
    world.RunFrames(5);
    EXPECT_FLOAT_EQ(Camera().landValue, 0.0f);
    // A jump: the dip goes down for half its time, then back, and is over after landTime.
    Walker().grounded = false;
    // fallingDistance stays 0 here, so the dip is due to the jump and not to the depth of a fall.
    Walker().jumping = true;
    world.RunFrames(5);
    Walker().jumping = false;
    Walker().grounded = true;
    // 0.45 of landTime lies shortly before the turning point at half time, where the dip is near
    // its deepest. The further 0.6 makes 1.05, just past the end.
    world.RunFor(Camera().landTime * 0.45);
    EXPECT_LT(Camera().landValue, -0.05f);
    // The weapon sights follow the same dip at 0.3 of its size.
    EXPECT_FLOAT_EQ(sights.jumpAmt, Camera().landValue * 0.3f);
    world.RunFor(Camera().landTime * 0.6);
    EXPECT_FLOAT_EQ(Camera().landValue, 0.0f);
    EXPECT_FLOAT_EQ(sights.jumpAmt, 0.0f);
}

}  // namespace
