#include <gtest/gtest.h>

#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Templates.h"
#include "player/camera/CameraControl.h"
#include "player/camera/SmoothMouseLook.h"
#include "player/weapons/WeaponEffects.h"
#include "player/weapons/effects/WeaponEffectsRig.h"
#include "tests/platform/animation/AllocationCounter.h"
#include "tests/player/weapons/WeaponTestWorld.h"

namespace {

/// The armed gun of the test level with the rig's greybox muzzle and effects, its effects shown.
class MuzzleEffectsTest : public WeaponTestWorld {
protected:
    WeaponEffects* effects = nullptr;

    void SetUp() override {
        LoadArmed();
        effects = player->WeaponEffectsComponent.get();
        ASSERT_NE(effects, nullptr) << "the rig's weapon root carries the effects";
        ASSERT_TRUE(Weapon().muzzleFlashTransform) << "and its guns their muzzles";
        Weapon().showEffects = true;
        world.RunFrames(1);
    }
    /// Frames of play (the weapon's frame runs its muzzle work).
    void Frames(int count) { world.RunFrames(count); }
    void For(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
    /// Fires once the rate allows.
    void Shoot() {
        const int before = Weapon().bulletsLeft;
        for (int i = 0; i < 30 && Weapon().bulletsLeft == before; ++i) {
            Weapon().Fire();
            if (Weapon().bulletsLeft == before) Frames(1);
        }
        ASSERT_LT(Weapon().bulletsLeft, before);
    }
    Renderer& Flash() { return *Weapon().FPmuzzleRenderer; }
    Light& MuzzleLight() { return *Weapon().muzzleLightComponent; }
    /// Where the greybox smoke and tracers leave the rifle in first-person view, with its side offsets.
    Vector3 FirstPersonMuzzle(const Vector3& offset, bool sideOffsets = true) {
        const Transform& camera = *player->mainCamTransform;
        Vector3 place = camera.position() + camera.forward() * Weapon().smokeForward +
                        Weapon().weaponLookDirection * offset.z;
        if (sideOffsets) place += camera.right() * offset.x + camera.up() * offset.y;
        return place;
    }
    static void ExpectNear(const Vector3& a, const Vector3& b, float within = 1e-3f) {
        EXPECT_LT((a - b).magnitude(), within);
    }
};

TEST_F(MuzzleEffectsTest, AShotFlashesAShortLightAndAPuffOfSmoke) {
    Shoot();
    ASSERT_TRUE(Flash().enabled());
    const Color tint = Flash().material().GetColor("_TintColor");
    EXPECT_FLOAT_EQ(tint.r, 1.0f);
    EXPECT_GE(tint.a, 0.4f);
    EXPECT_LE(tint.a, 0.5f);
    EXPECT_TRUE(MuzzleLight().enabled());
    EXPECT_FLOAT_EQ(MuzzleLight().intensity, 2.0f);
    ParticleSystem& smoke = *Weapon().muzzleSmokeParticles;
    EXPECT_EQ(smoke.particleCount(), 2);
    EXPECT_FLOAT_EQ(smoke.material().GetColor("_TintColor").a, 0.25f);
    ExpectNear(smoke.transform().position(), FirstPersonMuzzle(Weapon().muzzleSmokeOffset));

    For(0.05);
    EXPECT_FLOAT_EQ(MuzzleLight().intensity, 2.0f);  // full for its delay
    For(0.1);
    EXPECT_FALSE(MuzzleLight().enabled());
    EXPECT_FALSE(Flash().enabled());  // faded out and hidden
    EXPECT_FLOAT_EQ(Weapon().muzzleFlashColor.a, 0.0f);
}

TEST_F(MuzzleEffectsTest, TheFlashFadesAtTheWeaponsRate) {
    Shoot();
    const float start = Weapon().muzzleFlashColor.a;
    Weapon().muzzleFlashReduction = 2.0f;
    Frames(6);
    EXPECT_NEAR(Weapon().muzzleFlashColor.a, start - 2.0f * 0.1f, 1e-3f);
    EXPECT_TRUE(Flash().enabled());
}

TEST_F(MuzzleEffectsTest, UnderWaterTheFlashTakesTheWaterTintWithoutLightOrSmoke) {
    Walker().holdingBreath = true;
    Weapon().waterMuzzleFlashColor = Color(0.2f, 0.5f, 0.9f, 1.0f);
    Shoot();
    const Color tint = Flash().material().GetColor("_TintColor");
    EXPECT_FLOAT_EQ(tint.r, 0.2f);
    EXPECT_FLOAT_EQ(tint.b, 0.9f);
    EXPECT_FALSE(MuzzleLight().enabled());
    EXPECT_EQ(Weapon().muzzleSmokeParticles->particleCount(), 0);
}

TEST_F(MuzzleEffectsTest, NoMuzzleMeansNoMuzzleEffects) {
    Weapon().muzzleFlashTransform = nullptr;
    Shoot();
    EXPECT_FALSE(Flash().enabled());
    EXPECT_FALSE(MuzzleLight().enabled());
    EXPECT_EQ(Weapon().muzzleSmokeParticles->particleCount(), 0);
}

TEST_F(MuzzleEffectsTest, BarrelSmokeFollowsABurstAndHoldsOffWhileTheTriggerKeepsFiring) {
    Weapon().barrelSmokeShots = 3;
    ParticleSystem& smoke = *Weapon().barrelSmokeParticles;
    Shoot();
    Shoot();
    EXPECT_FALSE(Weapon().barrelSmokeActive);
    Shoot();
    ASSERT_TRUE(Weapon().barrelSmokeActive);

    // Firing on: every frame's shot is fresh, so the barrel never smokes and the smoke's time runs out.
    // (The trigger is held but the gun's rate lets no real round go, so only the fresh shot time counts.)
    const float rate = Weapon().fireRate;
    Weapon().fireRate = 100.0f;
    Weapon().rig.fireHold = true;
    for (int i = 0; i < 60; ++i) {
        Weapon().shootStartTime = Time::time;
        Frames(1);
    }
    Weapon().fireRate = rate;
    EXPECT_EQ(smoke.particleCount(), 0);
    EXPECT_FALSE(Weapon().barrelSmokeActive);

    // The next burst, trigger let go: the barrel smokes from 0.45 s after the shot for 0.35 s.
    Shoot();
    ASSERT_TRUE(Weapon().barrelSmokeActive);
    Weapon().rig.fireHold = false;
    For(0.4);
    EXPECT_EQ(smoke.particleCount(), 0);
    For(0.2);
    EXPECT_GT(smoke.particleCount(), 0);
    // The gun in hand sways back after the burst, so the muzzle is a few millimetres off where it smoked.
    ExpectNear(smoke.transform().position(), FirstPersonMuzzle(Weapon().barrelSmokeOffset), 0.02f);
    For(0.3);
    EXPECT_FALSE(Weapon().barrelSmokeActive);
}

TEST_F(MuzzleEffectsTest, SprintingOrSwingingStopsTheBarrelSmoke) {
    struct Case {
        const char* name;
        void (*interrupt)(WeaponBehavior&);
    };
    const Case cases[] = {{"sprint", [](WeaponBehavior& w) { w.rig.sprintActive = true; }},
                          {"off-hand swing", [](WeaponBehavior& w) { w.offhandMeleeAttack = true; }}};
    Weapon().barrelSmokeShots = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Weapon().rig = {};
        Weapon().rig.fireHold = true;
        Weapon().offhandMeleeAttack = false;
        Weapon().barrelSmokeParticles->Clear();
        Shoot();
        ASSERT_TRUE(Weapon().barrelSmokeActive);
        Weapon().rig.fireHold = false;
        c.interrupt(Weapon());
        For(0.5);
        EXPECT_FALSE(Weapon().barrelSmokeActive);
        EXPECT_EQ(Weapon().barrelSmokeParticles->particleCount(), 0);
        Weapon().rig.sprintActive = false;
        Weapon().offhandMeleeAttack = false;
        For(0.5);
    }
}

TEST_F(MuzzleEffectsTest, EachPelletDrawsATracerFromTheMuzzle) {
    Weapon().useTracers = true;
    Shoot();
    ParticleSystem& tracers = *effects->playerTracerParticles;
    ASSERT_EQ(tracers.particleCount(), 1);
    ExpectNear(Weapon().tracerOrigin, FirstPersonMuzzle(Weapon().tracerOffset));
    const Vector3 direction = Weapon().weaponLookDirection + Weapon().direction;
    ExpectNear(tracers.transform().position(), Weapon().tracerOrigin + direction * Weapon().tracerDist);

    // Zoomed, the tracer leaves from the middle of the view: no sideways offset (the height stays).
    player->zoomed = true;
    Weapon().EmitTracers(Vector3::zero);
    const Transform& camera = *player->mainCamTransform;
    ExpectNear(Weapon().tracerOrigin, FirstPersonMuzzle(Weapon().tracerOffset) - camera.right() * 0.25f);
}

TEST_F(MuzzleEffectsTest, InThirdPersonTheEffectsWaitForTheBodysMuzzleAndLeaveFromIt) {
    GameObject& bodyMuzzle = CreatePrimitiveObject(PrimitiveType::Sphere, Color::white, "Body Muzzle");
    bodyMuzzle.transform().SetPosition({1, 1.5f, -11});
    auto* bodyFlash = bodyMuzzle.GetComponent<MeshRenderer>();
    bodyFlash->SetEnabled(false);
    Weapon().TPmuzzleRenderer = bodyFlash;
    Weapon().thirdPersonSmokePos = &bodyMuzzle.transform();
    player->CameraControlComponent->thirdPersonActive = true;
    Weapon().muzzActive = false;

    Weapon().MuzzFlash();
    Frames(3);
    EXPECT_FALSE(bodyFlash->enabled());
    EXPECT_EQ(Weapon().muzzleSmokeParticles->particleCount(), 0);
    Weapon().muzzActive = true;
    Frames(1);
    EXPECT_TRUE(bodyFlash->enabled());
    EXPECT_FALSE(MuzzleLight().enabled());  // the muzzle light is the first-person view's
    EXPECT_EQ(Weapon().muzzleSmokeParticles->particleCount(), 2);
    // Left where they were made (the emitter rides on with the camera).
    std::vector<ParticleSystem::Particle> puff(2);
    Weapon().muzzleSmokeParticles->GetParticles(puff);
    for (const auto& particle : puff)
        EXPECT_LT((particle.position - bodyMuzzle.transform().position()).magnitude(),
                  particle.velocity.magnitude() / 60.0f + 1e-3f);
}

TEST_F(MuzzleEffectsTest, TheFlashObjectShowsForAMomentExceptInTheCoverMode) {
    Templates::Register("Test Flash Object",
                        []() -> GameObject& { return GameObject::Create("Test Flash Object"); });
    Weapon().muzzleFlashEffectTemplate = "Test Flash Object";
    Weapon().MuzzFlash();
    GameObject* copy = world.Find("Test Flash Object(Clone)");
    ASSERT_NE(copy, nullptr);
    ExpectNear(copy->transform().position(), Weapon().muzzleFlashTransform->position());
    Ref<GameObject> kept = copy;
    For(0.25);
    EXPECT_TRUE(kept);
    For(0.1);
    EXPECT_FALSE(kept);

    LevelSelectionNew::modeSelection = LevelSelectionNew::COVERSTRIKE;
    Weapon().MuzzFlash();
    EXPECT_EQ(world.Find("Test Flash Object(Clone)"), nullptr);
}

}  // namespace

