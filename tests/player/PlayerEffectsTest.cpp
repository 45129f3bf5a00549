// The level fades, the revive, the pain flash, footsteps' landing clips and world recentring.
#include "platform/audio/ProceduralAudio.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "player/camera/SmoothMouseLook.h"
#include "player/effects/CameraSetup.h"
#include "player/effects/Footsteps.h"
#include "player/hud/LevelLoadFade.h"
#include "player/motor/WorldRecenter.h"
#include "tests/player/MotorTestWorld.h"

// Reaches the full-screen overlay through the player, so a test must have loaded a level first. An
// overlay alpha of 1 hides the view and 0 leaves it clear.
class PlayerEffectsTest : public MotorTestWorld {
protected:
    GameObject& Overlay() { return *player->levelLoadFadeObj; }
    LevelLoadFade& Fade() { return *Overlay().GetComponent<LevelLoadFade>(); }
    float OverlayAlpha() { return Overlay().GetComponent<Image>()->color().a; }
};

// Builds its own scene because Load runs half a second before returning, which would use up part
// of the black period being timed.
TEST_F(PlayerEffectsTest, TheLevelStartsBlackForEightTenthsThenClearsInOneAndAHalfSeconds) {
    PlayerRig::Register();
    SceneManager::RegisterScene("FadeTest", [] { WorldObjectsLevel::Build(); });
    ASSERT_TRUE(world.LoadScene("FadeTest"));
    player = FindObjectOfType<FPSPlayer>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(Overlay().layer, 14);
    world.RunUntil([] { return Time::timeSinceLevelLoad >= 0.75f; }, 2.0);
    EXPECT_FLOAT_EQ(OverlayAlpha(), 1.0f);
    // Halfway through the 1.5 s fade, 0.75 s after the black period ends, alpha should be 0.5. The
    // tolerance of 0.03 allows for the frame on which the wait ends.
    world.RunUntil([] { return Time::timeSinceLevelLoad >= 0.8f + 0.75f; }, 2.0);
    EXPECT_NEAR(OverlayAlpha(), 0.5f, 0.03f);
    EXPECT_TRUE(Overlay().activeSelf());
    // The fade is over at 0.8 + 1.5 = 2.3 s; the check comes 0.05 s later, when the overlay should
    // have switched itself off.
    world.RunUntil([] { return Time::timeSinceLevelLoad >= 0.8f + 1.55f; }, 2.0);
    EXPECT_FALSE(Overlay().activeSelf());
}

TEST_F(PlayerEffectsTest, TheReviveFadeRestoresAHundredHealthAndTheLookThenHidesAfterASecond) {
    Load();
    // With the half second from Load this passes the 2.3 s of the level's own opening fade, so the
    // overlay is free for the revive.
    world.RunFor(2.0);
    player->hitPoints = 0.0f;
    player->MouseLookComponent->SetEnabled(false);
    Fade().FadeAndLoadLevel(Color::black, 1.5f, false);
    world.RunFor(0.75);
    // At 0.75 of 1.5 s the overlay is half opaque and health is still zero: the revive waits for
    // the end of the fade and is not spread over it.
    EXPECT_NEAR(OverlayAlpha(), 0.5f, 0.03f);
    EXPECT_FLOAT_EQ(player->hitPoints, 0.0f);
    world.RunFor(0.8);
    EXPECT_FLOAT_EQ(player->hitPoints, 100.0f) << "a campaign revive, not a new bot-match life";
    EXPECT_TRUE(player->MouseLookComponent->enabled());
    EXPECT_TRUE(Body().freezeRotation());
    EXPECT_TRUE(Overlay().activeSelf());
    // The total is now 0.75 + 0.8 + 1.05 = 2.6 s, just past the 1.5 s fade and the one second the
    // overlay stays up afterwards.
    world.RunFor(1.05);
    EXPECT_FALSE(Overlay().activeSelf());
}

TEST_F(PlayerEffectsTest, ThePainFlashFadesAndReplaysOnTheNextActivation) {
    Load();
    GameObject& flash = *player->painFadeObj;
    const Image& image = *flash.GetComponent<Image>();
    // The second round shows that activating the object again restarts the flash; state left from
    // the first round would make it start clear or switch off early.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        player->painFadeColor = Color(0.7f, 0.0f, 0.0f, 0.4f);
        flash.SetActive(true);
        world.RunFrames(1);
        EXPECT_NEAR(image.color().a, 0.4f, 0.02f);
        // Clear at 0.75 s of flash time (0.65 s), done at three times that.
        world.RunFor(0.7);
        EXPECT_FLOAT_EQ(image.color().a, 0.0f);
        EXPECT_TRUE(flash.activeSelf());
        // About 2.05 s have passed since activation, beyond three times 0.65 s = 1.95 s. The
        // object stays active, though invisible, until then.
        world.RunFor(1.35);
        EXPECT_FALSE(flash.activeSelf());
    }
}

