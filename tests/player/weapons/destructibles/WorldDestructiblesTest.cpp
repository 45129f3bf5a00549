/*
 * Checks scenery that reacts to being shot, stepped on or touched, and a prop whose survival is
 * left to chance. The mine tests share a fixture that builds the ground, a mine with a child
 * trigger zone and targets at measured distances, then runs a frame so the components have started
 * before a test acts. The remaining tests load small scenes in a TestWorld of their own and mostly
 * call the damage or contact method directly. Delays and lifetimes pass as the world is run, so
 * each test acts, runs, then checks.
 */
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/math/Random.h"
#include "platform/physics/Collision.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/time/Time.h"
#include "player/FPSPlayer.h"
#include "player/weapons/destructibles/FenceRustle.h"
#include "player/weapons/destructibles/ObjRandomSpawnChance.h"
#include "player/weapons/hits/AppleFall.h"
#include "player/weapons/hits/BreakableObject.h"
#include "player/weapons/hits/CharacterDamage.h"
#include "player/weapons/hits/MineExplosion.h"
#include "tests/player/weapons/destructibles/BlastFixture.h"

namespace {

// A mine of radius 1 on the ground at the origin, with its trigger zone; a player to walk onto it, a
// crate and a kit character within 1.5 m, and a kit character just beyond.
class MineTest : public BlastFixture {
protected:
    MineExplosion* mine = nullptr;
    // A second MineExplosion, on the trigger child and marked isRadiusCollider: after a step the
    // tests expect detonated here and triggered on the mine.
    MineExplosion* zone = nullptr;
    FPSPlayer* player = nullptr;
    BreakableObject* crate = nullptr;
    CharacterDamage* nearCharacter = nullptr;
    CharacterDamage* farCharacter = nullptr;

    void SetUp() override {
        BlastFixture::SetUp();
        // The slab is 0.2 thick around y = -0.1, so its top is at y = 0, where the mine has to
        // settle from its start at 0.5.
        Wall({0.0f, -0.1f, 0.0f}, {20.0f, 0.2f, 20.0f}).name = "Ground";
        GameObject& mineObject = GameObject::Create("Mine");
        mineObject.transform().SetPosition({0.0f, 0.5f, 0.0f});
        mineObject.AddComponent<SphereCollider>().SetRadius(1.0f);
        mineObject.AddComponent<AudioSource>();
        mine = &mineObject.AddComponent<MineExplosion>();
        mine->beepFx = AudioClip::Create("beep", 441, 1, 44100);
        GameObject& zoneObject = GameObject::Create("Mine Zone");
        zoneObject.transform().SetParent(&mineObject.transform(), false);
        auto& trigger = zoneObject.AddComponent<SphereCollider>();
        trigger.SetRadius(0.6f);
        trigger.SetIsTrigger(true);
        zone = &zoneObject.AddComponent<MineExplosion>();
        zone->isRadiusCollider = true;

        GameObject& body = GameObject::Create("FPS Player");
        // The object stays inactive until FPSPlayer is disabled, so the component is not enabled
        // at the moment the object is switched on; the tests only need its hitPoints.
        body.SetActive(false);
        body.layer = 11;
        body.transform().SetPosition({6.0f, 0.5f, 0.0f});
        body.AddComponent<BoxCollider>().SetSize({0.4f, 0.4f, 0.4f});
        body.AddComponent<Rigidbody>().SetIsKinematic(true);
        player = &body.AddComponent<FPSPlayer>();
        player->SetEnabled(false);
        body.SetActive(true);

        GameObject& crateObject = GameObject::Create("Crate");
        crateObject.layer = 1;
        // OR keeps the layers already in the mask; a plain assignment of 1 << 1 = 2 would leave
        // the crate's layer alone in it.
        mine->blastMask |= 1 << 1;
        crateObject.transform().SetPosition({-1.0f, 0.3f, 0.0f});
        crateObject.AddComponent<BoxCollider>().SetSize({0.3f, 0.3f, 0.3f});
        crate = &crateObject.AddComponent<BreakableObject>();
        nearCharacter = &KitCharacter({0.0f, 0.5f, 1.2f});
        // With half a side of 0.15, the nearest face is at z = -1.55, just past the reach of 1.5
        // (1.5 times the radius of 1). The near character's centre is 1.3 from the settled mine.
        farCharacter = &KitCharacter({0.0f, 0.5f, -1.7f});
        Physics::SyncTransforms();
        // The mine drops into place in this frame, so it must come after the ground exists and its
        // transforms are synced.
        world.RunFrames(1);
    }

