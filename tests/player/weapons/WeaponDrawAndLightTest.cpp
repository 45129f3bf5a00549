/*
 * Checks what drawing a weapon does to its ready time, reload, angles, light and model, and how
 * the model rolls while a zoom blocks. Three fixtures build on WeaponTestWorld: a test arms the
 * rig, changes fields of the weapon, then draws it or runs frames and reads the result. Sounds are
 * checked through the start log of the null audio system, shots through the rounds gone from the
 * clip. The PlayerWeaponsComponent switching flag decides whether a draw counts as a weapon
 * switch, so it has to be set before the draw and cleared before the trigger is pulled.
 */
#include <stdexcept>

#include "platform/math/Mathf.h"
#include "platform/render/Light.h"
#include "player/camera/CameraControl.h"
#include "player/weapons/PlayerWeapons.h"
#include "tests/player/weapons/WeaponTestWorld.h"

namespace {

// The rig's rifle drawn again in the middle of the level, as a weapon switch does.
class WeaponDrawTest : public WeaponTestWorld {
protected:
    AudioClipRef ready = AudioClip::Create("ready", 441, 1, 44100);

    // The sound and the time go in after LoadArmed, so that they belong to the weapon the test
    // then draws.
    void LoadForDraw() {
        LoadArmed();
        Weapon().readySnd = ready;
        Weapon().readyTime = 0.6f;
    }
    // The flag stays up across the disable and the enable, so the enable runs as part of a switch.
    // It is lowered again at the end because Fire() refuses while switching is set.
    void Draw() {
        player->PlayerWeaponsComponent->switching = true;
        Weapon().SetEnabled(false);
        Weapon().SetEnabled(true);
        player->PlayerWeaponsComponent->switching = false;
    }
    int ReadySounds() const {
        int sounds = 0;
        for (const auto& record : AudioSystem::Null()->Started())
            sounds += record.voice.clip == ready;
        return sounds;
    }
    // Counts from a full clip of 30, so it holds only while the test has neither changed
    // bulletsLeft nor let a reload finish.
    int Fired() { return 30 - Weapon().bulletsLeft; }
    // Seconds from now to the first shot the weapon lets go, pulling every frame.
    float FirstShotAfter() {
        const float from = Time::time;
        // The trigger is pulled before the count is checked, so a weapon that is ready at once
        // gives a time near zero. A weapon that never fires runs to the 3 s limit, which fails
        // every expectation made on this result.
        world.RunUntil(
            [&] {
                Weapon().Fire();
                return Fired() > 0;
            },
            3.0);
        return Time::time - from;
    }
};

TEST_F(WeaponDrawTest, ADrawnWeaponTakesItsReadyTimeWithOneReadySound) {
    LoadForDraw();
    Draw();
    // The inventory draws the weapon it enabled once more in the same frame.
    Weapon().InitializeWeapon();
    // The second draw ran with switching already cleared. It must neither play the sound again nor
    // cut the running 0.6 s short, although a lone draw without a switch has no ready time.
    EXPECT_EQ(ReadySounds(), 1);
    EXPECT_NEAR(FirstShotAfter(), 0.6f, 0.05f);
}

TEST_F(WeaponDrawTest, AfterAnOffhandThrowTheDrawIsQuickerAndSilent) {
    LoadForDraw();
    Weapon().isOffhandThrow = true;
    Draw();
    // The draw uses the flag up, so the quick, silent draw applies once. The wait is 0.6 * 0.4 =
    // 0.24 s, accepted between 0.19 and 0.29 s.
    EXPECT_FALSE(Weapon().isOffhandThrow);
    EXPECT_EQ(ReadySounds(), 0);
    EXPECT_NEAR(FirstShotAfter(), 0.6f * 0.4f, 0.05f);
}

TEST_F(WeaponDrawTest, DrawingStopsAReloadAndSnapsTheGunToItsAngles) {
    LoadForDraw();
    WeaponBehavior& weapon = Weapon();
    weapon.bulletsLeft = 10;
    // Asserted because the checks below would prove nothing if no reload had started.
    ASSERT_TRUE(weapon.CheckForReload());
    weapon.gunAnglesTarget = Vector3(0.0f, 12.0f, 0.0f);
    player->PlayerWeaponsComponent->switching = true;
    // Calls the draw directly instead of through Draw(), so the stopped reload is the work of
    // InitializeWeapon and not of disabling the weapon.
    weapon.InitializeWeapon();
    player->PlayerWeaponsComponent->switching = false;
    EXPECT_FALSE(player->IronsightsComponent->reloading);
    EXPECT_EQ(weapon.gunAngles, weapon.gunAnglesTarget);
    world.RunFor(2.5);
    EXPECT_EQ(weapon.bulletsLeft, 10) << "the stopped reload never completes";
}

// Without a switch (the level's own first weapon) the draw has no ready time.
TEST_F(WeaponDrawTest, WithoutASwitchTheWeaponIsReadyAtOnce) {
    // This also sets a ready time of 0.6 s, so a first shot within 0.1 s shows that the draw did
    // not apply it.
    LoadForDraw();
    Weapon().SetEnabled(false);
    Weapon().SetEnabled(true);
    EXPECT_EQ(ReadySounds(), 0);
    EXPECT_LT(FirstShotAfter(), 0.1f);
}

// A shot that fails inside costs that shot only: the trigger goes on.
TEST_F(WeaponDrawTest, AFailingShotDoesNotStopTheTrigger) {
    LoadForDraw();
    Board(10.0f);
    WeaponBehavior& weapon = Weapon();
    // Takes the place of the hit handler, so every shot that strikes the board throws from inside
    // the firing code.
    weapon.hitObject = [](const RaycastHit&, const Vector3&, bool) {
        throw std::runtime_error("hit failed");
    };
    weapon.rig.fireHold = true;
    world.RunFor(0.5);
    weapon.rig.fireHold = false;
    // Half a second at one shot per 0.1 s leaves room for about five. Needing three proves that
    // shots still follow one that threw.
    EXPECT_GE(Fired(), 3);
    EXPECT_TRUE(world.Logged(LogLevel::Warning, "hit failed"));
}

// Behind the player the weapon model shrinks out of the camera's way and draws quicker; back in first person
// it has its own size again.
TEST_F(WeaponDrawTest, InThirdPersonTheModelShrinksAndComesBackAfterwards) {
    LoadForDraw();
    WeaponBehavior& weapon = Weapon();
    auto& model = GameObject::Create("Weapon Model");
    model.transform().SetParent(&weapon.transform(), false);
    // Three different factors, so a restore that scaled all axes alike would be noticed.
    model.transform().SetLocalScale({1.0f, 2.0f, 3.0f});
    weapon.weaponMesh = &model;
    // This is the size the weapon returns to, so it has to be recorded before third person shrinks
    // the model.
    weapon.initialWeaponMeshScale = model.transform().localScale();
    player->CameraControlComponent->thirdPersonActive = true;
    world.RunFrames(1);
    EXPECT_LT(model.transform().localScale().magnitude(), 0.01f);
    // 0.6 * 0.2 = 0.12 s, set by the frame update without a new draw.
    EXPECT_FLOAT_EQ(weapon.readyTimeAmt, 0.6f * 0.2f);
    player->CameraControlComponent->thirdPersonActive = false;
    world.RunFrames(1);
    EXPECT_EQ(model.transform().localScale(), Vector3(1.0f, 2.0f, 3.0f));
}

// The weapon light: a spot at the camera facing along its base, toggled by the flashlight button with a
// click.
class WeaponLightTest : public WeaponTestWorld {
protected:
    AudioClipRef click = AudioClip::Create("click", 441, 1, 44100);
    Light* spot = nullptr;
    Light* bulb = nullptr;
    GameObject* cone = nullptr;
    GameObject* base = nullptr;

