/*
 * Checks that readRig copies button, stance and view state from the player's input, motor, camera
 * and look parts into the readings the weapon works from. Each case pairs a change on the owning
 * part with a test of the matching reading. The hook is called directly, before and after the
 * change, so no frame has to run in between.
 */
#include <functional>
#include <vector>

#include "player/camera/CameraControl.h"
#include "player/camera/SmoothMouseLook.h"
#include "tests/player/PlayerTestWorld.h"

namespace {

class WeaponRigReadingsTest : public PlayerTestWorld {};

struct ReadingCase {
    const char* name;
    std::function<void(FPSPlayer&)> set;
    // Answers yes or no for flags and numbers alike. The numbers can be compared exactly, because
    // they are copied and not computed.
    std::function<bool(const WeaponBehavior::RigReadings&)> read;
};

// Each button, stance and view reading reaches the rig's weapon from the part that owns it.
TEST_F(WeaponRigReadingsTest, TheWeaponReadsEachButtonAndStanceFromItsOwner) {
    using Rig = WeaponBehavior::RigReadings;
    const std::vector<ReadingCase> cases = {
        {"fire press", [](FPSPlayer& p) { p.InputComponent->firePress = true; },
         [](const Rig& r) { return r.firePress; }},
        {"reload", [](FPSPlayer& p) { p.InputComponent->reloadPress = true; },
         [](const Rig& r) { return r.reloadPress; }},
        {"melee", [](FPSPlayer& p) { p.InputComponent->meleePress = true; },
         [](const Rig& r) { return r.meleePress; }},
        {"fire mode", [](FPSPlayer& p) { p.InputComponent->fireModePress = true; },
         [](const Rig& r) { return r.fireModePress; }},
        {"pad up", [](FPSPlayer& p) { p.InputComponent->xboxDpadUpPress = true; },
         [](const Rig& r) { return r.padUpPress; }},
        {"flashlight", [](FPSPlayer& p) { p.InputComponent->flashlightPress = true; },
         [](const Rig& r) { return r.flashlightPress; }},
        {"zoom press", [](FPSPlayer& p) { p.InputComponent->zoomPress = true; },
         [](const Rig& r) { return r.zoomPress; }},
        {"grenade held", [](FPSPlayer& p) { p.InputComponent->grenadeHold = true; },
         [](const Rig& r) { return r.grenadeHold; }},
        {"zoomed", [](FPSPlayer& p) { p.zoomed = true; }, [](const Rig& r) { return r.zoomed; }},
        {"moving", [](FPSPlayer& p) { p.FPSWalkerComponent->moving = true; },
         [](const Rig& r) { return r.moving; }},
        {"sprint reload", [](FPSPlayer& p) { p.FPSWalkerComponent->sprintReload = true; },
         [](const Rig& r) { return r.sprintReload; }},
        {"cancelled sprint", [](FPSPlayer& p) { p.FPSWalkerComponent->cancelSprint = true; },
         [](const Rig& r) { return r.cancelSprint; }},
        {"carrying", [](FPSPlayer& p) { p.FPSWalkerComponent->holdingObject = true; },
         [](const Rig& r) { return r.holdingObject; }},
        {"falling", [](FPSPlayer& p) { p.FPSWalkerComponent->fallingDistance = 2.0f; },
         [](const Rig& r) { return r.fallingDistance == 2.0f; }},
        {"strafe", [](FPSPlayer& p) { p.FPSWalkerComponent->inputX = -1.0f; },
         [](const Rig& r) { return r.inputX == -1.0f; }},
        {"climbing with the gun lowered",
         [](FPSPlayer& p) {
             // The single climbLowered reading is drawn from two motor flags, so both are set
             // here; the last test covers climbing without the second.
             p.FPSWalkerComponent->climbing = true;
             p.FPSWalkerComponent->lowerGunForClimb = true;
         },
         [](const Rig& r) { return r.climbLowered; }},
        {"look pitch", [](FPSPlayer& p) { p.MouseLookComponent->inputY = -72.0f; },
         [](const Rig& r) { return r.lookPitch == -72.0f; }},
        {"camera orbiting", [](FPSPlayer& p) { p.CameraControlComponent->rotating = true; },
         [](const Rig& r) { return r.cameraRotating; }},
    };
    for (const ReadingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Loads the level again for each case, so that a flag set by an earlier case can't satisfy
        // a later one.
        Load(LevelSelectionNew::ASSAULT);
        WeaponBehavior& weapon = Weapon();
        // Stops the test if the rig was never linked, before the hook is called.
        ASSERT_TRUE(weapon.readRig);
        weapon.readRig(weapon.rig);
        // Without this check a reading that is true from the start would pass, even if it were
        // never copied from its owner.
        EXPECT_FALSE(c.read(weapon.rig)) << "not yet";
        c.set(*player);
        // The readings are a snapshot: the change on the player reaches the weapon only when they
        // are read again.
        weapon.readRig(weapon.rig);
        EXPECT_TRUE(c.read(weapon.rig));
    }
}

TEST_F(WeaponRigReadingsTest, ClimbingWithTheGunUpIsNoLoweredGun) {
    Load(LevelSelectionNew::ASSAULT);
    Walker().climbing = true;
    // Climbing alone must not lower the weapon, as PoseGate treats a lowered climb differently
    // from other poses.
    Walker().lowerGunForClimb = false;
    Weapon().readRig(Weapon().rig);
    EXPECT_FALSE(Weapon().rig.climbLowered);
}

}  // namespace
