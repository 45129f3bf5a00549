/*
 * Checks whom a blast hurts and what it throws, how long it lasts, and when a barrel sets one off.
 * RegisterBlast must run before the template is asked for, whether Blast or a barrel does so by
 * name. The Recorder collects the damage dealt, while thrown bodies are checked through their
 * velocity. The tests with walls sync physics before the blast, so that its range and line checks
 * meet the colliders where they were placed.
 */
#include <gtest/gtest.h>

#include <string>

#include "ai/explosions/ExplosionScript.h"
#include "ai/explosions/ExplosiveBarrelScript.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"
#include "tests/ai/guns/GunRange.h"
#include "tests/support/TestWorld.h"

namespace {

using CombatAI::ExplosionScript;
using CombatAI::ExplosiveBarrelScript;
using namespace gun_range;

constexpr const char* kBlast = "Range Blast";

void RegisterBlast() {
    Templates::Register(kBlast, []() -> GameObject& {
        GameObject& blast = GameObject::Create("Blast");
        blast.AddComponent<ExplosionScript>();
        return blast;
    });
}

GameObject* Blast(const Vector3& at) {
    return Instantiate(kBlast, at, Quaternion::identity);
}

struct BlastCase {
    const char* name;
    /// The player's floor point; the blast goes off 1 m up at the origin.
    Vector3 player;
    bool wallBetween;
    /// Extra colliders on the player's rig (its arms, its weapon).
    int extraColliders;
    /// What burst is still there round the centre (it goes at the end of the frame).
    bool sourceAtCentre;
    // Total damage to the player. It is 200 both near the blast and at the edge, so it does not
    // fall off with distance.
    float expected;
};

TEST(ExplosionTest, TheBlastHurtsThePlayerOnceThroughAClearLineAtFullDamage) {
    const BlastCase cases[] = {
        {"beside the blast", Vector3(0, 0, 2), false, 0, false, 200},
        {"at the edge of the radius", Vector3(0, 0, 4.5f), false, 0, false, 200},
        {"beyond the radius", Vector3(0, 0, 6), false, 0, false, 0},
        {"behind a wall", Vector3(0, 0, 3), true, 0, false, 0},
        {"several colliders in range", Vector3(0, 0, 2), false, 3, false, 200},
        {"beside the barrel that burst", Vector3(0, 0, 2), false, 0, true, 200},
        {"behind a wall, the barrel still there", Vector3(0, 0, 3), true, 0, true, 0},
    };
    for (const BlastCase& c : cases) {
        TestWorld world;
        ai_test::Controller(LevelSelectionNew::ASSAULT);
        RegisterBlast();
        Recorder recorder;
        recorder.Install();
        FPSPlayer& player = Player(c.player);
        // The parts are children of the player at heights 0, 0.2 and 0.4, all in range: one hit
        // per collider would add up to several times 200.
        for (int i = 0; i < c.extraColliders; ++i) {
            GameObject& part = ai_test::Child(player.gameObject(), "Part", Vector3(0, 0.2f * float(i), 0));
            part.AddComponent<BoxCollider>().SetSize(Vector3(0.2f, 0.2f, 0.2f));
        }
        if (c.wallBetween) ai_test::Wall(Vector3(0, 1, 1.5f), Vector3(4, 4, 0.3f));
        // This box surrounds the blast point, so the line to the player starts inside it. It must
        // not count as cover, yet a wall beyond it still must.
        if (c.sourceAtCentre) ai_test::Wall(Vector3(0, 1, 0), Vector3(0.6f, 1, 0.6f));
        Physics::SyncTransforms();
        ASSERT_NE(Blast(Vector3(0, 1, 0)), nullptr);
        world.RunFrames(2);
        EXPECT_FLOAT_EQ(recorder.PlayerDamage(), c.expected) << c.name;
        EXPECT_EQ(recorder.hurts.size(), c.expected > 0 ? 1u : 0u) << c.name;
    }
}

TEST(ExplosionTest, SoldiersNearTheBlastAreNotHurt) {
    TestWorld world;
    ai_test::Controller(LevelSelectionNew::MULTIPLAYER);
    RegisterBlast();
    Recorder recorder;
    recorder.Install();
    RegisterBullet();
    Gunner(GunnerSetup{});
    Blast(Vector3(0, 1, 1.5f));
    world.RunFrames(2);
    EXPECT_TRUE(recorder.hurts.empty());
}

TEST(ExplosionTest, BodiesAroundAreThrownAFrameLaterAndTheBlastIsGoneAfterItsTime) {
    TestWorld world;
    ai_test::Controller(LevelSelectionNew::ASSAULT);
    RegisterBlast();
    GameObject& crate = ai_test::Wall(Vector3(2, 1, 0), Vector3(0.5f, 0.5f, 0.5f));
    Rigidbody& body = crate.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    // Stands on the other side at -3, with a wall at -1.5 between it and the blast, so it must not
    // be pushed.
    GameObject& shielded = ai_test::Wall(Vector3(-3, 1, 0), Vector3(0.5f, 0.5f, 0.5f));
    Rigidbody& hidden = shielded.AddComponent<Rigidbody>();
    hidden.SetUseGravity(false);
    ai_test::Wall(Vector3(-1.5f, 1, 0), Vector3(0.3f, 4, 4));
    Physics::SyncTransforms();
    GameObject* blast = Blast(Vector3(0, 1, 0));
    ASSERT_NE(blast, nullptr);
    Ref<GameObject> alive(*blast);
    // Nothing has moved yet when Instantiate returns; the push comes in the frames run next.
    EXPECT_EQ(body.velocity().magnitude(), 0.0f);
    world.RunFrames(3);
    EXPECT_GT(body.velocity().x, 0.0f);
    EXPECT_EQ(hidden.velocity().magnitude(), 0.0f);
    // Brackets the lifetime: the blast must outlast these 4.8 s plus the three frames and be gone
    // 0.3 s later, so it lasts about 5 s.
    world.RunFor(4.8);
    EXPECT_TRUE(alive);
    world.RunFor(0.3);
    EXPECT_FALSE(alive);
}

TEST(ExplosionTest, TheScenesExplosionEffectIsMovedToTheBlastAndBurstsByItsRates) {
    TestWorld world;
    ai_test::Controller(LevelSelectionNew::ASSAULT);
    RegisterBlast();
    GameObject& holder = GameObject::Create("FPS Effects");
    // The blast takes the child at index 5, so six are needed; the first five are fillers.
    for (int i = 0; i < 6; ++i)
        ai_test::Child(holder, "Effect " + std::to_string(i), Vector3::zero);
    GameObject& effect = holder.transform().GetChild(5)->gameObject();
    const float rates[] = {10.0f, 2.5f, 3.5f};
    for (float rate : rates) {
        auto& part = ai_test::Child(effect, "Sparks", Vector3::zero).AddComponent<ParticleSystem>();
        // Keeps the systems from starting by themselves, so the counts below come from the blast's
        // burst alone.
        part.playOnAwake = false;
        part.rateOverTime = rate;
    }
    // No frame is run after this: the effect has to be in place and its particles out by the time
    // Instantiate returns.
    Blast(Vector3(4, 1, 7));
    EXPECT_EQ(effect.transform().position(), Vector3(4, 1, 7));
    // Halves go to the even number: 2.5 gives 2, 3.5 gives 4.
    const int expected[] = {10, 2, 4};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(
            effect.transform().GetChild(i)->gameObject().GetComponent<ParticleSystem>()->particleCount(),
            expected[i]);
    // The next blast reuses the same effect.
    ExplosionScript* second = Blast(Vector3(-2, 1, 0))->GetComponent<ExplosionScript>();
    EXPECT_EQ(second->explosionObj.get(), &effect);
    EXPECT_EQ(effect.transform().position(), Vector3(-2, 1, 0));
}

struct BarrelCase {
    const char* name;
    std::vector<float> hits;
    bool explodes;
};

TEST(ExplosiveBarrelTest, ABarrelBurstsOnceItsHealthIsBelowZero) {
    // The barrel starts at 50 and bursts below zero, not at zero: a hit of 50 leaves 0 and it
    // stands, one more of 1 leaves -1 and it bursts.
    const BarrelCase cases[] = {
        {"one hit of exactly its health", {50}, false},
        {"its health, then one more", {50, 1}, true},
        {"one hit beyond its health", {50.5f}, true},
        {"many small hits", {10, 10, 10, 10, 10, 0.1f}, true},
    };
    for (const BarrelCase& c : cases) {
        TestWorld world;
        ai_test::Controller(LevelSelectionNew::ASSAULT);
        RegisterBlast();
        GameObject& barrel = ai_test::Wall(Vector3(0, 0.5f, 10), Vector3(0.6f, 1, 0.6f));
        auto& script = barrel.AddComponent<ExplosiveBarrelScript>();
        script.explosion = kBlast;
        Ref<GameObject> alive(barrel);
        for (float hit : c.hits)
            barrel.SendMessage("Damage", hit);
        // The frame lets a burst barrel actually go; the blast it left lives for seconds, so it
        // can still be counted.
        world.RunFrames(1);
        EXPECT_EQ(!alive, c.explodes) << c.name;
        EXPECT_EQ(FindObjectsOfType<ExplosionScript>().size(), c.explodes ? 1u : 0u) << c.name;
    }
}

TEST(ExplosiveBarrelTest, ABarrelBurstsOnlyOnceHoweverItIsHit) {
    TestWorld world;
    ai_test::Controller(LevelSelectionNew::ASSAULT);
    RegisterBlast();
    GameObject& barrel = ai_test::Wall(Vector3(0, 0.5f, 10), Vector3(0.6f, 1, 0.6f));
    auto& script = barrel.AddComponent<ExplosiveBarrelScript>();
    script.explosion = kBlast;
    // The three calls come without a frame between them, while the barrel object still exists
    // after its burst. Low health would not stop the later two, so the burst itself has to be
    // remembered.
    script.Detonate();
    script.Damage(100);
    script.SingleHitBoxDamage(100);
    EXPECT_EQ(FindObjectsOfType<ExplosionScript>().size(), 1u);
}

}  // namespace