    void LoadLight() {
        LoadArmed();
        WeaponBehavior& weapon = Weapon();
        // The light switch clicks with the weapon's noammoSnd, so that is the slot Clicks() has to
        // watch.
        weapon.noammoSnd = click;
        weapon.useLight = true;
        base = &GameObject::Create("Light Base");
        // Turned off the axes, so that facing along the base differs from an unrotated forward.
        base->transform().SetRotation(Quaternion::Euler(10.0f, 20.0f, 0.0f));
        weapon.lightBaseObj = &base->transform();
        spot = &GameObject::Create("Spot").AddComponent<Light>();
        spot->type = LightType::Spot;
        bulb = &GameObject::Create("Bulb").AddComponent<Light>();
        bulb->type = LightType::Point;
        cone = &GameObject::Create("Cone");
        weapon.spot = spot;
        weapon.point = bulb;
        weapon.lightConeMesh = cone;
        weapon.lightOn = false;
        // Comes last because the draw is what applies lightOn to the lights and the cone, so they
        // must be wired up by then.
        weapon.InitializeWeapon();
    }
    int Clicks() const {
        int clicks = 0;
        for (const auto& record : AudioSystem::Null()->Started())
            clicks += record.voice.clip == click;
        return clicks;
    }
    // The member pointer lets one helper press any button of the rig. The reading is true for one
    // frame and false for the next, so two calls count as two separate presses.
    void Press(bool WeaponBehavior::RigReadings::*button) {
        Weapon().rig.*button = true;
        world.RunFrames(1);
        Weapon().rig.*button = false;
        world.RunFrames(1);
    }
};

TEST_F(WeaponLightTest, TheDrawAppliesTheLightAndTheButtonTogglesIt) {
    LoadLight();
    EXPECT_FALSE(spot->enabled());
    EXPECT_FALSE(bulb->enabled());
    EXPECT_FALSE(cone->activeSelf());
    Press(&WeaponBehavior::RigReadings::flashlightPress);
    EXPECT_TRUE(Weapon().lightOn);
    EXPECT_TRUE(spot->enabled());
    EXPECT_TRUE(bulb->enabled());
    EXPECT_TRUE(cone->activeSelf());
    EXPECT_EQ(Clicks(), 1);
    Press(&WeaponBehavior::RigReadings::flashlightPress);
    EXPECT_FALSE(Weapon().lightOn);
    EXPECT_FALSE(spot->enabled());
    // The count runs from the start of the log, so 2 means one click for switching on and one for
    // switching off.
    EXPECT_EQ(Clicks(), 2);
}

TEST_F(WeaponLightTest, TheZoomButtonTogglesOnlyWhereTheWeaponSaysSo) {
    LoadLight();
    Press(&WeaponBehavior::RigReadings::zoomPress);
    EXPECT_FALSE(Weapon().lightOn);
    // The same press is repeated with only this flag changed, so the flag alone accounts for the
    // light coming on.
    Weapon().useZoomSwitch = true;
    Press(&WeaponBehavior::RigReadings::zoomPress);
    EXPECT_TRUE(Weapon().lightOn);
}

TEST_F(WeaponLightTest, TheSpotSitsAtTheCameraAlongItsBaseOrTurnedAround) {
    for (const bool flipped : {false, true}) {
        SCOPED_TRACE(flipped ? "turned around" : "along the base");
        LoadLight();
        Weapon().flipLightFacing = flipped;
        world.RunFrames(1);
        const Transform& camera = *player->mainCamTransform;
        EXPECT_LT(Vector3::Distance(spot->transform().position(), camera.position()), 1e-3f);
        const Vector3 facing = base->transform().forward() * (flipped ? -1.0f : 1.0f);
        // A dot product above 0.999 allows about 2.5 degrees between the two directions.
        EXPECT_GT(Vector3::Dot(spot->transform().forward(), facing), 0.999f);
    }
}

// The roll: a zoom that blocks turns the weapon over to its block roll, and a shot brings it back.
class WeaponRollTest : public WeaponTestWorld {};

TEST_F(WeaponRollTest, ABlockingZoomRollsTheModelAroundItsMuzzleAndAShotLevelsIt) {
    LoadArmed();
    WeaponBehavior& weapon = Weapon();
    auto& model = GameObject::Create("Weapon Model");
    model.transform().SetParent(&weapon.transform(), false);
    auto& muzzle = GameObject::Create("Shot Origin");
    muzzle.transform().SetParent(&model.transform(), false);
    // The height of 0.05 off the roll axis is what lets the test tell a turn about the muzzle from
    // a turn about the model's origin.
    muzzle.transform().SetLocalPosition({0.0f, 0.05f, 0.6f});
    weapon.weaponMesh = &model;
    weapon.shotOrigin = &muzzle.transform();
    weapon.showEffects = false;
    weapon.zoomIsBlock = true;
    weapon.blockRoll = 30.0f;
    // Stays set to the end, so the later levelling comes from the shots and not from leaving the
    // zoom.
    weapon.rig.zoomed = true;
    const Vector3 muzzleLocal = muzzle.transform().position() - weapon.transform().position();
    world.RunFor(1.0);
    EXPECT_NEAR(weapon.weapRollAmtSmoothed, 30.0f, 0.5f);
    EXPECT_NEAR(Mathf::DeltaAngle(model.transform().localEulerAngles().z, 30.0f), 0.0f, 1.0f);
    // Rolled 30 degrees about its own origin, the model would carry the muzzle 2 * 0.05 *
    // sin(15°), about 0.026, away. The limit of 0.005 therefore requires the model's position to
    // make up for the roll.
    EXPECT_LT(Vector3::Distance(muzzle.transform().position() - weapon.transform().position(), muzzleLocal),
              5e-3f)
        << "the model turns about its muzzle";

    // Firing on (a shot each 0.1 s, the fire rate) the weapon keeps level.
    weapon.rig.fireHold = true;
    world.RunFor(1.0);
    EXPECT_NEAR(weapon.weapRollAmtSmoothed, 0.0f, 0.5f);
    // DeltaAngle takes the short way round, so an angle of 359.8 counts as 0.2 degrees off level
    // and not as almost a full turn.
    EXPECT_NEAR(Mathf::DeltaAngle(model.transform().localEulerAngles().z, 0.0f), 0.0f, 1.0f);
}

}  // namespace