TEST_F(PlayerEffectsTest, LandingsTakeTheirClipFromTheGroundsTag) {
    Load();
    Footsteps& steps = *player->GetComponent<Footsteps>();
    // A real clip is needed for the last check: with the field left null, comparing it to landfx
    // could pass without any choice having been made.
    steps.metalLand = ProceduralAudio::Make(ClipRecipe{"metal land", ClipKind::Click, 0.1f, 900.0f});
    EXPECT_EQ(steps.LandingClip(nullptr), nullptr);
    GameObject* ground = GameObject::Find("Ground East");
    ASSERT_NE(ground, nullptr);
    // The tag has to be in place before the fall, because the landing is what reads it.
    ground->tag = "Metal";
    // Standing puts the body's centre at about 1 m, so this starts it roughly a metre above the
    // ground and makes it land.
    Place({4.0f, 2.0f, 4.0f});
    world.RunFor(1.0);
    EXPECT_EQ(steps.groundTag, "Metal");
    EXPECT_EQ(Walker().landfx, steps.metalLand);
}

TEST_F(PlayerEffectsTest, RecentringMovesTheWorldButNotTheOverlay) {
    Load();
    world.RunFor(2.5);
    GameObject* crate = GameObject::Find("Ladder Wall");
    ASSERT_NE(crate, nullptr);
    const Vector3 crateBefore = crate->transform().position();
    const Vector3 overlayBefore = Overlay().transform().position();
    auto& sparks = GameObject::Create("Sparks").AddComponent<ParticleSystem>();
    // Particles simulated in world space do not follow their object's transform, so moving the
    // object alone would leave them behind. They have to be shifted one by one.
    sparks.simulationSpace = ParticleSystem::SimulationSpace::World;
    sparks.Emit(3);
    std::vector<ParticleSystem::Particle> before(3);
    ASSERT_EQ(sparks.GetParticles(before), 3);

    // Far enough out to set off a recentring on the next frame. The whole world should shift by
    // -720 in x, which brings the player back near zero and puts the wall 720 below its old x.
    const Vector3 far(720.0f, 1.0f, 0.0f);
    Place(far);
    world.RunFrames(1);
    WorldRecenter& recenter = *player->WorldRecenterComponent;
    EXPECT_NEAR(recenter.worldRecenterTime, Time::time, 1e-4f);
    EXPECT_NEAR(Position().x, 0.0f, 0.5f);
    EXPECT_NEAR(crate->transform().position().x, crateBefore.x - far.x, 0.5f);
    // Compared exactly, because the overlay must not be shifted at all.
    EXPECT_EQ(Overlay().transform().position().x, overlayBefore.x);
    std::vector<ParticleSystem::Particle> after(3);
    ASSERT_EQ(sparks.GetParticles(after), 3);
    EXPECT_NEAR(after[0].position.x, before[0].position.x - far.x, 0.5f);
}

TEST_F(PlayerEffectsTest, TheCameraSetUpSwitchesBetweenOneAndTwoCameras) {
    Load();
    auto& weaponCamera = GameObject::Create("Weapon Camera");
    weaponCamera.AddComponent<Camera>();
    auto& setup = GameObject::Create("Camera Setup").AddComponent<CameraSetup>();
    // Both fields are filled in before the first frame runs, as that frame is the one that applies
    // the two-camera setup.
    setup.weaponCameraObj = &weaponCamera;
    setup.twoCamWeaponScale = Vector3(0.5f, 0.5f, 0.5f);
    world.RunFrames(1);
    Camera& main = *Camera::main();
    GameObject& weapon = *player->weaponObj;
    EXPECT_EQ(main.cullingMask, setup.mainTwoCamMask);
    EXPECT_FLOAT_EQ(main.nearClipPlane, setup.twoCamNearPlane);
    EXPECT_FLOAT_EQ(weapon.transform().localScale().x, 0.5f);
    EXPECT_TRUE(weaponCamera.activeSelf());
    EXPECT_FLOAT_EQ(weaponCamera.GetComponent<Camera>()->nearClipPlane, 0.45f);

    setup.TwoCameraSetup = false;
    world.RunFrames(1);
    EXPECT_EQ(main.cullingMask, setup.mainOneCamMask);
    EXPECT_FLOAT_EQ(main.nearClipPlane, setup.oneCamNearPlane);
    EXPECT_FLOAT_EQ(weapon.transform().localScale().x, 1.0f);
    EXPECT_FALSE(weaponCamera.activeSelf());
    // Applied once per change: a camera tweak in between stays.
    main.nearClipPlane = 0.2f;
    // Had the setup been written again on these frames, the near plane would be back at
    // oneCamNearPlane.
    world.RunFrames(2);
    EXPECT_FLOAT_EQ(main.nearClipPlane, 0.2f);
}