    CharacterDamage& KitCharacter(const Vector3& at) {
        GameObject& kit = GameObject::Create("Kit Character");
        kit.layer = 13;
        kit.transform().SetPosition(at);
        kit.AddComponent<BoxCollider>().SetSize({0.3f, 0.3f, 0.3f});
        auto& character = kit.AddComponent<CharacterDamage>();
        character.hitPoints = 1000.0f;  // lives through a blast, so its loss can be read
        return character;
    }

    // Puts the player 0.3 from the mine's axis, inside the 0.6 trigger zone, and runs frames so
    // the physics can report the entry.
    void WalkOn() {
        player->transform().SetPosition({0.3f, 0.5f, 0.0f});
        world.RunFrames(2);
    }
};

TEST_F(MineTest, AMineSettlesOnTheGroundWhenItStarts) {
    EXPECT_TRUE(mine->inPosition);
    EXPECT_NEAR(mine->transform().position().y, 0.0f, 1e-4f);
}

TEST_F(MineTest, SteppedOnItBeepsWaitsAndDealsItsWholeDamageWithin1Point5TimesItsRadius) {
    const float health = player->hitPoints;
    WalkOn();
    EXPECT_TRUE(mine->triggered);
    EXPECT_TRUE(zone->detonated);
    int beeps = 0;
    for (const auto& record : AudioSystem::Null()->Started())
        beeps += record.voice.clip == mine->beepFx;
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(player->hitPoints, health) << "it waits its delay";
    world.RunFor(mine->damageDelay);
    EXPECT_EQ(health - player->hitPoints, 200.0f);
    EXPECT_TRUE(crate->broken);
    EXPECT_EQ(nearCharacter->hitPoints, 1000.0f - 200.0f);
    EXPECT_EQ(farCharacter->hitPoints, 1000.0f);
    // Walking on it again sets off nothing more.
    player->transform().SetPosition({6.0f, 0.5f, 0.0f});
    // These frames let the player leave the zone, so the second WalkOn is a new entry and not a
    // continued overlap.
    world.RunFrames(2);
    WalkOn();
    world.RunFor(0.5);
    EXPECT_EQ(health - player->hitPoints, 200.0f);
}

TEST_F(MineTest, AnyShotSetsItOffAndItGoesOnceItsSoundIsOver) {
    // A Ref tests false once its object is destroyed, so it can still be asked at the end, when
    // the raw mine pointer no longer can.
    Ref<GameObject> object = &mine->gameObject();
    mine->ApplyDamage(1.0f);
    EXPECT_TRUE(mine->detonated);
    // A shot skips the triggered state that a step sets, so the two flags tell which way the mine
    // went off.
    EXPECT_FALSE(mine->triggered);
    EXPECT_FALSE(mine->GetComponent<SphereCollider>()->enabled());
    world.RunFor(mine->damageDelay + 0.05);
    EXPECT_EQ(nearCharacter->hitPoints, 1000.0f - 200.0f);
    EXPECT_TRUE(mine->audioPlayed);
    world.RunFor(0.6);
    EXPECT_FALSE(object);
}

TEST(BreakableObjectTest, ItBreaksOnceWornDownAndGoesWhenItsPiecesHaveSettled) {
    TestWorld world;
    SceneManager::RegisterScene("BreakTest", [] {});
    ASSERT_TRUE(world.LoadScene("BreakTest"));
    GameObject& object = CreatePrimitiveObject(PrimitiveType::Box, Color::white, "Crate");
    object.AddComponent<BoxCollider>();
    auto& crate = object.AddComponent<BreakableObject>();
    auto& pieces = GameObject::Create("Pieces").AddComponent<ParticleSystem>();
    pieces.transform().SetParent(&object.transform(), false);
    pieces.Stop(true);
    // 7.5 rounds to 8 where truncation would give 7, so the count shows which is used.
    pieces.rateOverTime = 7.5f;
    // Half a second of life keeps pieces flying at the 0.3 s check and gone by 0.8 s, when the
    // object must have followed them.
    pieces.startLifetime = 0.5f;
    crate.breakParticles = &pieces;
    Ref<GameObject> kept = &object;
    world.RunFrames(1);
    crate.ApplyDamage(100.0f);
    EXPECT_FALSE(crate.broken) << "150 hit points";
    crate.ApplyDamage(100.0f);
    EXPECT_TRUE(crate.broken);
    EXPECT_EQ(pieces.particleCount(), 8) << "one second of its rate, rounded";
    EXPECT_FALSE(object.GetComponent<MeshRenderer>()->enabled());
    EXPECT_FALSE(object.GetComponent<BoxCollider>()->enabled());
    crate.ApplyDamage(100.0f);
    EXPECT_EQ(pieces.particleCount(), 8) << "it breaks once";
    world.RunFor(0.3);
    EXPECT_TRUE(kept) << "pieces still flying";
    world.RunFor(0.5);
    EXPECT_FALSE(kept);
}

TEST(AppleFallTest, AShotOrAKnockDropsTheFruit) {
    TestWorld world;
    SceneManager::RegisterScene("AppleTest", [] {});
    ASSERT_TRUE(world.LoadScene("AppleTest"));
    for (const bool shot : {true, false}) {
        GameObject& object = GameObject::Create("Apple");
        object.AddComponent<SphereCollider>().SetRadius(0.05f);
        auto& body = object.AddComponent<Rigidbody>();
        body.SetUseGravity(false);
        auto& apple = object.AddComponent<AppleFall>();
        if (shot)
            apple.ApplyDamage(5.0f);
        else
            apple.OnCollisionEnter(Collision{});
        EXPECT_TRUE(body.useGravity()) << shot;
    }
}

TEST(ObjRandomSpawnChanceTest, APropStaysOnlyWithItsChance) {
    struct ChanceCase {
        float chance;
        bool stays;
    };
    // Chances of 1 and 0 fix the outcome whatever number is drawn, so no seed is needed.
    for (const ChanceCase c : {ChanceCase{1.0f, true}, ChanceCase{0.0f, false}}) {
        TestWorld world;
        // The chance is set inside the scene builder, before the first frame in which the prop may
        // remove itself.
        SceneManager::RegisterScene("ChanceTest", [c] {
            GameObject::Create("Prop").AddComponent<ObjRandomSpawnChance>().randomSpawnChance = c.chance;
        });
        ASSERT_TRUE(world.LoadScene("ChanceTest"));
        world.RunFrames(1);
        EXPECT_EQ(world.Find("Prop") != nullptr, c.stays) << c.chance;
    }
}

TEST(FenceRustleTest, TheFenceRattlesForPlayersAndKitCharactersAtMostOnceASecond) {
    TestWorld world;
    SceneManager::RegisterScene("FenceTest", [] {});
    ASSERT_TRUE(world.LoadScene("FenceTest"));
    auto& fence = GameObject::Create("Fence").AddComponent<FenceRustle>();
    fence.fenceRustles = {AudioClip::Create("rattle", 441, 1, 44100)};
    GameObject& walker = GameObject::Create("Walker");
    auto& collider = walker.AddComponent<BoxCollider>();
    struct TouchCase {
        int layer;
        double after;  // seconds since the last touch
        bool rattles;
    };
    // Traced: a rattle at 0 s; 0.5 s later is too soon; 0.6 s more makes 1.1 s since that rattle,
    // so layer 13 sets it off; layer 0 stays silent even after 1.5 s.
    const TouchCase cases[] = {{11, 0.0, true}, {11, 0.5, false}, {13, 0.6, true}, {0, 1.5, false}};
    float lastRattle = fence.lastRustleTime;
    for (const TouchCase& c : cases) {
        world.RunFor(c.after);
        walker.layer = c.layer;
        fence.OnTriggerEnter(collider);
        EXPECT_EQ(fence.lastRustleTime != lastRattle, c.rattles) << c.layer << " after " << c.after;
        lastRattle = fence.lastRustleTime;
    }
}

}  // namespace