namespace {

// Automatic fire once warm, with every muzzle effect on: flash, light, smoke, barrel smoke rounds and a
// tracer per shot, and the per-frame fade.
TEST_F(MuzzleEffectsTest, SustainedFireWithItsMuzzleEffectsAllocatesNothing) {
    Weapon().useTracers = true;
    Weapon().barrelSmokeShots = 1;
    Weapon().ammo = 999;
    Weapon().bulletsPerClip = 999;
    Weapon().bulletsLeft = 900;
    Weapon().hitObject = nullptr;
    auto frame = [this](int index) {
        // Bursts of a second with short pauses, so the barrel smoke comes round again and again.
        Weapon().rig.fireHold = index % 80 < 60;
        if (Weapon().rig.fireHold) Weapon().Fire();
        Weapon().UpdateMuzzleEffects();
    };
    for (int i = 0; i < 400; ++i) {
        frame(i);
        world.RunFrames(1);
    }
    AudioSystem::Null()->ClearRecords();
    int counted = 0;
    for (int i = 400; i < 640; ++i) {
        AllocationCounter::Start();
        frame(i);
        counted += static_cast<int>(AllocationCounter::Stop());
        world.RunFrames(1);
    }
    EXPECT_EQ(counted, 0);
    EXPECT_GT(Weapon().barrelSmokeParticles->particleCount(), 0);
}

}  // namespace
