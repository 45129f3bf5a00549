/*
 * Drives the player's rig with scripted look input and checks two ways the weapon departs from the
 * view: the sideways swing read from Sights().side, and the pivot's own turn, read in degrees
 * through PivotYaw and PivotPitch. A test loads the rig, sets flags on the pivot, player, walker
 * or weapon, and in most cases runs frames so the components can react before it reads them. Look
 * input stays in force from frame to frame until it is cleared, so a turn ends by setting it back
 * to zero.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/math/Mathf.h"
#include "platform/ui/Image.h"
#include "tests/player/weapons/viewmodel/ViewModelTestWorld.h"

// The weapon's swing behind turns of the view, and its free aim inside the dead zone.
namespace {

class WeaponSwayTest : public ViewModelTestWorld {
protected:
    /// Turns the view by `lookX` a frame for `frames` frames.
    void Turn(float lookX, int frames) {
        for (int i = 0; i < frames; ++i) {
            Input().lookX = lookX;
            world.RunFrames(1);
        }
        // Left set, the input would go on turning the view through the frames a test runs next,
        // and the swing could not settle.
        Input().lookX = 0.0f;
    }
    // Euler angles may come back in the range 0 to 360, so DeltaAngle folds them into a signed
    // turn: 312 degrees reads as -48, which is what the dead zone cases compare with.
    float PivotYaw() { return Mathf::DeltaAngle(0.0f, Pivot().transform().localEulerAngles().y); }
    float PivotPitch() { return Mathf::DeltaAngle(0.0f, Pivot().transform().localEulerAngles().x); }
};

TEST_F(WeaponSwayTest, ATurnSwingsTheWeaponTheOtherWayUpToItsLimitAndItSettlesAfter) {
    struct Case {
        const char* what;
        bool zoomed;
        bool sprinting;
        float limit;
    };
    // Unzoomed the swing reaches 0.035 of the weapon's sway, sprinting 0.02; aiming halves the sway and
    // uses 0.025.
    const Case cases[] = {{"from the hip", false, false, 0.035f},
                          {"sprinting", false, true, 0.02f},
                          {"aiming", true, false, 0.0125f}};
    LoadRig();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player->zoomed = c.zoomed;
        Walker().sprintActive = c.sprinting;
        // Lets the new zoom or sprint state take hold with no look input before the turn is
        // measured.
        world.RunFor(1.0);
        Turn(8.0f, 20);
        EXPECT_NEAR(Sights().side, -c.limit, 1e-5f) << "a quick turn right swings the weapon left, capped";
        // Turning back has to carry the swing across its whole range within 20 frames; when
        // aiming, that is from -0.0125 to 0.0125.
        Turn(-8.0f, 20);
        EXPECT_NEAR(Sights().side, c.limit, 1e-5f);
        world.RunFor(1.0);
        EXPECT_NEAR(Sights().side, 0.0f, 1e-5f);
        EXPECT_NEAR(Sights().raise, 0.0f, 1e-5f);
    }
}

TEST_F(WeaponSwayTest, ASmallTurnSwingsInProportion) {
    LoadRig();
    world.RunFor(1.0);
    Look().sensitivityAmt = 1.0f;
    Turn(0.1f, 10);
    // Read straight after the turn, with no frame run on zero input, because the swing would
    // already be falling back to the middle.
    const float small = Sights().side;
    Turn(0.2f, 10);
    const float twice = Sights().side;
    EXPECT_LT(small, 0.0f);
    EXPECT_GT(small, -0.035f) << "inside the cap";
    // The swing is negative here, so -small keeps the tolerance positive: a small swing of -0.010
    // lets the doubled one lie between -0.021 and -0.019.
    EXPECT_NEAR(twice, 2.0f * small, 0.1f * -small);
}

// One push of the look input and where it must leave weapon and view after ten frames, in degrees.
// For "right", frames one to four bring the weapon to 40; the fifth would make 50, past 48, so the
// weapon stops at 48 and the view takes the full 10 of that frame and the five after it, 60 in
// all. "Down" has room for one frame only, so the view gets nine, or -90.
struct DeadZoneCase {
    const char* what;
    float lookX;
    float lookY;
    float yaw;
    float pitch;
    /// The view's turn over ten frames: every frame from the one that would pass the edge.
    float viewTurn;
};

class DeadZoneTest : public WeaponSwayTest, public ::testing::WithParamInterface<DeadZoneCase> {};

// The rifle's dead zone: 48 degrees either side, 31 up, 12 down (negative pitch is up).
INSTANTIATE_TEST_SUITE_P(EachEdge, DeadZoneTest,
                         ::testing::Values(DeadZoneCase{"right", 10.0f, 0.0f, 48.0f, 0.0f, 60.0f},
                                           DeadZoneCase{"left", -10.0f, 0.0f, -48.0f, 0.0f, -60.0f},
                                           DeadZoneCase{"up", 0.0f, 10.0f, 0.0f, -31.0f, 70.0f},
                                           DeadZoneCase{"down", 0.0f, -10.0f, 0.0f, 12.0f, -90.0f}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_P(DeadZoneTest, InsideTheZoneTheWeaponTurnsAndAtItsEdgeTheViewDoes) {
    const DeadZoneCase& c = GetParam();
    LoadRig();
    Look().sensitivityAmt = 1.0f;
    Pivot().deadzoneLooking = true;
    world.RunFrames(2);
    // The view need not start at zero, so only its change from here is compared.
    const float startX = Look().rotationX;
    const float startY = Look().rotationY;
    Input().lookX = c.lookX;
    Input().lookY = c.lookY;
    // One frame moves 10 degrees, less than even the narrowest edge of 12, so in all four cases
    // the view must not have moved yet.
    world.RunFrames(1);
    EXPECT_EQ(Look().rotationX, startX) << "inside the zone the view holds still";
    EXPECT_EQ(Look().rotationY, startY);
    world.RunFrames(9);
    Input().lookX = Input().lookY = 0.0f;
    EXPECT_NEAR(PivotYaw(), c.yaw, 0.01f) << "the weapon stops at the edge";
    EXPECT_NEAR(PivotPitch(), c.pitch, 0.01f);
    // Each case pushes along one axis only, and this picks the view angle belonging to that axis.
    const float turned = c.lookX != 0.0f ? Look().rotationX - startX : Look().rotationY - startY;
    EXPECT_NEAR(turned, c.viewTurn, 0.01f) << "past the edge the view turns";
}

TEST_F(WeaponSwayTest, LeavingFreeAimTheWeaponComesBackToTheMiddle) {
    LoadRig();
    Pivot().deadzoneLooking = true;
    world.RunFrames(2);
    Input().lookX = 5.0f;
    // Four frames of 5 degrees give 20, well inside the 48 degree edge, so the weapon takes the
    // whole turn.
    world.RunFrames(4);
    Input().lookX = 0.0f;
    ASSERT_NEAR(PivotYaw(), 20.0f, 0.01f);
    Pivot().deadzoneLooking = false;
    world.RunFor(2.0);
    EXPECT_NEAR(PivotYaw(), 0.0f, 0.05f);
    EXPECT_FALSE(Look().dzAiming) << "the view moves again";
}

TEST_F(WeaponSwayTest, AimingFreelyNeedsAWideZoomAndASprintSuspendsIt) {
    LoadRig();
    Pivot().deadzoneZooming = true;
    player->zoomed = true;
    world.RunFrames(2);
    EXPECT_TRUE(Pivot().deadzoneLooking);
    EXPECT_TRUE(Sights().dzAiming);
    EXPECT_TRUE(player->dzAiming);
    Weapon().zoomFOV = 12.0f;  // a scope narrower than free aim allows
    world.RunFrames(2);
    EXPECT_FALSE(Pivot().deadzoneLooking);
    EXPECT_FALSE(Sights().dzAiming);
    // The wide zoom is put back first, so that the guard alone accounts for free aim staying off.
    Weapon().zoomFOV = 40.0f;
    Weapon().zoomIsBlock = true;
    world.RunFrames(2);
    EXPECT_FALSE(Pivot().deadzoneLooking) << "a raised guard does not aim";

    Weapon().zoomIsBlock = false;
    // Zoomed free aim is switched off before deadzoneLooking is set by hand, which leaves the
    // sprint as the one thing that can clear it below.
    Pivot().deadzoneZooming = false;
    player->zoomed = false;
    Pivot().deadzoneLooking = true;
    world.RunFrames(2);
    Walker().sprintActive = true;
    world.RunFrames(2);
    EXPECT_FALSE(Pivot().deadzoneLooking) << "no free aim on the run";
    Walker().sprintActive = false;
    Weapon().recoveryTime = Time::time;
    world.RunFrames(2);
    EXPECT_FALSE(Pivot().deadzoneLooking) << "not before the weapon recovered";
    // Nothing sets deadzoneLooking again after the sprint cleared it: the pivot has to bring it
    // back by itself once recoveryTimeAmt has passed, with 0.15 s of margin.
    world.RunFor(Weapon().recoveryTimeAmt + 0.15);
    EXPECT_TRUE(Pivot().deadzoneLooking);
}

TEST_F(WeaponSwayTest, ThePauseMenuSwitchesFreeAimWhenAimingAndResetsTheCrosshair) {
    LoadRig();
    Image& crosshair = *player->reticleObj->GetComponent<Image>();
    player->reticleColor = Color(0.2f, 0.9f, 0.3f, 0.8f);
    // White with zero alpha differs from reticleColor in every channel. No frame runs in this
    // test, so a match can only come from the toggle call itself.
    crosshair.SetColor(Color(1, 1, 1, 0));
    Pivot().deadzoneLooking = true;
    Pivot().ToggleDeadzoneZooming();
    EXPECT_TRUE(Pivot().deadzoneZooming);
    EXPECT_FALSE(Pivot().deadzoneLooking);
    EXPECT_EQ(crosshair.color(), player->reticleColor);
    Pivot().ToggleDeadzoneZooming();
    EXPECT_FALSE(Pivot().deadzoneZooming);
    EXPECT_FALSE(Pivot().wasDeadzoneZooming);
    Pivot().ToggleSwayLeadingMode();
    EXPECT_TRUE(Pivot().swayLeadingMode);
}

TEST_F(WeaponSwayTest, LeadingTheViewTheWeaponPointsAheadAndTheCrosshairFollowsIt) {
    LoadRig();
    Pivot().ToggleSwayLeadingMode();
    world.RunFrames(2);
    EXPECT_TRUE(player->raycastCrosshair);
    EXPECT_EQ(sway->swayAmount, 0.0f) << "the weapon leads instead of lagging";
    Input().lookX = 2.0f;
    world.RunFrames(10);
    EXPECT_GT(PivotYaw(), 0.5f) << "the weapon turns ahead of the view";
    Input().lookX = 0.0f;
    world.RunFor(2.0);
    EXPECT_NEAR(PivotYaw(), 0.0f, 0.05f);
    // Leading mode is still on at this point, so the zoom alone brings the swing back.
    player->zoomed = true;
    world.RunFrames(2);
    EXPECT_EQ(sway->swayAmount, 1.0f) << "aiming, the swing comes back";
    Pivot().ToggleSwayLeadingMode();
    world.RunFrames(1);
    EXPECT_FALSE(player->raycastCrosshair);
}

}  // namespace
