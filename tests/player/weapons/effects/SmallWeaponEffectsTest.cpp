/*
 * Checks the small effects around a gun one at a time: flash tint, muzzle light, particle camera,
 * damage number and ejected case. A test builds the objects it needs in an otherwise empty scene,
 * lets the world run a few frames or a fraction of a second where the effect needs time, and reads
 * the result from the material, light, transform or spawned object. The scene has to be loaded
 * before the first object is created, which SetUp does.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "player/weapons/GunData.h"
#include "player/weapons/WeaponBehavior.h"
#include "player/weapons/effects/ChangeMuzzleFlashColor.h"
#include "player/weapons/effects/DamageText.h"
#include "player/weapons/effects/LightBehaviorAuto.h"
#include "player/weapons/effects/RenderParticlesEffect.h"
#include "player/weapons/effects/WeaponShellEffect.h"
#include "tests/support/TestWorld.h"

namespace {

class SmallWeaponEffectsTest : public ::testing::Test {
protected:
    TestWorld world;
    void SetUp() override {
        SceneManager::RegisterScene("EffectsTest", [] {});
        ASSERT_TRUE(world.LoadScene("EffectsTest"));
    }
};

TEST_F(SmallWeaponEffectsTest, TheMuzzleFlashTakesTheTintOfTheGunFamilyInHand) {
    auto& tint = GameObject::Create("Muzzle Flash").AddComponent<ChangeMuzzleFlashColor>();
    auto material = std::make_shared<Material>(Color::white);
    tint._materials = {material};
    struct GunCase {
        int gun;
        Color expected;
    };
    // Indices from different ranges share a tint, so 5, 12, 15 and 24 all give `_akColor`. The -1
    // row covers an index that names no gun and expects `_m4Color`.
    const GunCase cases[] = {{0, tint._mpColor},  {4, tint._mpColor},  {5, tint._akColor},
                             {15, tint._akColor}, {6, tint._csmColor}, {17, tint._csmColor},
                             {7, tint._m4Color},  {18, tint._m4Color}, {19, tint._m4Color},
                             {-1, tint._m4Color}, {12, tint._akColor}, {24, tint._akColor}};
    for (const GunCase& c : cases) {
        PlayerPrefs::SetInt("selectedWeaponIndex", c.gun);
        // The index goes through PlayerPrefs rather than to the component, so frames must run
        // before the material can show the new tint.
        world.RunFor(0.05);
        EXPECT_EQ(material->GetColor("_TintColor"), c.expected) << "gun " << c.gun;
    }
}

TEST_F(SmallWeaponEffectsTest, TheLightFollowsItsCurveOverEachCycle) {
    GameObject& object = GameObject::Create("Muzzle Light");
    auto& light = object.AddComponent<Light>();
    auto& driver = object.AddComponent<LightBehaviorAuto>();
    // Rising from 0 to 1 over the cycle, halved: the intensity is the seconds into a 0.5 s cycle.
    driver.LightCurve = KeyframeCurve<float>({{0.0f, 0.0f}, {1.0f, 1.0f}});
    // X is the cycle's length in seconds and Y divides the curve: 0.25 s into a cycle reads the
    // curve at 0.5, and 0.5 / 2 gives 0.25.
    driver.GraphScaleX = 0.5f;
    driver.GraphScaleY = 2.0f;
    std::vector<float> intensities;
    // 72 frames make 1.2 s, which is two full cycles and 0.2 s of a third, so the intensity drops
    // twice.
    for (int frame = 0; frame < 72; ++frame) {
        world.RunFrames(1);
        intensities.push_back(light.intensity);
    }
    EXPECT_FLOAT_EQ(*std::max_element(intensities.begin(), intensities.end()), 0.5f)
        << "the restarting frame reads the curve just past its end";
    int restarts = 0;
    for (std::size_t i = 1; i < intensities.size(); ++i)
        if (intensities[i] < intensities[i - 1]) {
            ++restarts;
            // The last frame of a cycle must reach the full 1 / 2 = 0.5, and the next must start
            // again near zero instead of sliding down.
            EXPECT_FLOAT_EQ(intensities[i - 1], 0.5f);
            EXPECT_LT(intensities[i], 0.05f);
        }
    EXPECT_EQ(restarts, 2) << "1.2 s of 0.5 s cycles";
}

TEST_F(SmallWeaponEffectsTest, TheParticleCameraRendersIntoItsOwnTexture) {
    GameObject& object = GameObject::Create("Particles Camera");
    // Kept inactive until both parts are on it, so the effect wakes with its camera already there.
    // No frame runs before the checks: activation alone must make the texture.
    object.SetActive(false);
    auto& camera = object.AddComponent<Camera>();
    auto& effect = object.AddComponent<RenderParticlesEffect>();
    object.SetActive(true);
    ASSERT_TRUE(effect.renderTexture);
    EXPECT_EQ(camera.targetTexture, effect.renderTexture);
    EXPECT_EQ(effect.renderTexture->width(), 256);
    EXPECT_EQ(effect.renderTexture->height(), 256);
}

TEST_F(SmallWeaponEffectsTest, ADamageNumberReadsTowardTheCameraAndGoesWithItsHolder) {
    GameObject& eye = GameObject::Create("Main Camera");
    eye.tag = "MainCamera";
    eye.AddComponent<Camera>();
    GameObject& holder = GameObject::Create("Damage Number");
    holder.transform().SetPosition({3.0f, 1.0f, 5.0f});
    GameObject& text = GameObject::Create("Text");
    text.transform().SetParent(&holder.transform(), false);
    text.AddComponent<LookAtDamageText>();
    world.RunFrames(1);
    // The camera stays at the origin, so the holder's position is also the direction away from it.
    // Text facing along that direction is readable from the camera.
    const Vector3 away = Vector3(3.0f, 1.0f, 5.0f).normalized();
    EXPECT_NEAR(Vector3::Angle(text.transform().forward(), away), 0.0f, 0.05f);
    Ref<GameObject> kept = &holder;
    text.AddComponent<DestroyDamageText>().DestroyParent();
    // Destruction is given a frame to take effect; the Ref then tests false.
    world.RunFrames(1);
    EXPECT_FALSE(kept);
}

// A rifle whose pool hands out plain cases: each shot sends one out of its port, after its delay.
TEST_F(SmallWeaponEffectsTest, EachShotSendsACaseOutOfThePortAfterTheGunsDelay) {
    GameObject& holder = GameObject::Create("Rifle");
    auto& weapon = holder.AddComponent<WeaponBehavior>();
    weapon.SetEnabled(false);
    struct Spawned {
        int ring;
        Vector3 at;
        Ref<GameObject> shell;
    };
    std::vector<Spawned> spawned;
    // Stands where the pool would be and notes which ring was asked for and where. Without
    // gravity, the case's velocity comes from the ejection alone.
    weapon.spawnPooledObject = [&](int ring, const Vector3& at, const Quaternion&) {
        GameObject& shell = GameObject::Create("Case");
        shell.AddComponent<Rigidbody>().SetUseGravity(false);
        spawned.push_back({ring, at, &shell});
        return Ref<GameObject>(&shell);
    };
    GunData gun;
    gun.shellRBPoolIndex = 2;
    Transform& port = WeaponShellEffect::BuildPort(weapon, {0.0f, 0.0f, 0.5f});
    WeaponShellEffect::Link(weapon, gun, port);
    ASSERT_TRUE(weapon.spawnShellEffect);
    weapon.spawnShellEffect();
    // No frame has run yet, so with the default delay the case must appear within the call itself.
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0].ring, 2);
    EXPECT_EQ(spawned[0].at, port.position());
    EXPECT_EQ(spawned[0].shell->transform().parent(), &holder.transform())
        << "it rides with the gun at first";
    EXPECT_GT(spawned[0].shell->GetComponent<Rigidbody>()->velocity().x, 0.0f) << "out to the right";
    gun.shellEjectDelay = 0.1f;
    WeaponShellEffect::Link(weapon, gun, port);
    weapon.spawnShellEffect();
    // At 0.05 s the 0.1 s delay is still running; at 0.15 s it has passed and the second case is
    // out.
    world.RunFor(0.05);
    EXPECT_EQ(spawned.size(), 1u);
    world.RunFor(0.1);
    EXPECT_EQ(spawned.size(), 2u);
}

}  // namespace
